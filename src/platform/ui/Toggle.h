#pragma once
// An on/off switch: a click flips it; its checkmark object shows while it is on.

#include "platform/core/Object.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace apex {

class GameObject;

class Toggle final : public Selectable {
public:
    Listeners<bool> onValueChanged;
    Handle<GameObject> checkmark;

    void describe(FieldList& f) override {
        Selectable::describe(f);
        f.add("checkmark", checkmark);
        f.add("isOn", on_);
    }

    bool isOn() const { return on_; }
    // Calls the listeners only when the value changes.
    void setIsOn(bool on);

    void activate() override { setIsOn(!on_); }
    void start() override;

private:
    void showCheckmark();
    bool on_ = false;
};

}  // namespace apex
