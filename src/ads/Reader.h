#pragma once
// The advert configuration reader. When it starts it checks for a connection, downloads
// the configuration document (setting "ads.config_url") and hands its placement lists and
// network identifiers to the ad manager. Without a connection the adverts stay off for
// this run; when the download fails the ad manager falls back to its built-in lists and the
// identifiers saved by the last good configuration. It runs once per game run: a reader in
// a scene loaded again finds the ad manager already configured and does nothing.
//
// The document: a root element of any name whose "IDs" children carry the placement lists
// ("MainMenu", "OnSuccess", "OnFailure", "LoadingScene1", "onReward": network names split at
// every comma) and the identifiers (see kIdAttributes).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/net/WebRequest.h"
#include "platform/net/XmlElement.h"

namespace apex::ads {

class Reader : public Component {
public:
    // Identifier attributes by id slot; slots 13 and 14 are never filled.
    static constexpr std::array<const char*, 13> kIdAttributes = {
        "AdmobInterstitialAdUnitID", "AdmobRewardedVideoAdUnitID", "AdmobBannerAdUnitID", "AdmobNativeAdUnitID",
        "ApplovinID", "OrrinadsAppID", "StartappApplicationId", "FacebookInterstitialUnitId",
        "FacebookRewardedUnitId", "FacebookNativeId", "FacebookBannerId", "ChartboostAppID", "ChartboostAppSignature"};
    static constexpr std::size_t kIdSlots = 15;
    static constexpr std::size_t kMaxIdentifierLength = 256;

    std::string url;
    static net::XmlElement xmlObj;  // root of the last document read; kept for the game run
    std::vector<std::string> Adids;

    void describe(FieldList& fields) override;
    void start() override;
    void onDestroy() override;
    void seturl();
    void SendRequest();
    void getIDs();
    // True while the document is on its way (tests and tools wait on it).
    bool downloading() const { return request_ != nullptr; }

    // Identifiers go into the save and to the networks: letters, digits and - _ . : / ~ only.
    static bool isPlausibleIdentifier(const std::string& value);
    static std::vector<std::string> splitAtCommas(const std::string& list);

private:
    Routine WaitForRequest();

    std::unique_ptr<net::WebRequest> request_;
};

}  // namespace apex::ads
