/*
 * Runs a button's click: listeners first, then the optional message, which is skipped when it has
 * no name or no target.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Message.h"

namespace apex {

void Button::activate() {
    onClick.invoke();
    if (onClickMessage.empty()) return;
    GameObject* target = onClickObject.get();
    if (!target) return;
    const Name message(onClickMessage);
    const MessageArg arg = messageArgKind(message) == MessageArgKind::Number ? MessageArg(onClickNumber) : MessageArg();
    if (onClickBroadcast) target->broadcast(message, arg);
    else target->send(message, arg);
}

}  // namespace apex
