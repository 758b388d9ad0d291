/*
 * Fetches an XML document once per run and feeds it to the ad manager. Control goes from start
 * through seturl and SendRequest to a routine that waits for the download, parses it and calls
 * getIDs. The ad manager's configurationStarted flag keeps a second reader from repeating this,
 * and request_ marks a download in progress. A failed download switches to the saved
 * configuration, while a malformed document configures nothing.
 */
#include "ads/Reader.h"

#include <algorithm>
#include <optional>

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/XmlDocument.h"

namespace apex::ads {

void Reader::describe(FieldList& fields) {
    fields.add("url", url);
    fields.add("Adids", Adids);
}

net::XmlElement Reader::xmlObj;

namespace {

// The address without its query: enough for a tester, and no token ends up in the log.
std::string shownAddress(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

const char* const kListAttributes[] = {"MainMenu", "OnSuccess", "OnFailure", "LoadingScene1"};
// Paired by index with kListAttributes, so both must change together: LoadingScene1 goes to slot
// 4, because slot 3 belongs to the onReward list.
const int kListSlots[] = {0, 1, 2, 4};

}  // namespace

// An empty value passes, so an attribute may be present but blank. A length of 256 is accepted and
// 257 is refused.
bool Reader::isPlausibleIdentifier(const std::string& value) {
    if (value.size() > kMaxIdentifierLength) return false;
    return std::all_of(value.begin(), value.end(), [](const unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == ':' || c == '/' || c == '~';
    });
}

// Empty pieces are kept and nothing is trimmed: "a,,b" gives "a", "" and "b", and an empty list
// gives one empty piece.
std::vector<std::string> Reader::splitAtCommas(const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = list.find(',', from);
        // Without a further comma the length becomes huge, and substr cuts it to the rest of the
        // string.
        pieces.push_back(list.substr(from, comma - from));
        if (comma == std::string::npos) return pieces;
        from = comma + 1;
    }
}

void Reader::start() {
    AdsSequence* const ads = AdsSequence::instance;
    if (!ads) {
        logDebug("The advert configuration found no ad manager to configure; adverts stay off for this run.");
        return;
    }
    if (ads->configurationStarted) return;
    ads->configurationStarted = true;
    seturl();
    Adids.assign(kIdSlots, std::string());
}

void Reader::onDestroy() {
    // Torn down by a scene change before the document arrived: the next reader tries again.
    if (request_ && AdsSequence::instance) AdsSequence::instance->configurationStarted = false;
}

void Reader::seturl() {
    url = Settings::getString("ads.config_url");
    AdsSequence* const ads = AdsSequence::instance;
    if (net::Reachability::internetReachability() != net::NetworkReachability::NotReachable) {
        SendRequest();
        if (ads) ads->NoInternet = false;
    } else {
        logDebug("Internet Not Available...");
        if (ads) ads->NoInternet = true;
    }
}

void Reader::SendRequest() {
    request_ = net::WebRequest::get(url);
    startRoutine(WaitForRequest());
}

Routine Reader::WaitForRequest() {
    co_await waitUntil([this] { return request_->isDone(); });
    AdsSequence* const ads = AdsSequence::instance;
    // The ad manager can disappear while the download runs, so it is looked up again after the
    // wait.
    if (!ads) co_return;
    if (!request_->error().empty()) {
        logDebug("The advert configuration could not be downloaded from " + shownAddress(url) + ": " +
                 request_->error() + ". Using the built-in network lists and the identifiers saved last time.");
        ads->InspectorInterstitialAdsInit_Withoutnet();
        ads->InspectorRewardAdsInit_Withoutnet();
        ads->AdsIdsInit_withoutNet();
        request_.reset();
        co_return;
    }
    const net::XmlDocument document = net::XmlDocument::parse(request_->text());
    request_.reset();
    if (!document.ok()) {
        logDebug("The advert configuration from " + shownAddress(url) + " is not a well-formed XML document (" +
                 document.error() + "); no advert network was configured. Fix the document on the server.");
        co_return;
    }
    xmlObj = document.root();
    getIDs();
}

// Values are applied as they are read, and the first missing attribute or bad identifier ends the
// whole method. If OnFailure is missing, slots 0 and 1 already have their lists, but the reward
// list and the identifiers are not handed over.
void Reader::getIDs() {
    AdsSequence* const ads = AdsSequence::instance;
    if (!ads || !xmlObj.exists()) return;
    // The loop below writes slots 0 to 12 by index, so the list must have its full size even if
    // start has not set it.
    if (Adids.size() < kIdSlots) Adids.resize(kIdSlots);
    const std::vector<net::XmlElement> all = xmlObj.children("IDs");
    if (all.empty()) logDebug("The advert configuration has no IDs element; no advert network was configured.");
    for (const net::XmlElement& ids : all) {
        const auto read = [&](const char* attribute) -> std::optional<std::string> {
            std::optional<std::string> value = ids.attribute(attribute);
            if (!value)
                logDebug(std::string("The advert configuration's IDs element has no \"") + attribute +
                         "\" attribute; the rest of the configuration was not applied.");
            return value;
        };
        for (std::size_t n = 0; n < std::size(kListAttributes); ++n) {
            const auto list = read(kListAttributes[n]);
            if (!list) return;
            ads->InspectorInterstitialAdsInit(splitAtCommas(*list), kListSlots[n]);
        }
        const auto rewarded = read("onReward");
        if (!rewarded) return;
        ads->InspectorRewardAdsInit(splitAtCommas(*rewarded), 3);
        for (std::size_t slot = 0; slot < kIdAttributes.size(); ++slot) {
            auto value = read(kIdAttributes[slot]);
            if (!value) return;
            if (!isPlausibleIdentifier(*value)) {
                logDebug(std::string("The advert configuration's \"") + kIdAttributes[slot] +
                         "\" is not a valid identifier (letters, digits and - _ . : / ~ only, at most 256 "
                         "characters); the rest of the configuration was not applied.");
                return;
            }
            Adids[slot] = std::move(*value);
        }
        // Reached only when all 13 identifiers of this element passed, so the ad manager never
        // gets a half-read set from here.
        ads->AdsIdsInit(Adids);
    }
}

}  // namespace apex::ads
