#pragma once
// The knock of a street prop run into: a bench thuds like wood, a sign or a crate rings like
// metal, a parked car like a car. Sits on a trigger a little larger than the prop; when an
// animal's body enters it, the scene's sound table plays the sound of the prop's name (the
// object named by `prop`, by default this one's parent). A prop sounds at most once in
// `quiet` seconds, so an animal pressing against it is not a drum roll.

#include <string>

#include "platform/core/core.h"

namespace apex::content {

class CityPropSound final : public Component {
public:
    Handle<GameObject> prop;
    float quiet = 0.8f;

    void describe(FieldList& f) override {
        f.add("prop", prop);
        f.add("quiet", quiet);
    }
    void onTriggerEnter(Collider& other) override;

    // The name the sound table is asked about.
    std::string propName() const;

private:
    double lastKnock_ = -1e9;
};

}  // namespace apex::content
