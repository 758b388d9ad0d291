#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace apex {

void Button::activate() {
    onClick.invoke();
    if (onClickMessage.empty()) return;
    if (GameObject* target = onClickObject.get()) target->send(Name(onClickMessage));
}

}  // namespace apex
