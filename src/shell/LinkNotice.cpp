/*
 * Compares the length of the application's failed-link list with the last length seen, and shows a
 * timed notice when it has grown.
 */
#include "shell/LinkNotice.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"

namespace apex::shell {

std::string LinkNotice::messageFor(const std::string& url) {
    if (url.empty()) return "The page could not be opened.";
    return "The page could not be opened. Visit " + url + " in a web browser.";
}

void LinkNotice::start() {
    seen_ = Application::failedLinks().size();
    if (panel) panel->setActive(false);
}

void LinkNotice::update() {
    const auto& failed = Application::failedLinks();
    // Several failures in one frame give one notice, for the newest; a failure while the panel
    // shows restarts the full time.
    if (failed.size() > seen_) {
        seen_ = failed.size();
        if (message) message->text = messageFor(failed.back().url);
        if (panel) panel->setActive(true);
        left_ = seconds;
        return;
    }
    if (left_ <= 0.0f) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0.0f && panel) panel->setActive(false);
}

}  // namespace apex::shell
