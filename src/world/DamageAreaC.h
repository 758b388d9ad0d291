#pragma once
// A hazard zone (thorns, a fire pit, a rockfall): the player's animal is hurt once each
// time it steps in. Staying inside costs nothing more; stepping out and back in hurts again.
// An animal is one visitor however many colliders it brings in (its body and the sphere
// that finds carcasses both enter): only the first of them to come in hurts, and it may
// be hurt again once all of them are out.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class DamageAreaC final : public Component {
public:
    int damage = 50;

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    struct Inside {
        Handle<GameObject> animal;
        Handle<Collider> collider;
    };
    // A collider switched off or taken away leaves no exit behind: it counts as out.
    void forgetGone();

    std::vector<Inside> inside_;
};

}  // namespace apex::world
