/*
 * Runs a shop screen where skins, hats and armor are tried on a model, bought with coins and saved
 * as the worn look. Picking an item puts it on display, records its kind and index, and shows
 * either the buy or the play button. The purchase step works from that recorded state through
 * priceOnDisplay and ownedOnDisplay, then either debits the wallet or offers an advert for coins.
 * Ownership lives in Prefs and the balance in Wallet; scorecount is a local mirror refreshed on
 * each update.
 */
#include "shop/inappurchase.h"

#include <string>

#include "ads/AdsSequence.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/ProgressKeys.h"
#include "shop/SoundToggle.h"

namespace apex::shop {

void inappurchase::describe(FieldList& fields) {
    fields.add("p", p);
    fields.add("textureNo", textureNo);
    fields.add("HatNo", HatNo);
    fields.add("ArmorNo", ArmorNo);
    fields.add("Hatselected", Hatselected);
    fields.add("ArmorSelected", ArmorSelected);
    fields.add("scorecount", scorecount);
    fields.add("buyy", buyy);
    fields.add("playbtn", playbtn);
    fields.add("BuyPnl", BuyPnl);
    fields.add("watchVideoPanel", watchVideoPanel);
    fields.add("ExitPnl", ExitPnl);
    fields.add("ChooseGamePnl", ChooseGamePnl);
    fields.add("PlatefomAnimator", PlatefomAnimator);
    fields.add("scoretxt", scoretxt);
    fields.add("Playerprice", Playerprice);
    fields.add("volumeBtn", volumeBtn);
}

namespace {

void show(const Handle<GameObject>& o, const bool on) {
    if (o) o->setActive(on);
}

template <class T>
bool inside(const std::vector<T>& list, const int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

// Only a stored value of exactly 1 counts as owned. An empty key, which the two helpers below
// return for a missing item, is never owned.
bool owns(const std::string& key) { return !key.empty() && Prefs::getInt(key, keys::OwnedAbsent) == 1; }

std::string textureKey(const std::vector<TextureRef>& textures, const int i) {
    return inside(textures, i) && textures[static_cast<std::size_t>(i)] ? textures[static_cast<std::size_t>(i)]->name
                                                                         : std::string();
}

std::string hatKey(const std::vector<Handle<GameObject>>& hats, const int i) {
    return inside(hats, i) && hats[static_cast<std::size_t>(i)] ? hats[static_cast<std::size_t>(i)]->name()
                                                                : std::string();
}

int priceAt(const std::vector<int>& prices, const int i) {
    return inside(prices, i) ? prices[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

// Null when p is outside playerData, so callers test the result. The pointer leads into the vector
// and must not be kept across a change of its size.
playerSetting* inappurchase::catalogue() { return inside(playerData, p) ? &playerData[static_cast<std::size_t>(p)] : nullptr; }

const playerSetting* inappurchase::catalogue() const {
    return inside(playerData, p) ? &playerData[static_cast<std::size_t>(p)] : nullptr;
}

// The subscription lasts only while the component is enabled, and onDisable must undo it, since
// the callback holds this object. Coins for a finished advert arrive through it.
void inappurchase::onEnable() {
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] { ifVideoWatched(); });
}

void inappurchase::onDisable() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }

void inappurchase::start() {
    show(playbtn, true);
    show(buyy, false);
    textureNo = 0;
    HatNo = 0;
    // Set before anything is dressed, because catalogue() picks the animal by p.
    p = 0;
    chosenTexture_ = 0;
    // Only the worn choices go back to 0. The ownership keys are left alone, so bought items stay
    // bought.
    Prefs::setInt(keys::SetHat.name, 0);
    Prefs::setInt(keys::SetTexture.name, 0);
    Prefs::setInt(keys::Armor.name, 0);
    scorecount = Wallet::balance(keys::Coins);
    if (scoretxt) scoretxt->text = std::to_string(scorecount);
    putSkinOn(0);
    showHat(0, true);
    // The starting hat and skin are always owned.
    if (const playerSetting* c = catalogue()) {
        // Writing 1 again on later visits changes nothing. Armor needs no such key, because set 0
        // is accepted by its index.
        if (const std::string hat = hatKey(c->Hats, 0); !hat.empty()) Prefs::setInt(hat, 1);
        if (const std::string skin = textureKey(c->P_BodyTexture, 0); !skin.empty()) Prefs::setInt(skin, 1);
    }
}

void inappurchase::update() {
    // The device's back key opens the exit dialog and closes it again.
    if (Input::getKeyUp("Escape")) show(ExitPnl, !(ExitPnl && ExitPnl->activeSelf()));
    // Read again on each update so that coins gained or spent elsewhere show up, and so that
    // openbuyy compares against a fresh balance.
    scorecount = Wallet::balance(keys::Coins);
    if (scoretxt) scoretxt->text = std::to_string(scorecount);
}

// Material 0 is the hair and 1 the body. Each list is checked on its own, so an index that only
// one of them has still changes that one.
void inappurchase::putSkinOn(const int x) {
    playerSetting* c = catalogue();
    if (!c || !c->PlayerBody) return;
    if (inside(c->P_HairTexture, x)) c->PlayerBody->setMainTexture(0, c->P_HairTexture[static_cast<std::size_t>(x)]);
    if (inside(c->P_BodyTexture, x)) c->PlayerBody->setMainTexture(1, c->P_BodyTexture[static_cast<std::size_t>(x)]);
}

void inappurchase::showArmor(const int set, const bool on) {
    if (!inside(P_Armor, set)) return;
    for (const Handle<GameObject>& part : P_Armor[static_cast<std::size_t>(set)].armoreParts) show(part, on);
}

void inappurchase::showHat(const int hat, const bool on) {
    if (const playerSetting* c = catalogue(); c && inside(c->Hats, hat)) show(c->Hats[static_cast<std::size_t>(hat)], on);
}

// Runs beside the platform's swing and changes the textures 0.4 s into it. Until then textureNo
// still holds the previous skin, which is why price, ownership and purchase go by chosenTexture_.
Routine inappurchase::swapSkin(const int x) {
    co_await wait(0.4);
    textureNo = x;
    putSkinOn(x);
    co_await wait(0.1);
}

// Takes the armor off but leaves any hat on the model: clearing Hatselected only says that the hat
// is no longer the item on offer. A slot without a body texture is ignored.
void inappurchase::ChooseTexture(const int x) {
    const playerSetting* c = catalogue();
    if (!c || !inside(c->P_BodyTexture, x) || !c->P_BodyTexture[static_cast<std::size_t>(x)]) return;
    nothingChosen_ = false;
    ArmorSelected = false;
    if (ArmorNo > 0) {
        showArmor(ArmorNo, false);
        Prefs::setInt(keys::Armor.name, 0);
        ArmorNo = 0;
    }
    Hatselected = false;
    if (PlatefomAnimator) PlatefomAnimator->play("Move");
    chosenTexture_ = x;
    startRoutine(swapSkin(x));
    if (Playerprice) Playerprice->text = std::to_string(priceAt(c->texturePrices, x));
    if (owns(textureKey(c->P_BodyTexture, x))) {
        show(buyy, false);
        show(playbtn, true);
        // Saved only for an owned skin. Trying on one that is not owned leaves the stored skin as
        // it was until the purchase writes it.
        Prefs::setInt(keys::SetTexture.name, x);
    } else {
        show(buyy, true);
        show(playbtn, false);
    }
}

// Hats and armor exclude each other, so choosing a hat removes the armor from the model and from
// the save, as SetArmor does the other way round. The skin stays on.
void inappurchase::ChooseHat(const int x) {
    const playerSetting* c = catalogue();
    if (!c || !inside(c->Hats, x) || !c->Hats[static_cast<std::size_t>(x)]) return;
    nothingChosen_ = false;
    Hatselected = true;
    ArmorSelected = false;
    if (ArmorNo > 0) {
        showArmor(ArmorNo, false);
        ArmorNo = 0;
    }
    Prefs::setInt(keys::Armor.name, 0);
    // Hide first, then show: when the same hat is picked again, the opposite order would leave it
    // switched off.
    showHat(HatNo, false);
    HatNo = x;
    showHat(x, true);
    if (Playerprice) Playerprice->text = std::to_string(priceAt(c->HatsPrices, x));
    if (owns(hatKey(c->Hats, x))) {
        show(buyy, false);
        show(playbtn, true);
        Prefs::setInt(keys::SetHat.name, x);
    } else {
        show(buyy, true);
        show(playbtn, false);
    }
}

// Unavailable sets keep their index but are refused here, before any state changes. The rest
// mirrors ChooseHat, with ownership looked up by set number.
void inappurchase::SetArmor(const int x) {
    if (!inside(P_Armor, x) || !P_Armor[static_cast<std::size_t>(x)].available) return;
    nothingChosen_ = false;
    Hatselected = false;
    ArmorSelected = true;
    if (HatNo > 0) {
        showHat(HatNo, false);
        HatNo = 0;
        Prefs::setInt(keys::SetHat.name, 0);
    }
    showArmor(ArmorNo, false);
    ArmorNo = x;
    showArmor(x, true);
    if (Playerprice) Playerprice->text = std::to_string(P_Armor[static_cast<std::size_t>(x)].Price);
    // Set 0 is no armor at all: nothing to buy.
    if (x == 0 || owns(keys::armorOwned(x))) {
        show(buyy, false);
        show(playbtn, true);
        Prefs::setInt(keys::Armor.name, x);
    } else {
        show(buyy, true);
        show(playbtn, false);
    }
}

// The three choosing methods leave at most one of the two flags set; with neither set, the item on
// offer is a skin.
int inappurchase::priceOnDisplay() const {
    if (Hatselected) {
        const playerSetting* c = catalogue();
        return c ? priceAt(c->HatsPrices, HatNo) : 0;
    }
    if (ArmorSelected) return inside(P_Armor, ArmorNo) ? P_Armor[static_cast<std::size_t>(ArmorNo)].Price : 0;
    const playerSetting* c = catalogue();
    return c ? priceAt(c->texturePrices, chosenTexture_) : 0;
}

bool inappurchase::ownedOnDisplay() const {
    if (nothingChosen_) return true;  // nothing on offer: the play button stays
    const playerSetting* c = catalogue();
    if (Hatselected) return c && owns(hatKey(c->Hats, HatNo));
    // Set 0 has no ownership key, so it has to be let through by its index.
    if (ArmorSelected) return ArmorNo == 0 || owns(keys::armorOwned(ArmorNo));
    return c && owns(textureKey(c->P_BodyTexture, chosenTexture_));
}

// Buttons that leave a dialog put the buy and play buttons back as the item on display
// deserves: a buy button on an owned item would sell it a second time.
void inappurchase::showOwnership() {
    const bool owned = ownedOnDisplay();
    show(buyy, !owned);
    show(playbtn, owned);
}

void inappurchase::openBuyPnl() { show(BuyPnl, true); }

// Ownership is tested before the price, so an owned item is never charged. Having exactly the
// price is enough: 100 coins buy an item costing 100, while 99 lead to the advert offer.
void inappurchase::openbuyy() {
    if (ownedOnDisplay()) {
        // Already bought (the player picked an owned item behind the dialog): nothing to charge.
        show(BuyPnl, false);
        showOwnership();
        return;
    }
    if (scorecount >= priceOnDisplay()) {
        buy();
        return;
    }
    show(watchVideoPanel, true);
    show(BuyPnl, false);
}

// The item, the debit and the look it puts on are one write: a game that dies mid-purchase
// leaves either all three or none of them in the save.
void inappurchase::buy() {
    // Expects openbuyy to have checked ownership and balance already; neither is tested again
    // here.
    show(playbtn, true);
    show(buyy, false);
    show(BuyPnl, false);
    const int price = priceOnDisplay();
    playerSetting* c = catalogue();
    if (Hatselected) {
        if (!c) return;
        const std::string hat = hatKey(c->Hats, HatNo);
        // The mirror is reduced by hand so that the label below is right at once. With 250 coins
        // and a price of 100 it shows 150, while the wallet receives -100 as its own change.
        scorecount -= price;
        Wallet::addWithKeys(keys::Coins, -price, {{hat, 1}, {keys::SetHat.name, HatNo}}, "bought hat " + hat);
    } else if (ArmorSelected) {
        scorecount -= price;
        Wallet::addWithKeys(keys::Coins, -price, {{keys::armorOwned(ArmorNo), 1}, {keys::Armor.name, ArmorNo}},
                            "bought armor set " + std::to_string(ArmorNo));
    } else {
        if (!c) return;
        const std::string skin = textureKey(c->P_BodyTexture, chosenTexture_);
        scorecount -= price;
        Wallet::addWithKeys(keys::Coins, -price, {{skin, 1}, {keys::SetTexture.name, chosenTexture_}},
                            "bought skin " + skin);
    }
    if (scoretxt) scoretxt->text = std::to_string(scorecount);
}

void inappurchase::BuyLater() {
    show(BuyPnl, false);
    showOwnership();
}

void inappurchase::getCoins() { show(watchVideoPanel, true); }

// Only asks for the advert. The coins come later, when the completion event calls ifVideoWatched.
void inappurchase::watchVideo() {
    show(watchVideoPanel, false);
    ads::AdsSequence* const adverts = ads::AdsSequence::instance;
    if (!adverts) logDebug("No advert service is running; the coin offer cannot show a video.");
    // Without a connection nothing is asked for; when no network has a video the player
    // hears of it too, rather than the offer just closing.
    const bool shown = adverts && !adverts->NoInternet && adverts->ShowRewardedAds(kRewardedSlot);
    if (!shown) show(noVideoPanel, true);
}

void inappurchase::NowatchVideo() {
    show(watchVideoPanel, false);
    showOwnership();
}

void inappurchase::ifVideoNotWatched() { showOwnership(); }

void inappurchase::close() { showOwnership(); }

// Pays the coins into both the wallet and the mirror but buys nothing: the player has to press buy
// again for the item on display.
void inappurchase::ifVideoWatched() {
    showOwnership();
    show(watchVideoPanel, false);
    scorecount += kAdvertCoins;
    Wallet::add(keys::Coins, kAdvertCoins, "rewarded advert in the shop");
    if (scoretxt) scoretxt->text = std::to_string(scorecount);
}

// Takes the offer away without undressing the model. With nothingChosen_ set, ownedOnDisplay
// answers true, so the play button returns; the next accepted choice clears the flag.
void inappurchase::clearChoice() {
    nothingChosen_ = true;
    if (Playerprice) Playerprice->text.clear();
    showOwnership();
}

void inappurchase::ChooseGame() { show(ChooseGamePnl, true); }

void inappurchase::chooseWorld(const int x) {
    if (x != 0 && x != 1) return;  // the jungle (0) and the snow (1) are the only worlds
    Prefs::setInt(keys::World.name, x);
    loadScene("Loading");
}

void inappurchase::GoToFreeMode(const bool FreeMode) {
    Prefs::setInt(keys::FreeMode.name, FreeMode ? 1 : 0);
    loadScene("Loading");
}

void inappurchase::GoToLevelSelection() { loadScene("LevelSelection"); }

// Saves nothing itself: the look was stored when an owned item was picked or a purchase went
// through, so an item merely tried on is not recorded as worn.
void inappurchase::play() { loadScene("Loading"); }

void inappurchase::GotoHome() { loadScene("MainMenu"); }

void inappurchase::ExitWindow() { show(ExitPnl, true); }

void inappurchase::Exityes() { Application::quit(); }

void inappurchase::triggerAudio() { toggleSound(volumeBtn, volImg); }

void inappurchase::moregames() { Application::openUrl(Settings::getString("links.developer_page")); }

}  // namespace apex::shop
