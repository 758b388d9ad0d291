#pragma once
// The collections screen: four packs, each unlocked by watching rewarded adverts to the end.
// Every completed advert counts for the pack the player last asked for; the last pack is the
// whole collection and unlocks all four. Counts are kept in the save ("Pack0".."Pack3") and
// never reset, so a pack half watched stays half watched across launches.

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "shop/PackInfo.h"

namespace apex::shop {

class collectionsController : public Component {
public:
    static constexpr int kPacks = 4;
    static constexpr int kWholeCollection = 3;
    static constexpr int kRewardedSlot = 3;

    std::vector<PackInfo> Collection = std::vector<PackInfo>(kPacks);
    int ad = 0;  // the pack the last advert was asked for
    Handle<GameObject> noVideoPanel;  // "No video right now": the asked-for video could not be shown

    void watchAnAd(int x);
    // Counts one completed advert for pack `ad`.
    void rewardAfterAdd();

    // "View 2 / 5 Ads to Unlock."
    static std::string statusText(int count, int target);

    void describe(FieldList& fields) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    static bool isUnlocked(const PackInfo& pack);
    static void showUnlocked(PackInfo& pack);
    void unlock(int pack);
};

}  // namespace apex::shop
