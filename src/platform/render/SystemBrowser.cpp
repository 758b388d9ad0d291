#include "platform/render/SystemBrowser.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#endif

namespace apex {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// On the Linux desktop SDL hands the page to xdg-open in a process it does not wait for, so
// a missing opener would pass for success: look for it first.
bool desktopOpenerPresent() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        const std::string candidate = std::string(dir.empty() ? "." : dir) + "/xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return false;
}
#else
bool desktopOpenerPresent() { return true; }
#endif

}  // namespace

std::optional<std::string> openInSystemBrowser(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool printable = true;
    for (const unsigned char c : url) printable &= c > 0x20 && c < 0x7f;
    if (!web || !printable) return "only http and https addresses open in the browser; '" + url + "' was not opened";
    if (!desktopOpenerPresent()) return "no browser opened it (this system has no xdg-open to hand pages to)";
    if (SDL_OpenURL(url.c_str()) != 0) return std::string("no browser opened it (") + SDL_GetError() + ")";
    return std::nullopt;
}

}  // namespace apex
