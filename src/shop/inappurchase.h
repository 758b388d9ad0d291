#pragma once
// The customization shop: the player picks a skin, a hat or an armor set and sees it at once
// on the display model. An owned item is equipped by picking it; any other shows its price and
// a buy button. When the coins fall short, the shop offers a rewarded advert worth 1000 coins.
// The same screen holds the ways into play: world choice, level selection, play and home.
//
// What the player owns and wears lives in the save; every shop start resets the worn look to
// skin 0, hat 0 and no armor, and the player re-equips owned items by picking them.

#include <array>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"
#include "shop/ArmorSet.h"
#include "shop/playerSetting.h"

namespace apex {
class Animator;
class Button;
class Text;
}  // namespace apex

namespace apex::shop {

class inappurchase : public Component {
public:
    static constexpr int kAdvertCoins = 1000;
    static constexpr int kRewardedSlot = 3;

    std::vector<playerSetting> playerData = std::vector<playerSetting>(3);
    std::vector<ArmorSet> P_Armor = std::vector<ArmorSet>(3);
    int p = 0;  // the animal being dressed: always the first
    int textureNo = 0;
    int HatNo = 0;
    int ArmorNo = 0;
    bool Hatselected = false;
    bool ArmorSelected = false;  // both clear: skins
    int scorecount = 0;          // the coin balance as the screen shows it

    Handle<GameObject> buyy;     // shown while the item on display is not owned
    Handle<GameObject> playbtn;  // shown while it is
    Handle<GameObject> BuyPnl;
    Handle<GameObject> watchVideoPanel;
    Handle<GameObject> ExitPnl;
    Handle<GameObject> ChooseGamePnl;
    Handle<GameObject> noVideoPanel;  // "No video right now": the offered video could not be shown
    Handle<Animator> PlatefomAnimator;
    Handle<Text> scoretxt;
    Handle<Text> Playerprice;
    Handle<Button> volumeBtn;
    std::array<Sprite, 2> volImg;  // 0 sound off, 1 sound on

    void ChooseTexture(int x);
    void ChooseHat(int x);
    void SetArmor(int x);
    void openBuyPnl();
    void openbuyy();
    void BuyLater();
    void getCoins();
    void watchVideo();
    void NowatchVideo();
    void ifVideoNotWatched();
    void close();
    void ChooseGame();
    void chooseWorld(int x);
    void GoToFreeMode(bool FreeMode);
    void GoToLevelSelection();
    void play();
    void GotoHome();
    void ExitWindow();
    void Exityes();
    void triggerAudio();
    void moregames();
    // Pays for a rewarded advert watched to the end, whoever asked for it.
    void ifVideoWatched();
    // Another list of items was opened and nothing in it is picked yet: no price shows and
    // there is nothing to buy until the player picks an item.
    void clearChoice();

    // The price of the item on display and whether the player owns it.
    int priceOnDisplay() const;
    bool ownedOnDisplay() const;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    playerSetting* catalogue();
    const playerSetting* catalogue() const;
    Routine swapSkin(int x);
    void putSkinOn(int x);
    void showArmor(int set, bool on);
    void showHat(int hat, bool on);
    void showOwnership();
    void buy();

    // The skin last picked. The display swaps 0.4 s later, in step with the turning
    // platform; a purchase in between is for the skin the player picked, not the old one.
    int chosenTexture_ = 0;
    bool nothingChosen_ = false;
};

}  // namespace apex::shop
