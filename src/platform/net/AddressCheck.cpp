/*
 * Decides whether an address may be loaded: https to other machines, plain http only to this one,
 * and files only from inside one root folder. check() reads the scheme first, then sends file
 * addresses to checkFile(), which compares resolved paths, and has curl parse the others through
 * hostOf(). A refusal carries a message in `error`; a pass sets `ok` and the scheme, and for files
 * the resolved path. Nothing is fetched here.
 */
#include "platform/net/AddressCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <arpa/inet.h>
#include <curl/curl.h>

#include "platform/core/ContentDir.h"
#include "platform/core/Settings.h"

namespace apex::net {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned parameter matters: tolower is undefined for the negative values that bytes
    // above 127 take in a signed char.
    std::transform(out.begin(), out.end(), out.begin(), [](const unsigned char c) { return std::tolower(c); });
    return out;
}

int hexValue(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and friends back to bytes; false on a broken escape or an escaped NUL.
bool percentDecode(const std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must be there: "%20" passes with its last index at 2 of 3, while "%2" is
        // refused.
        if (i + 2 >= in.size()) return false;
        const int hi = hexValue(in[i + 1]);
        const int lo = hexValue(in[i + 2]);
        // A NUL byte would end the path early in any call that takes a C string.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Lets unique_ptr free the curl handle on each return path of hostOf().
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The host curl itself would connect to, so "http://127.0.0.1@elsewhere/" reads as elsewhere.
bool hostOf(const std::string& url, std::string& host) {
    const std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* part = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK || !part) return false;
    // Curl allocated this string, so it is copied first and then released with curl_free.
    host = part;
    curl_free(part);
    return !host.empty();
}

CheckedAddress refuse(std::string why) {
    CheckedAddress a;
    a.error = std::move(why);
    return a;
}

CheckedAddress checkFile(const std::string_view url) {
    // Needs a caller that has already matched the scheme, in whatever case, as check() does;
    // substr throws on text shorter than seven characters.
    std::string_view rest = url.substr(7);  // after "file://"
    // Any host other than localhost fails the slash test below. So does "localhostile/x", which
    // leaves "ile/x".
    if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/')
        return refuse("the file address " + std::string(url) + " names another machine; only local files can be read");
    // The query is cut off before decoding, so an escaped question mark stays part of the file
    // name.
    const std::size_t cut = rest.find_first_of("?#");
    std::string decoded;
    if (!percentDecode(rest.substr(0, cut), decoded)) return refuse("the file address " + std::string(url) + " is malformed");

    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(AddressCheck::fileRoot(), ec);
    // Resolving comes after decoding, so links and ".." steps, even ones written as "%2e%2e", are
    // followed before the comparison.
    const std::filesystem::path target = std::filesystem::weakly_canonical(decoded, ec);
    if (ec) return refuse("the file " + decoded + " cannot be resolved (" + ec.message() + ")");
    // Compares whole path components, and the root must be used up entirely. With the root
    // /game/content, /game/content/a.xml passes but /game/content2/a.xml differs at the third
    // name, where a plain text prefix would have matched.
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end())
        return refuse("the file " + decoded + " is outside the game's content folder " + root.string() +
                      "; only documents shipped with the game can be read from disk");
    // Directories are refused here as well, with the same message.
    if (!std::filesystem::is_regular_file(target, ec)) return refuse("the file " + target.string() + " does not exist");
    CheckedAddress a;
    a.ok = true;
    a.scheme = Scheme::File;
    a.file = target;
    return a;
}

}  // namespace

std::filesystem::path AddressCheck::fileRoot() {
    // A non-empty setting replaces the content folder as the root.
    if (const std::string setting = Settings::getString("net.file_root"); !setting.empty()) return setting;
    return contentDir();
}

bool AddressCheck::isLoopbackHost(std::string_view host) {
    const std::string h = lower(host);
    // Both IPv6 spellings are listed because a host taken from a URL keeps its brackets.
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    in_addr v4{};
    // After ntohl the first number of the address is the top byte, so the whole 127 block counts.
    // Names other than localhost are not looked up and count as remote.
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

CheckedAddress AddressCheck::check(const std::string_view url) {
    // Messages name the address without its query, so no token in it reaches the log.
    const std::string shown(url.substr(0, url.find_first_of("?#")));
    // When there is no "://", find returns npos and min takes the whole text; the next test then
    // refuses it.
    const std::string scheme = lower(url.substr(0, std::min(url.find("://"), url.size())));
    if (url.find("://") == std::string_view::npos)
        return refuse("'" + shown + "' is not an address; it must start with https://");
    // File addresses are let through because file names may contain blanks.
    if (std::any_of(url.begin(), url.end(), [](const unsigned char c) { return c <= ' ' || c == 0x7f; }) &&
        scheme != "file")
        return refuse("the address " + shown + " contains blanks or control characters");
    if (scheme == "file") return checkFile(url);
    if (scheme != "https" && scheme != "http")
        return refuse("the address " + shown + " uses " + scheme + "://; only https:// is allowed");

    std::string host;
    // The host comes from curl's own parser, so the loopback test below judges the same host a
    // transfer would use.
    if (!hostOf(std::string(url), host)) return refuse("the address " + shown + " is malformed");
    CheckedAddress a;
    if (scheme == "http") {
        if (!isLoopbackHost(host))
            return refuse("the address " + shown +
                          " uses plain http:// to another machine; use https:// so the document cannot be altered "
                          "on the way");
        a.scheme = Scheme::LoopbackHttp;
    } else {
        a.scheme = Scheme::Https;
    }
    a.ok = true;
    return a;
}

}  // namespace apex::net
