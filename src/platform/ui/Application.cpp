#include "platform/ui/Application.h"

#include "platform/core/Log.h"

namespace apex {
namespace {

struct State {
    std::vector<std::string> urls;
    std::function<void(const std::string&)> handler;
    bool quit = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Application::openUrl(const std::string_view url) {
    State& s = state();
    s.urls.emplace_back(url);
    logDebug("Open URL: " + std::string(url));
    if (s.handler) s.handler(s.urls.back());
}

const std::vector<std::string>& Application::openedUrls() { return state().urls; }

void Application::setUrlHandler(std::function<void(const std::string&)> handler) {
    state().handler = std::move(handler);
}

void Application::quit() {
    if (!state().quit) logDebug("Quit requested.");
    state().quit = true;
}

bool Application::quitRequested() { return state().quit; }

void Application::reset() {
    State& s = state();
    s.urls.clear();
    s.quit = false;
}

}  // namespace apex
