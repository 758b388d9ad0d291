/*
 * Finds a character's status by testing its components in order for the interface.
 */
#include "combat/AttackerStatus.h"

namespace apex::combat {

AttackerStatus* findAttackerStatus(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<AttackerStatus*>(c.get())) return s;
    return nullptr;
}

}  // namespace apex::combat
