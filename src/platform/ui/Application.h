#pragma once
// Requests the game makes of the device: open a web page (the store, the privacy page),
// quit. Headless runs record them; the window build also acts on them. A page that could not
// be opened is remembered with the reason, so a screen can tell the player.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apex {

struct FailedLink {
    std::string url;
    std::string reason;
};

class Application {
public:
    // Opens `url` or says why it could not; nullopt when it was handed over.
    using UrlHandler = std::function<std::optional<std::string>(const std::string& url)>;

    // Logs "Open URL: <url>", records it, and hands it to the handler when one is set.
    // A failure is logged and recorded too, and returned.
    static std::optional<std::string> openUrl(std::string_view url);
    static const std::vector<std::string>& openedUrls();
    static const std::vector<FailedLink>& failedLinks();
    static void setUrlHandler(UrlHandler handler);

    // The main loop ends after the frame in which this was asked.
    static void quit();
    static bool quitRequested();

    // A line the window shows across the top of every screen until it is cleared (a save that
    // cannot be written); empty for none.
    static void setBanner(std::string_view text);
    static const std::string& banner();

    // Forgets the requests (a new run, a new test).
    static void reset();
};

}  // namespace apex
