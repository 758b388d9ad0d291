/*
 * Keeps the game's device requests in one process-wide state that can be read back: opened and
 * failed links, the quit flag and the banner. openUrl() records the link before calling the
 * handler, and the quit flag stays set until reset().
 */
#include "platform/ui/Application.h"

#include "platform/core/Log.h"

namespace apex {
namespace {

struct State {
    std::vector<std::string> urls;
    std::vector<FailedLink> failed;
    Application::UrlHandler handler;
    bool quit = false;
    std::string banner;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::optional<std::string> Application::openUrl(const std::string_view url) {
    State& s = state();
    s.urls.emplace_back(url);
    logDebug("Open URL: " + std::string(url));
    // Without a handler the request counts as handed over, so no failure is recorded.
    if (!s.handler) return std::nullopt;
    std::optional<std::string> failure = s.handler(s.urls.back());
    if (failure) {
        logDebug("The page " + std::string(url) + " could not be opened: " + *failure);
        s.failed.push_back({std::string(url), *failure});
    }
    return failure;
}

const std::vector<std::string>& Application::openedUrls() { return state().urls; }

const std::vector<FailedLink>& Application::failedLinks() { return state().failed; }

void Application::setUrlHandler(UrlHandler handler) { state().handler = std::move(handler); }

void Application::quit() {
    if (!state().quit) logDebug("Quit requested.");
    state().quit = true;
}

bool Application::quitRequested() { return state().quit; }

void Application::setBanner(const std::string_view text) {
    if (text != state().banner) state().banner = text;
}

const std::string& Application::banner() { return state().banner; }

// Leaves the URL handler in place, so it goes on serving requests made after the reset.
void Application::reset() {
    State& s = state();
    s.urls.clear();
    s.failed.clear();
    s.quit = false;
    s.banner.clear();
}

}  // namespace apex
