#pragma once
// A button: a click calls its listeners.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace apex {

class Button final : public Selectable {
public:
    Listeners<> onClick;
    // A click written in layout data: the message sent to this object after the listeners ran.
    Handle<GameObject> onClickObject;
    std::string onClickMessage;
    // Sent as the message's number when the message is declared with one (an operation
    // that takes an int, such as the advert buttons' reward kind).
    float onClickNumber = 0.0f;
    // The message goes to the object and to everything below it that is shown: a group of
    // animals of which only the one in play answers.
    bool onClickBroadcast = false;

    void describe(FieldList& f) override {
        Selectable::describe(f);
        f.add("onClickObject", onClickObject);
        f.add("onClickMessage", onClickMessage);
        f.add("onClickNumber", onClickNumber);
        f.add("onClickBroadcast", onClickBroadcast);
    }

    void activate() override;
};

}  // namespace apex
