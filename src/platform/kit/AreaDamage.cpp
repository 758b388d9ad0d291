/*
 * Strikes once on start by passing the objects inside a sphere to the AttackStatus beside it,
 * which decides who is hurt. That component remembers its targets, so a repeated strike reaches
 * just the new ones.
 */
#include "platform/kit/AreaDamage.h"

#include <array>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/AttackStatus.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace apex {

void AreaDamage::describe(FieldList& fields) { fields.add("radius", radius); }

void AreaDamage::start() { strike(); }

int AreaDamage::strike() {
    AttackStatus* attack = gameObject().getComponent<AttackStatus>();
    if (!attack) return 0;
    std::array<Collider*, 64> found{};
    const std::size_t n = PhysicsWorld::get().overlapSphere(transform().position(), radius, found);
    int hurt = 0;
    for (std::size_t i = 0; i < std::min(n, found.size()); ++i)
        for (GameObject* o = &found[i]->gameObject(); o; o = o->parent())
            if (!attack->hitTarget(*o).empty()) {
                ++hurt;
                break;
            }
    return hurt;
}

}  // namespace apex
