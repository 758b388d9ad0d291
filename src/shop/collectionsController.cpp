#include "shop/collectionsController.h"

#include <limits>

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "game/ProgressKeys.h"

namespace apex::shop {

void collectionsController::describe(FieldList& fields) {
    fields.add("ad", ad);
}

std::string collectionsController::statusText(const int count, const int target) {
    return "View " + std::to_string(count) + " / " + std::to_string(target) + " Ads to Unlock.";
}

void collectionsController::onEnable() {
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] { rewardAfterAdd(); });
}

void collectionsController::onDisable() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }

void collectionsController::start() {
    for (int i = 0; i < static_cast<int>(Collection.size()); ++i) {
        PackInfo& pack = Collection[static_cast<std::size_t>(i)];
        if (isUnlocked(pack)) {
            showUnlocked(pack);
            continue;
        }
        if (pack.infoField) pack.infoField->text = statusText(Prefs::getInt(keys::packCount(i), 0), pack.AdsToWatch);
    }
}

void collectionsController::watchAnAd(const int x) {
    if (x < 0 || x >= static_cast<int>(Collection.size())) return;
    ad = x;
    ads::AdsSequence* const adverts = ads::AdsSequence::instance;
    if (!adverts) logDebug("No advert service is running; the collections cannot show a video.");
    // Nothing is asked for without a connection; either way the player hears there is no video.
    const bool shown = adverts && !adverts->NoInternet && adverts->ShowRewardedAds(kRewardedSlot);
    if (!shown && noVideoPanel) noVideoPanel->setActive(true);
}

void collectionsController::rewardAfterAdd() {
    if (ad < 0 || ad >= static_cast<int>(Collection.size())) return;
    // A count that reached the top stays there: one more video must not wrap it round to
    // a negative number that never reaches the target.
    const int before = Prefs::getInt(keys::packCount(ad), 0);
    const int count = before == std::numeric_limits<int>::max() ? before : before + 1;
    Prefs::setInt(keys::packCount(ad), count);
    PackInfo& pack = Collection[static_cast<std::size_t>(ad)];
    // A video that completes for a pack already open (the last one chosen, or pack 0 before
    // any was) still counts, but the pack stays open.
    if (isUnlocked(pack)) {
        showUnlocked(pack);
        return;
    }
    if (count < pack.AdsToWatch) {
        if (pack.infoField) pack.infoField->text = statusText(count, pack.AdsToWatch);
        return;
    }
    if (ad == kWholeCollection) {
        for (int i = 0; i < kPacks && i < static_cast<int>(Collection.size()); ++i) unlock(i);
        return;
    }
    unlock(ad);
}

bool collectionsController::isUnlocked(const PackInfo& pack) {
    return !pack.PackID.empty() && Prefs::getInt(pack.PackID, keys::OwnedAbsent) != 0;
}

void collectionsController::unlock(const int i) {
    PackInfo& pack = Collection[static_cast<std::size_t>(i)];
    if (!pack.PackID.empty()) Prefs::setInt(pack.PackID, 1);
    showUnlocked(pack);
}

void collectionsController::showUnlocked(PackInfo& pack) {
    if (pack.infoField) pack.infoField->text = "Unlocked";
    if (pack.Btn) pack.Btn->interactable = false;
}

}  // namespace apex::shop
