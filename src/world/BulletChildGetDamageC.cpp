/*
 * Copies two values from the master's AttackStatus once, so they must be set before this start()
 * runs; if either object lacks that component, its own values stay.
 */
#include "world/BulletChildGetDamageC.h"

#include "platform/core/Fields.h"
#include "platform/kit/AttackStatus.h"

namespace apex::world {

void BulletChildGetDamageC::describe(FieldList& fields) { fields.add("master", master); }

void BulletChildGetDamageC::start() {
    const GameObject* parent = master.get();
    const AttackStatus* from = parent ? parent->getComponent<AttackStatus>() : nullptr;
    AttackStatus* own = gameObject().getComponent<AttackStatus>();
    if (!from || !own) return;
    own->totalDamage = from->totalDamage;
    own->shooterTag = from->shooterTag;
}

}  // namespace apex::world
