/*
 * Runs the configuration reader against a local HTTP server and checks what it leaves behind: the
 * network lists per slot, the identifiers in the save and the adapters that received them. The
 * fixture serves one document per case, and read() creates the manager and a reader, then steps
 * frames until the download settles. Four outcomes are told apart: a good document, one that
 * arrives but cannot be used in full, a failed download that falls back to built-in lists and
 * saved identifiers, and a start without a connection. The address, timeout and reachability
 * settings have to be in place before the reader starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <map>
#include <optional>

#include "AdsWorld.h"
#include "LoopbackServer.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/Reader.h"
#include "platform/adsdk/AppLovinSdk.h"
#include "platform/adsdk/OrrinAds.h"
#include "platform/adsdk/StartAppSdk.h"
#include "platform/store/Prefs.h"

using namespace apex;
using namespace apex::ads;
using apex::test::AdsWorld;
using namespace std::chrono_literals;

namespace {

using I = MyInterstitialAdsMediation;
using R = MyRewardedVideoAdsMediation;

// The position in this array is the number used throughout: entry 4, ApplovinID, gets the value
// unit-4 in the test document and is expected in the save under ID_4. Reordering the names breaks
// the expectations below.
const char* const kIdNames[] = {"AdmobInterstitialAdUnitID", "AdmobRewardedVideoAdUnitID", "AdmobBannerAdUnitID",
                                "AdmobNativeAdUnitID", "ApplovinID", "OrrinadsAppID", "StartappApplicationId",
                                "FacebookInterstitialUnitId", "FacebookRewardedUnitId", "FacebookNativeId",
                                "FacebookBannerId", "ChartboostAppID", "ChartboostAppSignature"};

// An IDs element; `lists` overrides or removes ("-") the list attributes, `ids` the identifiers.
std::string idsElement(std::map<std::string, std::string> lists = {}, std::map<std::string, std::string> ids = {}) {
    // These attributes fill interstitial slots 0, 1, 2 and 4 in this order, and onReward fills
    // rewarded slot 3. Interstitial slot 3 has no attribute.
    std::map<std::string, std::string> a = {{"MainMenu", "ADMOBINTERSTITIAL,ORRINADS"},
                                            {"OnSuccess", "FACEBOOKINTERSTITIAL"},
                                            {"OnFailure", "APPLOVININTERSTITIAL,STARTAPPINTERSTITIAL"},
                                            {"LoadingScene1", "ORRINADS"},
                                            {"onReward", "FACEBOOKREWARDED,ADMOBREWARDEDVIDEO"}};
    for (std::size_t n = 0; n < std::size(kIdNames); ++n) a[kIdNames[n]] = "unit-" + std::to_string(n);
    // Overrides come last so that they replace the defaults. An empty value still produces an
    // attribute, whereas "-" leaves the attribute out.
    for (auto& [k, v] : lists) a[k] = v;
    for (auto& [k, v] : ids) a[k] = v;
    std::string out = "<IDs";
    // The map yields the attributes sorted by name, so their order in the document says nothing
    // about the order in which the reader applies them. Values are written without escaping, which
    // lets a case place an entity reference in one.
    for (const auto& [k, v] : a)
        if (v != "-") out += " " + k + "=\"" + v + "\"";
    return out + "/>";
}

// "/AdsXML/no-ids.xml" -> "noids", for readable test names.
std::string caseName(const std::string& path) {
    std::string name;
    // Cuts the 8 characters of "/AdsXML/" from the front and the 4 of ".xml" from the end: an
    // 18-character path leaves 6, "no-ids". Paths without that prefix and ending do not fit.
    // Punctuation is dropped because GoogleTest does not accept a hyphen in a test name.
    for (const char c : path.substr(8, path.size() - 12))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

std::string document(const std::string& body) { return "<?xml version=\"1.0\"?>\n<AdsConfig>" + body + "</AdsConfig>"; }

class ConfigurationReader : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // Short enough that the document delayed by 3 s below fails quickly.
        Settings::set("net.timeout", 0.5);
        const auto serve = [this](const std::string& path, std::string body, const int status = 200) {
            // Creates the counter before the server runs, so a handler finds it there and does not
            // insert into the map from a server thread.
            hits[path] = 0;
            // The body and path are captured by value, because the handler runs long after this
            // call has returned.
            server.routes().Get(path, [this, body, status, path](const httplib::Request&, httplib::Response& res) {
                ++hits[path];
                res.status = status;
                res.set_content(body, "application/xml");
            });
        };
        serve("/AdsXML/good.xml", document(idsElement()));
        serve("/AdsXML/error.xml", "<oops/>", 500);
        // The IDs element is never closed.
        serve("/AdsXML/malformed.xml", "<AdsConfig><IDs MainMenu=\"ORRINADS\"></AdsConfig>");
        serve("/AdsXML/lacking.xml", document(idsElement({{"OnFailure", "-"}})));
        serve("/AdsXML/lacking-id.xml", document(idsElement({}, {{"FacebookNativeId", "-"}})));
        serve("/AdsXML/blanks.xml",
              document(idsElement({{"MainMenu", ""}, {"OnSuccess", "ADMOBINTERSTITIAL, ORRINADS"},
                                   {"onReward", "FACEBOOKREWARDED, ADMOBREWARDEDVIDEO"}})));
        // Well-formed and complete apart from its size: the 100 KiB comment alone takes it over
        // the 64 KiB limit.
        serve("/AdsXML/oversized.xml", document("<!--" + std::string(100 * 1024, '.') + "-->" + idsElement()));
        serve("/AdsXML/no-ids.xml", document("<Other/>"));
        // Declares an external entity and uses it as an identifier. The reader is expected to
        // reject the reference, so the document configures nothing.
        serve("/AdsXML/entity.xml", "<!DOCTYPE AdsConfig [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>" +
                                        document(idsElement({}, {{"ApplovinID", "&xxe;"}})));
        serve("/AdsXML/bad-id.xml", document(idsElement({}, {{"OrrinadsAppID", "1;DROP TABLE prefs"}})));
        hits["/AdsXML/slow.xml"] = 0;
        // Registered separately because it has to stall before answering.
        server.routes().Get("/AdsXML/slow.xml", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/AdsXML/slow.xml"];
            server.stall(3s);
            res.set_content(document(idsElement()), "application/xml");
        });
        // Started last, when the routes are all in place.
        server.start();
    }

    // The ad manager and a reader pointed at `url`, run until the download settles.
    AdsSequence& read(const std::string& url) {
        // The address must be set before the reader component exists, and the manager is created
        // first because the reader's results end up in it.
        Settings::set("ads.config_url", url);
        AdsSequence& ads = addManager();
        const Handle<Reader> reader = GameObject::create("Reader").addComponent<Reader>();
        // One frame lets the reader start, so that downloading() means something when the wait
        // begins.
        engine->step(1.0 / 60);
        waitForDownload(*reader);
        seconds(1.5);  // the networks load
        return ads;
    }
    // The download runs in real time on its own thread while the frames go by.
    void waitForDownload(const Reader& reader) {
        // The limit is measured in real time, since the download runs on a real clock while each
        // step advances game time by a sixtieth of a second. The steps are needed as well as the
        // sleep, so that the reader can take over the finished result.
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (reader.downloading() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(1ms);
            engine->step(1.0 / 60);
        }
        // A fatal assertion needs a function returning void, which is why the wait is separate
        // from read(). It leaves only this function, and the caller carries on.
        ASSERT_FALSE(reader.downloading());
    }

    std::map<std::string, std::string> storedIds() {
        std::map<std::string, std::string> out;
        // Picks the keys beginning with ID_. Their values must be strings, because std::get throws
        // for another type.
        for (const PrefEntry& e : Prefs::entries())
            if (e.key.rfind("ID_", 0) == 0) out[e.key] = std::get<std::string>(e.value);
        return out;
    }

    // Which adapters were handed identifiers, in the order the manager initializes them.
    std::vector<std::string> initialized(AdsSequence& ads) {
        std::vector<std::string> out;
        auto& h = host();
        if (ads.admob->interstitial) out.push_back("admob:" + ads.admob->interstitial->adUnitId());
        if (ads.admobrewarded->rewarded) out.push_back("admobrewarded:" + ads.admobrewarded->adID());
        if (h.orrin().isInitialized()) out.push_back("orrin:" + h.orrin().gameId());
        // A key that was handed over counts even if the SDK has not finished initializing, so a
        // partial start is not overlooked.
        if (h.appLovin().isInitialized() || !h.appLovin().sdkKey().empty())
            out.push_back("applovin:" + h.appLovin().sdkKey());
        if (ads.fb->interstitialAd) out.push_back("fb:" + ads.fb->Unit_id);
        if (ads.fbRewarded->rewardedVideoAd) out.push_back("fbRewarded:" + ads.fbRewarded->Unit_id);
        // Likewise, either a created interstitial or a stored application identifier is enough to
        // count.
        if (h.startApp().interstitialsCreated() > 0 || !h.startApp().applicationId().empty())
            out.push_back("startapp:" + h.startApp().applicationId());
        return out;
    }

    // An absent value means that the slot was not given a list, which the tests keep apart from a
    // list with entries.
    static std::optional<std::vector<I>> interstitials(AdsSequence& ads, const int slot) {
        return ads.scenesArray[slot].interstialScene.interstitialAndVideoDetails;
    }
    static std::optional<std::vector<R>> rewarded(AdsSequence& ads, const int slot) {
        return ads.scenesArray[slot].rewardedScene.RewardedVideoDetails;
    }

    // Atomic because server threads count while the test thread reads.
    std::map<std::string, std::atomic<int>> hits;  // before the server, which is stopped first
    apex::test::LoopbackServer server;
};

// The numbers are positions in kIdNames, so Orrin Ads has unit-5 and AppLovin unit-4. The banner,
// AdMob native and Chartboost identifiers start no adapter and do not appear.
const std::vector<std::string> kConfiguredAdapters = {"admob:unit-0", "admobrewarded:unit-1", "orrin:unit-5",
                                                      "applovin:unit-4", "fb:unit-7", "fbRewarded:unit-8",
                                                      "startapp:unit-6"};

TEST_F(ConfigurationReader, AGoodDocumentSetsTheListsStoresAllFifteenIdsAndStartsTheAdapters) {
    AdsSequence& ads = read(server.url("/AdsXML/good.xml"));
    EXPECT_EQ(interstitials(ads, 0), (std::vector<I>{I::ADMOBINTERSTITIAL, I::ORRINADS}));
    EXPECT_EQ(interstitials(ads, 1), std::vector<I>{I::FACEBOOKINTERSTITIAL});
    EXPECT_EQ(interstitials(ads, 2), (std::vector<I>{I::APPLOVININTERSTITIAL, I::STARTAPPINTERSTITIAL}));
    EXPECT_EQ(interstitials(ads, 3), std::nullopt);
    EXPECT_EQ(interstitials(ads, 4), std::vector<I>{I::ORRINADS});
    EXPECT_EQ(rewarded(ads, 3), (std::vector<R>{R::FACEBOOKREWARDED, R::ADMOBREWARDEDVIDEO}));
    EXPECT_EQ(rewarded(ads, 0), std::nullopt);

    const auto stored = storedIds();
    // Thirteen identifiers come from the document, ID_0 to ID_12, and with ID_13 and ID_14 the
    // save holds fifteen. This check ends the test on a mismatch, because at() below throws for a
    // missing key.
    ASSERT_EQ(stored.size(), 15u);
    for (int n = 0; n < 13; ++n) EXPECT_EQ(stored.at("ID_" + std::to_string(n)), "unit-" + std::to_string(n));
    EXPECT_EQ(stored.at("ID_13"), "");
    EXPECT_EQ(stored.at("ID_14"), "");
    EXPECT_EQ(initialized(ads), kConfiguredAdapters);
    EXPECT_EQ(ads.AdIdList.FacebookNativeId, "unit-9");
    EXPECT_EQ(ads.AdIdList.AdmobBannerAdUnitID, "");  // not used by the game, so not applied
    EXPECT_FALSE(ads.NoInternet);
    EXPECT_EQ(Reader::xmlObj.name(), "AdsConfig");
}

struct Broken {
    const char* path;
    // A fragment expected in the log, which ties each document to its own reason for being
    // refused.
    const char* logPart;
};

class DocumentsThatConfigureNothing : public ConfigurationReader, public ::testing::WithParamInterface<Broken> {};

TEST_P(DocumentsThatConfigureNothing, LeaveTheListsAbsentAndStoreNothing) {
    // The download itself succeeds here, so there is no fallback: the lists stay absent, unlike in
    // the failed downloads further down.
    AdsSequence& ads = read(server.url(GetParam().path));
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(interstitials(ads, slot), std::nullopt) << slot;
        EXPECT_EQ(rewarded(ads, slot), std::nullopt) << slot;
    }
    EXPECT_TRUE(storedIds().empty());
    EXPECT_TRUE(initialized(ads).empty());
    EXPECT_FALSE(ads.NoInternet);
    EXPECT_TRUE(Log::contains(GetParam().logPart)) << GetParam().path;
    // A manager left without configuration must still accept requests and show nothing.
    ads.ShowInterstitialAds(0);
    ads.ShowRewardedAds(3);
    EXPECT_EQ(onScreen(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Reader, DocumentsThatConfigureNothing,
    ::testing::Values(Broken{"/AdsXML/malformed.xml", "is not a well-formed XML document"},
                      Broken{"/AdsXML/no-ids.xml", "has no IDs element"},
                      Broken{"/AdsXML/entity.xml", "starts no standard character reference"}),
    [](const auto& info) { return caseName(info.param.path); });

TEST_F(ConfigurationReader, AMissingAttributeStopsThereKeepingOnlyTheListsSetBeforeIt) {
    // The lists are applied in the order MainMenu, OnSuccess, OnFailure, LoadingScene1, onReward.
    // The third is missing, so slots 0 and 1 keep their lists and the rest, identifiers included,
    // is not reached.
    AdsSequence& ads = read(server.url("/AdsXML/lacking.xml"));
    EXPECT_EQ(interstitials(ads, 0), (std::vector<I>{I::ADMOBINTERSTITIAL, I::ORRINADS}));
    EXPECT_EQ(interstitials(ads, 1), std::vector<I>{I::FACEBOOKINTERSTITIAL});
    EXPECT_EQ(interstitials(ads, 2), std::nullopt);
    EXPECT_EQ(interstitials(ads, 4), std::nullopt);
    EXPECT_EQ(rewarded(ads, 3), std::nullopt);
    EXPECT_TRUE(storedIds().empty());
    EXPECT_TRUE(initialized(ads).empty());
    EXPECT_TRUE(Log::contains("IDs element has no \"OnFailure\" attribute"));
}

TEST_F(ConfigurationReader, AMissingOrUnsafeIdentifierKeepsEveryIdentifierOutOfTheSaveAndTheNetworks) {
    for (const auto& [path, why] : {std::pair{"/AdsXML/lacking-id.xml", "no \"FacebookNativeId\" attribute"},
                                    std::pair{"/AdsXML/bad-id.xml", "\"OrrinadsAppID\" is not a valid identifier"}}) {
        // Replaces the world between the two documents. Calling the base SetUp() and not this
        // fixture's own leaves the running server and its routes alone, so the timeout has to be
        // set again by hand.
        TearDown();
        AdsWorld::SetUp();
        Settings::set("net.timeout", 0.5);
        AdsSequence& ads = read(server.url(path));
        // The lists are applied before the identifiers are looked at, so they remain even though
        // the identifiers are refused.
        EXPECT_EQ(rewarded(ads, 3), (std::vector<R>{R::FACEBOOKREWARDED, R::ADMOBREWARDEDVIDEO})) << path;
        // FacebookNativeId stands tenth in kIdNames. That none of the nine before it is stored
        // shows that the identifiers are accepted all together or not at all.
        EXPECT_TRUE(storedIds().empty()) << path;
        EXPECT_TRUE(initialized(ads).empty()) << path;
        EXPECT_TRUE(Log::contains(why)) << path;
    }
}

TEST_F(ConfigurationReader, ListsAreSplitAtCommasOnlySoBlanksAndEmptiesBecomeCodeZero) {
    AdsSequence& ads = read(server.url("/AdsXML/blanks.xml"));
    // An empty attribute gives one entry with an empty name, not an empty list, and that name
    // becomes code zero.
    EXPECT_EQ(interstitials(ads, 0), std::vector<I>{I::FACEBOOKINTERSTITIAL});
    EXPECT_EQ(interstitials(ads, 1), (std::vector<I>{I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL}));
    // The name after the comma starts with a space and so becomes the rewarded code zero,
    // ORRINADSREWARDEDVIDEO.
    EXPECT_EQ(rewarded(ads, 3), (std::vector<R>{R::FACEBOOKREWARDED, R::ORRINADSREWARDEDVIDEO}));
    EXPECT_EQ(storedIds().size(), 15u);
    EXPECT_EQ(initialized(ads), kConfiguredAdapters);
}

struct Failed {
    const char* path;
    const char* logPart;
};

class DownloadsThatFail : public ConfigurationReader, public ::testing::WithParamInterface<Failed> {};

TEST_P(DownloadsThatFail, FallBackToBuiltInListsAndTheIdentifiersSavedLastTime) {
    // A good configuration on an earlier launch left its identifiers in the save.
    const std::vector<std::string> saved = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"};
    // Saved before the reader starts. The number in each value matches its key, so orrin:s5 below
    // shows that ID_5 reached Orrin Ads.
    for (std::size_t n = 0; n < saved.size(); ++n) Prefs::setString("ID_" + std::to_string(n), saved[n]);
    AdsSequence& ads = read(server.url(GetParam().path));
    // The fallback interstitials are random, so only their number is checked. The rewarded
    // fallback is fixed and compared in full.
    for (int slot = 0; slot < 5; ++slot) ASSERT_EQ(interstitials(ads, slot)->size(), 4u) << slot;
    EXPECT_EQ(rewarded(ads, 3), (std::vector<R>{R::ORRINADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED}));
    EXPECT_EQ(initialized(ads), (std::vector<std::string>{"admob:s0", "admobrewarded:s1", "orrin:s5", "applovin:s4",
                                                          "fb:s7", "fbRewarded:s8", "startapp:s6"}));
    EXPECT_EQ(ads.AdIdList.FacebookNativeId, "s9");
    // A newly stored set would have fifteen entries, so ten means that the save was left alone.
    EXPECT_EQ(storedIds().size(), saved.size());  // nothing new was stored
    EXPECT_FALSE(ads.NoInternet);
    EXPECT_TRUE(Log::contains("could not be downloaded"));
    EXPECT_TRUE(Log::contains(GetParam().logPart)) << GetParam().path;
}

// The four causes are an error status, an answer slower than the timeout, a body over the size
// limit and a path for which SetUp() registers no route.
INSTANTIATE_TEST_SUITE_P(Reader, DownloadsThatFail,
                         ::testing::Values(Failed{"/AdsXML/error.xml", "HTTP 500"},
                                           Failed{"/AdsXML/slow.xml", "in time"},
                                           Failed{"/AdsXML/oversized.xml", "larger than 64 KiB"},
                                           Failed{"/AdsXML/none-here.xml", "HTTP 404"}),
                         [](const auto& info) { return caseName(info.param.path); });

TEST_F(ConfigurationReader, AnAddressThatIsNotHttpsIsRefusedAndTreatedAsAFailedDownload) {
    AdsSequence& ads = read("http://ads.apex-game.example/AdsXML/com.apexgame.wild.xml");
    // Either wording of the refusal is accepted.
    EXPECT_TRUE(Log::contains("only https://") || Log::contains("use https://"));
    // Three entries is the length of the built-in rewarded list, so the fallback was used.
    EXPECT_EQ(rewarded(ads, 3)->size(), 3u);
}

TEST_F(ConfigurationReader, WithoutAConnectionAtStartNothingIsConfiguredForTheWholeRun) {
    // Must come before read(), because reachability is judged when the reader starts.
    Settings::set("net.reachability", std::string("off"));
    AdsSequence& ads = read(server.url("/AdsXML/good.xml"));
    EXPECT_TRUE(ads.NoInternet);
    EXPECT_TRUE(Log::contains("Internet Not Available..."));
    Settings::set("net.reachability", std::string("on"));  // the connection comes back a minute later
    // A minute of game time with the connection back brings no request to the server, so the
    // reader does not try again later.
    seconds(60.0);
    EXPECT_EQ(hits["/AdsXML/good.xml"].load(), 0);
    EXPECT_EQ(interstitials(ads, 0), std::nullopt);
    EXPECT_TRUE(storedIds().empty());
    EXPECT_TRUE(initialized(ads).empty());
}

TEST_F(ConfigurationReader, TheConfigurationRunsOncePerGameRunWhateverScenesComeBack) {
    Settings::set("ads.config_url", server.url("/AdsXML/good.xml"));
    engine->registerScene("MainMenu", [](Scene&) {
        GameObject::create("AdsManager").addComponent<AdsSequence>();
        GameObject::create("Reader").addComponent<Reader>();
    });
    engine->loadSceneNow("MainMenu");
    engine->step(1.0 / 60);
    // The first download has to finish before the scene is loaded again, or the second reader
    // could rightly take the job over.
    waitForDownload(*engine->findFirst<Reader>());
    engine->loadScene("MainMenu");
    engine->step(1.0 / 60);
    // The second frame gives the new scene's reader the chance to start, so a repeated download
    // would show in the count.
    engine->step(1.0 / 60);
    EXPECT_FALSE(engine->findFirst<Reader>()->downloading());
    EXPECT_EQ(hits["/AdsXML/good.xml"].load(), 1);

    // A reader torn down by a scene change before its document arrived leaves the job to
    // the next one.
    AdsSequence::instance->configurationStarted = false;
    // With the flag cleared by hand, the next reader may download again. The slow document holds
    // its answer for 3 s and the timeout is raised to 10 s, so that the download is still under
    // way when the scene is replaced.
    Settings::set("ads.config_url", server.url("/AdsXML/slow.xml"));
    Settings::set("net.timeout", 10.0);
    // Requests arrive on a server thread in real time, so this polls for up to 10 s. It returns
    // the count actually reached, which makes a failed comparison readable.
    const auto servedSlow = [&](const int n) {
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (hits["/AdsXML/slow.xml"].load() < n && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        return hits["/AdsXML/slow.xml"].load();
    };
    engine->loadScene("MainMenu");
    engine->step(1.0 / 60);
    engine->step(1.0 / 60);
    EXPECT_EQ(servedSlow(1), 1);
    // Removes the reader while its request is still waiting. If it did not give the job back, the
    // new reader would stay idle and the count would remain at 1.
    engine->loadScene("MainMenu");
    engine->step(1.0 / 60);
    engine->step(1.0 / 60);
    EXPECT_EQ(servedSlow(2), 2);
    // Set once more, this time by the reader that took over.
    EXPECT_TRUE(AdsSequence::instance->configurationStarted);
}

TEST_F(ConfigurationReader, TheSampleDocumentShippedWithTheGameConfiguresEveryNetwork) {
    AdsSequence& ads = read("file://" + std::string(APEX_TEST_CONTENT_DIR) + "/ads/config.xml");
    // Three interstitials can only come from the document, since the fallback has four per slot.
    // The rewarded fallback also has three entries, so that size alone would not tell, and the log
    // check at the end rules a fallback out.
    EXPECT_EQ(interstitials(ads, 0)->size(), 3u);
    EXPECT_EQ(rewarded(ads, 3)->size(), 3u);
    EXPECT_EQ(storedIds().size(), 15u);
    EXPECT_EQ(initialized(ads).size(), 7u);
    EXPECT_FALSE(Log::contains("could not be downloaded"));
}

}  // namespace
