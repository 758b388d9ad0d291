#pragma once
// Requests the game makes of the device: open a web page (the store, the privacy page),
// quit. Headless runs record them; the window build also acts on them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

class Application {
public:
    // Logs "Open URL: <url>", records it, and hands it to the handler when one is set.
    static void openUrl(std::string_view url);
    static const std::vector<std::string>& openedUrls();
    static void setUrlHandler(std::function<void(const std::string&)> handler);

    // The main loop ends after the frame in which this was asked.
    static void quit();
    static bool quitRequested();

    // Forgets the requests (a new run, a new test).
    static void reset();
};

}  // namespace apex
