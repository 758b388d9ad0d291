/*
 * Fetches one document per object on a worker thread and hands the result over through one atomic
 * flag. get() checks the address on the calling thread, then starts runFile or runHttp, which
 * fills the result fields and ends in finish(). The accessors ask isDone() first, so they do not
 * touch those fields while the worker may still write them. The destructor raises cancelled_,
 * which the curl progress callback polls, and joins the worker before the members go away.
 */
#include "platform/net/WebRequest.h"

#include <fstream>
#include <mutex>

#include <curl/curl.h>

#include "platform/core/Settings.h"
#include "platform/net/AddressCheck.h"

namespace apex::net {
namespace {

// The accessors return references, so the answer given before completion needs a string that
// outlives the call.
const std::string kEmpty;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Whole multiples of 1024 are shown in KiB: 65536 gives "64 KiB", 1500 gives "1500 bytes".
std::string sizeText(const long bytes) {
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

struct Transfer {
    std::string* body;
    long maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled;
};

// Counted here rather than trusted to the server's length: a body without a length
// would otherwise stream in without end.
std::size_t onBody(char* data, const std::size_t size, const std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so a block that would cross the limit is not stored even in part:
    // with 65536 allowed and 65000 held, 536 more bytes fit and 537 do not. Returning 0 makes curl
    // stop with a write error; tooLarge keeps the real reason.
    if (t.body->size() + bytes > static_cast<std::size_t>(t.maxBytes)) {
        t.tooLarge = true;
        return 0;
    }
    t.body->append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

}  // namespace

RequestLimits RequestLimits::fromSettings() {
    RequestLimits l;
    l.connectTimeout = Settings::getFloat("net.connect_timeout", l.connectTimeout);
    l.totalTimeout = Settings::getFloat("net.timeout", l.totalTimeout);
    l.maxBytes = static_cast<long>(Settings::getInt("net.max_bytes", l.maxBytes));
    l.maxRedirects = static_cast<long>(Settings::getInt("net.max_redirects", l.maxRedirects));
    return l;
}

std::unique_ptr<WebRequest> WebRequest::get(std::string url) { return get(std::move(url), RequestLimits::fromSettings()); }

std::unique_ptr<WebRequest> WebRequest::get(std::string url, const RequestLimits& limits) {
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), limits));
    const CheckedAddress address = AddressCheck::check(request->url_);
    if (!address.ok) {
        // No worker is started for a refused address, so the request is already done when returned
        // and the caller finds the reason in error().
        request->finish("refused: " + address.error);
        return request;
    }
    request->filePath_ = address.file.string();
    request->httpsOnly_ = address.scheme == Scheme::Https;
    const bool isFile = address.scheme == Scheme::File;
    globalInit();
    // The raw pointer stays valid because the destructor joins this thread. filePath_ and
    // httpsOnly_ must be set before this line, since the worker reads them without a lock.
    request->worker_ = std::thread([r = request.get(), isFile] {
        if (isFile) r->runFile();
        else r->runHttp(r->httpsOnly_);
    });
    return request;
}

WebRequest::WebRequest(std::string url, const RequestLimits& limits)
    : url_(std::move(url)), limits_(limits), waitForAnswer_(Settings::getBool("net.wait_for_requests", false)) {}

bool WebRequest::isDone() const {
    // Joining is the wait; afterwards worker_ is no longer joinable, so later calls and the
    // destructor skip it. The id test keeps the worker from joining itself.
    if (waitForAnswer_ && !done_.load(std::memory_order_acquire) && worker_.joinable() &&
        worker_.get_id() != std::this_thread::get_id())
        worker_.join();  // the worker ends with its own timeouts
    return done_.load(std::memory_order_acquire);
}

WebRequest::~WebRequest() {
    cancelled_.store(true);
    if (worker_.joinable()) worker_.join();
}

const std::string& WebRequest::error() const { return isDone() ? error_ : kEmpty; }
const std::string& WebRequest::text() const { return isDone() ? text_ : kEmpty; }
long WebRequest::responseCode() const { return isDone() ? responseCode_ : 0; }

void WebRequest::finish(std::string error) {
    error_ = std::move(error);
    if (!error_.empty()) text_.clear();
    // Must stay the last write: the release store pairs with the acquire load in isDone(), so a
    // thread that sees true also sees the finished fields.
    done_.store(true, std::memory_order_release);
}

void WebRequest::runFile() {
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return finish("the file " + filePath_ + " cannot be read");
    std::string body;
    char chunk[4096];
    // The last short block makes read() fail but still leaves a count: 5000 bytes come as 4096,
    // then 904, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        body.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (body.size() > static_cast<std::size_t>(limits_.maxBytes))
            return finish("the document is larger than " + sizeText(limits_.maxBytes));
    }
    text_ = std::move(body);
    finish({});
}

void WebRequest::runHttp(const bool httpsOnly) {
    CURL* curl = curl_easy_init();
    if (!curl) return finish("the network library could not start a transfer");
    Transfer t{&text_, limits_.maxBytes, false, &cancelled_};
    char curlError[CURL_ERROR_SIZE] = {};
    const long connectMs = static_cast<long>(limits_.connectTimeout * 1000.0);
    const long totalMs = static_cast<long>(limits_.totalTimeout * 1000.0);

    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, httpsOnly ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // To curl, 0 means its own default here and no limit for the total time, so a setting that
    // truncates to 0 ms becomes 1 ms.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs > 0 ? connectMs : 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs > 0 ? totalMs : 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, limits_.maxBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress callbacks are off by default; without this line onProgress would not run and
    // cancelling would not interrupt the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    // Plain http is only ever a test server on this machine: never go through a proxy.
    if (!httpsOnly) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    responseCode_ = status;

    // Tested first, because the stop made by onBody comes back as a plain write error.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return finish("the document is larger than " + sizeText(limits_.maxBytes));
    if (result == CURLE_OPERATION_TIMEDOUT)
        return finish("the server did not answer in time (" + std::string(curlError[0] ? curlError : "timed out") + ")");
    if (result == CURLE_TOO_MANY_REDIRECTS) return finish("the server redirected too many times");
    if (result == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400)
        return finish("the server redirected to an address that is not https://");
    if (result == CURLE_ABORTED_BY_CALLBACK) return finish("the download was cancelled");
    if (result != CURLE_OK)
        return finish(std::string(curl_easy_strerror(result)) + (curlError[0] ? std::string(" (") + curlError + ")" : ""));
    // finish() drops the body of an error page, while responseCode_ keeps the status.
    if (status < 200 || status > 299) return finish("the server answered HTTP " + std::to_string(status));
    finish({});
}

}  // namespace apex::net
