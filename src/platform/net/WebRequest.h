#pragma once
// One GET of a text document, run on a worker thread and watched from the main thread:
//
//   request = WebRequest::get(url);
//   co_await waitUntil([&] { return request->isDone(); });
//   if (!request->error().empty()) ...fall back... else parse(request->text());
//
// The address is checked first (see AddressCheck). Limits, all settings:
//   net.connect_timeout  seconds to reach the server      (5)
//   net.timeout          seconds for the whole transfer   (15)
//   net.max_bytes        largest document accepted        (65536)
//   net.max_redirects    redirects followed, to https only (3)
// A status outside 200-299 is an error. Destroying the request cancels the transfer.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace apex::net {

struct RequestLimits {
    double connectTimeout = 5.0;
    double totalTimeout = 15.0;
    long maxBytes = 64 * 1024;
    long maxRedirects = 3;
    static RequestLimits fromSettings();
};

class WebRequest {
public:
    static std::unique_ptr<WebRequest> get(std::string url);
    static std::unique_ptr<WebRequest> get(std::string url, const RequestLimits& limits);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    // In runs that must repeat exactly (headless, setting "net.wait_for_requests"), asking
    // waits for the answer, so it arrives on the same frame whatever the machine's load.
    bool isDone() const;
    // Read these once isDone() is true; before that they are empty.
    // An empty error means the whole document arrived with a success status.
    const std::string& error() const;
    const std::string& text() const;
    // The HTTP status, 0 when no answer came or the document was a local file.
    long responseCode() const;

private:
    WebRequest(std::string url, const RequestLimits& limits);
    void runHttp(bool httpsOnly);
    void runFile();
    void finish(std::string error);

    std::string url_;
    RequestLimits limits_;
    std::string text_;
    std::string error_;
    long responseCode_ = 0;
    std::string filePath_;
    bool httpsOnly_ = true;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    bool waitForAnswer_ = false;
    mutable std::thread worker_;
};

}  // namespace apex::net
