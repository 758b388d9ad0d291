#pragma once
// Fire that spreads to what can burn: anything tagged "CanBurn" that comes into the zone
// (or that the zone sweeps over, when it rides on a fire ball) catches fire where it
// stands, and from then on blocks the way: dry brush that could be walked through becomes
// a burning wall. A zone lights each thing once, however often it touches it again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class burnObjects final : public Component {
public:
    Handle<GameObject> firePrefab;  // the flames, set on the burning object in their own turn

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;

private:
    std::vector<ObjectId> lit_;
};

}  // namespace apex::world
