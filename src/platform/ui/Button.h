#pragma once
// A button: a click calls its listeners.

#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace apex {

class Button final : public Selectable {
public:
    Listeners<> onClick;

    void activate() override;
};

}  // namespace apex
