#include "platform/ui/Button.h"

namespace apex {

void Button::activate() { onClick.invoke(); }

}  // namespace apex
