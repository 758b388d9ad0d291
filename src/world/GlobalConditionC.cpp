/*
 * Compares one shared event counter with a threshold and, once it is reached, acts on a target
 * object. The check can run at start, on every frame, or when other code calls it. The counters
 * are static, so one raised in an earlier scene can let a condition pass at once.
 */
#include "world/GlobalConditionC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace apex::world {

void GlobalConditionC::describe(FieldList& fields) {
    fields.add("eventId", eventId);
    fields.add("conditionValue", conditionValue);
    fields.add("targetObject", targetObject);
    // The labels follow the order of EvAction's values, 0 to 3; a change to one needs the same
    // change in the other.
    fields.addEnum("eventAction", eventAction, {"Spawn", "Enable", "Delete", "None"});
    fields.add("sendMsgTo", sendMsgTo);
    fields.add("keepUpdate", keepUpdate);
    fields.add("checkFromStart", checkFromStart);
    fields.add("destroyWhenPass", destroyWhenPass);
}

void GlobalConditionC::start() {
    if (checkFromStart) CheckCondition();
}

void GlobalConditionC::update() {
    if (keepUpdate) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
    // A condition that already passed and is on its way out acts no more this frame.
    if (gameObject().destroyQueued()) return;
    if (eventId < 0 || eventId >= kEventCount) {
        // With keepUpdate on, this is reached every frame, so the flag keeps the log to one line.
        if (toldBadEvent_) return;
        toldBadEvent_ = true;
        logDebug("Condition on " + gameObject().path() + " tests event " + std::to_string(eventId) +
                 ", but events run from 0 to " + std::to_string(kEventCount - 1) + "; it never passes");
        return;
    }
    // The counter need not match exactly: with conditionValue 3, a jump from 2 to 5 passes too.
    if (eventVar[static_cast<std::size_t>(eventId)] < conditionValue) return;
    GameObject* target = targetObject.get();
    switch (eventAction) {
        case EvAction::Spawn:
            if (!target) reportMissingTarget("spawn");
            if (target)
                if (GameObject* copy = instantiate(*target, transform().position(), transform().rotation());
                    copy && !sendMsgTo.empty())
                    copy->send(Name(sendMsgTo));
            break;
        case EvAction::Enable:
            if (!target) reportMissingTarget("show");
            if (target) {
                // Switched on before the message is sent, so the target is already active when it
                // arrives.
                target->setActive(true);
                if (!sendMsgTo.empty()) target->send(Name(sendMsgTo));
            }
            break;
        case EvAction::Delete:
            if (!target) reportMissingTarget("delete");
            if (target) destroy(*target);
            break;
        case EvAction::None:
            if (target && !sendMsgTo.empty()) target->send(Name(sendMsgTo));
            break;
    }
    // With destroyWhenPass off and keepUpdate on, the action repeats every frame for as long as
    // the counter stays high enough.
    if (destroyWhenPass) destroy(gameObject());
}

// A condition left without its object passes without acting; say so once.
void GlobalConditionC::reportMissingTarget(const char* action) {
    if (toldNoTarget_) return;
    toldNoTarget_ = true;
    logDebug("Condition on " + gameObject().path() + " passed, but has no targetObject to " + action + "; it skips that");
}

}  // namespace apex::world
