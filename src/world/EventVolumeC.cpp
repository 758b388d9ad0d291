/*
 * Adds to a shared event counter when the player enters, and does so once. The trigger callback
 * only filters by tag; Raise holds the once-only rule, so direct callers are bound by it too.
 */
#include "world/EventVolumeC.h"

#include "game/GameTags.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "world/GlobalConditionC.h"

namespace apex::world {

void EventVolumeC::describe(FieldList& fields) {
    fields.add("eventId", eventId);
    fields.add("amount", amount);
    fields.add("raised", raised);
}

void EventVolumeC::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(game::tags::Player)) Raise();
}

void EventVolumeC::Raise() {
    if (raised) return;
    // Set before the range check, so a bad eventId is logged once and not on every entry.
    raised = true;
    if (eventId < 0 || eventId >= GlobalConditionC::kEventCount) {
        logDebug("Event place " + gameObject().path() + " raises event " + std::to_string(eventId) +
                 ", but events run from 0 to " + std::to_string(GlobalConditionC::kEventCount - 1) + "; nothing is raised");
        return;
    }
    GlobalConditionC::eventVar[static_cast<std::size_t>(eventId)] += amount;
}

}  // namespace apex::world
