/*
 * Switches groups by turning one off before the other on, so this code never has both active; a
 * missing group is passed over and the other still switches.
 */
#include "shell/gameStartPoint.h"

#include "platform/core/Engine.h"
#include "shop/inappurchase.h"

namespace apex::shell {

void gameStartPoint::describe(FieldList& fields) {
    fields.add("MainMenu", MainMenu);
    fields.add("InApp", InApp);
    fields.add("setValues", setValues);
}

void gameStartPoint::start() { setValues = findFirst<shop::inappurchase>(); }

void gameStartPoint::gotoMainMenu() {
    if (InApp) InApp->setActive(false);
    if (MainMenu) MainMenu->setActive(true);
}

void gameStartPoint::gotoInApp() {
    if (MainMenu) MainMenu->setActive(false);
    if (InApp) InApp->setActive(true);
}

}  // namespace apex::shell
