/*
 * Casts a ray forward from its object on start and applies the ice status to what it hits under
 * the "Enemy" tag.
 */
#include "platform/kit/IceRay.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/Damageable.h"
#include "platform/physics/PhysicsWorld.h"

namespace apex {

void IceRay::describe(FieldList& fields) {
    fields.add("range", range);
    fields.add("iceStatus", iceStatus);
    fields.add("iceTicks", iceTicks);
}

void IceRay::start() { fire(); }

int IceRay::fire() {
    int frozen = 0;
    const Ray ray{transform().position(), transform().forward()};
    for (const RaycastHit& hit : PhysicsWorld::get().raycastAll(ray, range)) {
        // Tag and components are read from the hit object itself; its parents are not searched.
        if (!hit.gameObject || !hit.gameObject->compareTag("Enemy")) continue;
        bool any = false;
        for (const auto& c : hit.gameObject->components())
            if (auto* d = dynamic_cast<Damageable*>(c.get())) {
                d->applyAbnormalStatus(iceStatus, iceTicks);
                any = true;
            }
        // An object with several Damageable components has the status applied to each, yet adds
        // only one to the count for this hit.
        frozen += any ? 1 : 0;
    }
    return frozen;
}

}  // namespace apex
