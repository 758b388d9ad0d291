#pragma once
// The "MainMenu" scene holds two panel groups that never show together: the main menu and
// the customization shop. This switcher flips between them.

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::shop {
class inappurchase;
}

namespace apex::shell {

class gameStartPoint : public Component {
public:
    Handle<GameObject> MainMenu;  // root of the main-menu group
    Handle<GameObject> InApp;     // root of the shop group
    // Found when the switcher starts; kept for the layout, nothing reads it.
    Handle<shop::inappurchase> setValues;

    void gotoMainMenu();
    void gotoInApp();

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::shell
