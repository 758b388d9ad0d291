/*
 * Applies the configured status to a target when a percentage roll succeeds.
 */
#include "platform/kit/StatusInflict.h"

#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/kit/Damageable.h"

namespace apex {

void StatusInflict::describe(FieldList& fields) {
    fields.add("statusId", statusId);
    fields.add("duration", duration);
    fields.add("chance", chance);
}

bool StatusInflict::inflict(Damageable& target) const {
    // A chance of 30 passes on rolls 0 to 29; zero or less fails without rolling.
    if (chance <= 0 || Random::range(0, 100) >= chance) return false;
    target.applyAbnormalStatus(statusId, duration);
    return true;
}

}  // namespace apex
