/*
 * Switches the stored mode to free roam on waking; a value already above zero is left alone and
 * nothing is logged.
 */
#include "content/FreeRoamWorld.h"

#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace apex::content {

void FreeRoamWorld::awake() {
    if (Prefs::getInt(keys::FreeMode.name, keys::FreeMode.absent) > 0) return;
    Prefs::setInt(keys::FreeMode.name, 1);
    logDebug("The snow was entered without the loading screen; it opens free roam.");
}

}  // namespace apex::content
