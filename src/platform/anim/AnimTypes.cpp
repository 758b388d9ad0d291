/*
 * Makes both animation components known to ComponentTypes under their names.
 */
#include "platform/anim/anim.h"
#include "platform/core/ComponentTypes.h"

namespace apex {

void registerAnimTypes() {
    ComponentTypes::add<Animator>("Animator");
    ComponentTypes::add<Animation>("Animation");
}

}  // namespace apex
