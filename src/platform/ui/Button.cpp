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
    if (messageArgKind(message) == MessageArgKind::Number) target->send(message, MessageArg(onClickNumber));
    else target->send(message);
}

}  // namespace apex
