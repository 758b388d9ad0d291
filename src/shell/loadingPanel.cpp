/*
 * Restarts the clock and schedules the destruction of its own object.
 */
#include "shell/loadingPanel.h"

#include "platform/core/Engine.h"

namespace apex::shell {

void loadingPanel::start() {
    Time::setTimeScale(1.0f);
    destroy(gameObject(), static_cast<float>(kSecondsShown));
}

}  // namespace apex::shell
