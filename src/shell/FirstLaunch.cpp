/*
 * Polls each frame until the menu exists and the consent panel is not showing, then opens the name
 * entry once; a non-zero started value ends the polling without asking.
 */
#include "shell/FirstLaunch.h"

#include "platform/store/Prefs.h"
#include "shell/MainMenu.h"
#include "game/ProgressKeys.h"

namespace apex::shell {

void FirstLaunch::describe(FieldList& fields) {
    fields.add("consentPanel", consentPanel);
}

void FirstLaunch::update() {
    if (asked_) return;
    if (Prefs::getInt(keys::Started.name, keys::Started.absent) != 0) {
        asked_ = true;
        return;
    }
    if (consentPanel && consentPanel->activeInHierarchy()) return;
    if (!MainMenu::instance) return;
    asked_ = true;
    MainMenu::instance->ChangeName();
}

}  // namespace apex::shell
