// The shop group: the items on the left in three tabs, the coins and the ways out at the
// top, the price and the buy or play button under the turning animal, and the shop's dialogs.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/MainMenuSceneParts.h"
#include "platform/core/core.h"
#include "platform/render/Portraits.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/Prefs.h"
#include "game/ProgressKeys.h"
#include "shop/inappurchase.h"

namespace apex::content {

namespace {

using shop::inappurchase;
using Shop = Handle<inappurchase>;

// Which of the three lists an item belongs to. OwnedLabel uses it to pick the Prefs entry that
// tells what is worn: SetTexture for skins, SetHat for hats, Armor for armor sets.
enum class Kind { Skin, Hat, Armor };

// The line under an item tile: its price, or that the player owns or wears it.
class OwnedLabel final : public Component {
public:
    Kind kind = Kind::Skin;
    // The place in the catalogue, with unreadable entries counted. It is compared with the number
    // stored for the worn item, so a place among the available items alone would mark the wrong
    // tile.
    int index = 0;
    std::string key;  // the ownership key
    int price = 0;

    // Reads Prefs on each update, so a purchase or a change of outfit stored there shows on the
    // tile without the shop having to tell it.
    void update() override {
        Text* label = gameObject().getComponent<Text>();
        if (!label) return;
        const keys::IntKey& worn = kind == Kind::Skin ? keys::SetTexture : kind == Kind::Hat ? keys::SetHat : keys::Armor;
        // Armor set 0 counts as owned with nothing stored; other items need a 1 under their key.
        // For hat 2, a key at 1 with SetHat at 2 gives WORN, and a key at 1 with SetHat at 0 gives
        // OWNED. Without the 1 the price shows, even if SetHat is 2.
        const bool owned = (kind == Kind::Armor && index == 0) || Prefs::getInt(key, keys::OwnedAbsent) == 1;
        if (owned && Prefs::getInt(worn.name, worn.absent) == index) {
            label->text = "WORN";
            label->color = colours::good;
        } else if (owned) {
            label->text = "OWNED";
            label->color = colours::text;
        } else {
            label->text = std::to_string(price);
            label->color = colours::gold;
        }
    }
};

glm::vec2 centre() { return {0.5f, 0.5f}; }

// One constant for two uses: the offer is built with this text, and each click on the "+" puts it
// back, since a purchase that fell short may have left its own message there.
constexpr const char* kOfferBody = "Watch a short video to the end and get 1000 coins.";

std::function<void()> hide(const Handle<GameObject> o) {
    return [o] { if (o) o->setActive(false); };
}

GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// What buildList needs to draw one item of whatever kind. name becomes the button's object name,
// label is what the player reads, and key is the Prefs entry that records ownership. buildItems
// fills the first five fields by position, so a new field belongs after them.
struct Tile {
    std::string name;
    std::string label;
    std::string key;
    int price = 0;
    glm::vec4 swatch{1.0f};
    bool available = true;
    TextureRef portrait;  // a picture of the item; empty: the colour alone
};

// A catalogue entry that could not be read keeps its place as a greyed-out tile.
Tile unavailableTile(const char* kind, const std::size_t index) {
    Tile t;
    t.name = std::string(kind) + std::to_string(index) + "Unavailable";
    t.label = "Unavailable";
    t.swatch = colours::quiet;
    t.available = false;
    return t;
}

std::function<void(Texture&)> disc(const glm::vec4& colour) { return Portraits::disc(colour); }

// The tile of "nothing worn": a ring with a bar across it, drawn once.
TextureRef nothingWorn() {
    static const TextureRef sign = [] {
        auto t = Texture::solid(glm::vec4(0.0f), Portraits::kSize);
        t->name = "NothingWorn";
        t->repeat = false;
        // The sizes are shares of the half width c, so the sign scales with kSize. If c were 100,
        // the ring would lie between 48 and 62 from the middle.
        const float c = static_cast<float>(t->width) * 0.5f, outer = c * 0.62f, inner = c * 0.48f;
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Ring and bar, each with a pixel of soft edge.
                const float ring = std::min(outer - d, d - inner);
                // |dx - dy| times 0.7071 is the distance from the diagonal dx = dy, and the bar
                // reaches 0.07 of c to either side of it. The second term ends the bar one pixel
                // past the ring's inner edge, so the two join without a gap.
                const float bar = std::min(c * 0.07f - std::abs(dx - dy) * 0.7071f, inner + 1.0f - d);
                // Both values are distances in pixels, positive inside the shape, and the larger
                // one unites ring and bar. Adding 0.5 makes the soft edge: a value of 0 gives half
                // cover, 0.5 inside gives full cover and 0.5 outside gives none.
                const float cover = std::clamp(std::max(ring, bar) + 0.5f, 0.0f, 1.0f);
                t->setPixel(x, y, glm::vec4(0.62f, 0.65f, 0.72f, cover));
            }
        return TextureRef(t);
    }();
    return sign;
}

// Pictures of the shop's items on the player's own animal: each skin worn by it, each hat
// and armor set on its own, seen from the animal's front.
void addPortraits(std::vector<Tile>& skins, std::vector<Tile>& hats, std::vector<Tile>& armor, const Stage& stage) {
    const shop::playerSetting& look = stage.model.setting;
    GameObject* model = stage.model.root;
    // Without a model the tiles keep their empty portrait, and buildList falls back to the
    // coloured circles.
    if (!model) return;
    const Handle<GameObject> animal(*model);
    const Handle<SkinnedMeshRenderer> body = look.PlayerBody;
    // Stops at the shortest of the three lists, since both textures are looked up by the tile's
    // own index. That works because unreadable catalogue entries keep their place.
    for (std::size_t i = 0; i < skins.size() && i < look.P_BodyTexture.size() && i < look.P_HairTexture.size(); ++i) {
        if (!skins[i].available) continue;
        PortraitRequest r;
        r.name = "skin/" + skins[i].key;
        r.subjects = {animal};
        // Dressed in the skin for the picture only; then back to what it wore.
        auto worn = std::make_shared<std::pair<TextureRef, TextureRef>>();
        const TextureRef hair = look.P_HairTexture[i], coat = look.P_BodyTexture[i];
        // What the animal wears is noted when the picture is taken, not when it is asked for, so
        // an outfit chosen in between is the one put back. The two hooks share one pair through
        // the shared_ptr; with a copy each, `after` would have nothing to restore.
        r.before = [body, worn, hair, coat] {
            if (!body) return;
            *worn = {body->material(0) ? body->material(0)->mainTexture : nullptr, body->material(1) ? body->material(1)->mainTexture : nullptr};
            body->setMainTexture(0, hair);
            body->setMainTexture(1, coat);
        };
        r.after = [body, worn] {
            if (!body) return;
            body->setMainTexture(0, worn->first);
            body->setMainTexture(1, worn->second);
        };
        skins[i].portrait = Portraits::current().picture(std::move(r), disc(skins[i].swatch));
    }
    for (std::size_t i = 0; i < hats.size() && i < look.Hats.size(); ++i) {
        if (!hats[i].available || !look.Hats[i]) continue;
        // A hat without children has nothing to draw, so it gets the sign and no picture is asked
        // for. Armor sets without parts are treated the same way below.
        if (look.Hats[i]->children().empty()) {
            hats[i].portrait = nothingWorn();
            continue;
        }
        PortraitRequest r;
        r.name = "hat/" + hats[i].key;
        r.subjects = {look.Hats[i]};
        r.facing = animal;
        hats[i].portrait = Portraits::current().picture(std::move(r), disc(hats[i].swatch));
    }
    for (std::size_t i = 0; i < armor.size() && i < stage.model.armor.size(); ++i) {
        if (!armor[i].available) continue;
        if (stage.model.armor[i].armoreParts.empty()) {
            armor[i].portrait = nothingWorn();
            continue;
        }
        PortraitRequest r;
        r.name = "armor/" + armor[i].key;
        r.subjects = stage.model.armor[i].armoreParts;
        r.facing = animal;
        armor[i].portrait = Portraits::current().picture(std::move(r), disc(armor[i].swatch));
    }
}

// A grid of item tiles, three to a row.
GameObject& buildList(GameObject& parent, const std::string& name, const std::vector<Tile>& tiles, const Kind kind,
                      const std::function<void(int)>& choose) {
    GameObject& list = uiElement(parent, name, {0, 0}, {20, 96}, {480, 480});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        // Steps of 160 leave 10 between tiles 150 wide. Tile 4 lands in column 1 of row 1, at
        // {160, 160}. The list is 480 high, so three rows, or nine tiles, fit inside it.
        const float x = static_cast<float>(i % 3) * 160.0f, y = static_cast<float>(i / 3) * 160.0f;
        const int index = static_cast<int>(i);
        // Made without a caption; the button's own "Text" child is then restyled and moved under
        // the picture. Each callback keeps its own copy of `choose` and of the index, so both
        // outlast this call.
        Button& b = uiButton(list, t.name, "", {0, 0}, {x, y}, {150, 150}, [choose, index] { choose(index); },
                             colours::cardRaised, 18);
        GameObject& tile = b.gameObject();
        tile.getComponent<Image>()->sprite.cornerRadius = 16.0f;
        if (GameObject* caption = tile.findChild("Text")) {
            Text& label = *caption->getComponent<Text>();
            label.text = t.label;
            label.fontSize = 19;
            label.bold = false;
            label.wrap = false;
            label.ellipsis = true;
            caption->getComponent<RectTransform>()->place({0.5f, 0}, {0, 80}, {140, 30});
        }
        // An 84 wide picture, tinted white to keep its colours, or a 64 wide circle in the item's
        // colour when there is none. The choice is made once, here, so a portrait set on the Tile
        // later would not show.
        Image& swatch = t.portrait ? uiImage(tile, "Swatch", {0.5f, 0}, {0, 2}, {84, 84}, glm::vec4(1.0f), SpriteShape::Picture)
                                   : uiImage(tile, "Swatch", {0.5f, 0}, {0, 12}, {64, 64}, t.swatch, SpriteShape::Circle);
        if (t.portrait) swatch.sprite.texture = t.portrait;
        swatch.raycastTarget = false;
        // A greyed-out tile can't be pressed and has no price or ownership to show, so it stops
        // before the price line.
        if (!t.available) {
            b.interactable = false;
            continue;
        }
        Text& price = uiText(tile, "Price", std::to_string(t.price), {0.5f, 0}, {0, 110}, {140, 28}, 18,
                             TextAnchor::MiddleCenter, colours::gold);
        price.bold = true;
        // Sits on the price's own object, because OwnedLabel looks for the Text beside it. From
        // its first update on it overwrites the text and colour given above.
        auto& owned = price.gameObject().addComponent<OwnedLabel>();
        owned.kind = kind;
        owned.index = index;
        owned.key = t.key;
        owned.price = t.price;
    }
    return list;
}

// Works in three steps: catalogue entries become tiles, the tiles get portraits, and the tiles
// become lists. The index stays the same throughout, so one number names the catalogue entry, the
// texture, hat or armor set on the model, and the argument the shop's methods receive.
void buildItems(GameObject& canvas, inappurchase& s, const shop::ShopCatalogue& catalogue, Text& itemName,
                const Stage& stage) {
    Image& back = uiImage(canvas, "ItemsPanel", {0, 0}, {24, 104}, {520, 592}, colours::card);
    back.sprite.cornerRadius = 22.0f;
    GameObject& panel = back.gameObject();
    const Shop shopHandle(s);
    const Handle<Text> named(itemName);

    std::vector<Tile> skins, hats, armor;
    for (std::size_t i = 0; i < catalogue.skins.size(); ++i) {
        const auto& skin = catalogue.skins[i];
        skins.push_back(skin.available ? Tile{skin.name, displayName(skin.name, "Skin"), skin.name, skin.price,
                                              glm::vec4(skin.bodyColour, 1)}
                                       : unavailableTile("Skin", i));
    }
    for (std::size_t i = 0; i < catalogue.hats.size(); ++i) {
        const auto& hat = catalogue.hats[i];
        hats.push_back(hat.available ? Tile{hat.name, hat.shape == "none" ? "No hat" : displayName(hat.name, "Hat"),
                                            hat.name, hat.price, glm::vec4(hat.colour, 1)}
                                     : unavailableTile("Hat", i));
    }
    for (std::size_t i = 0; i < catalogue.armor.size(); ++i) {
        const auto& set = catalogue.armor[i];
        // Skins and hats use their catalogue name as the ownership key, but an armor set's key is
        // made from its index. Moving a set in the catalogue therefore moves what a player owns to
        // another set.
        armor.push_back(set.available ? Tile{"Armor" + std::to_string(i) + "Tile", set.name,
                                             keys::armorOwned(static_cast<int>(i)), set.price, glm::vec4(set.colour, 1)}
                                      : unavailableTile("Armor", i));
    }
    // Has to come before the buildList calls, which read each portrait as they make the tile.
    addPortraits(skins, hats, armor, stage);
    const Handle<GameObject> coinIcon(itemName.gameObject().parent() ? itemName.gameObject().parent()->findChild("Coin")
                                                                     : nullptr);
    // Makes the click function for one list. The shop's method runs first; then the price panel
    // gets the item's label, and its coin comes back after a tab change hid it. The labels are
    // copied in, because the tile vectors are gone by the time anyone clicks.
    auto chooser = [shopHandle, named, coinIcon](void (inappurchase::*handler)(int), std::vector<std::string> labels) {
        return [shopHandle, named, coinIcon, handler, labels](const int i) {
            if (!shopHandle) return;
            (shopHandle.get()->*handler)(i);
            if (named && static_cast<std::size_t>(i) < labels.size()) named->text = labels[static_cast<std::size_t>(i)];
            if (coinIcon) coinIcon->setActive(true);
        };
    };
    auto labelsOf = [](const std::vector<Tile>& tiles) {
        std::vector<std::string> out;
        for (const Tile& t : tiles) out.push_back(t.label);
        return out;
    };
    GameObject& skinList = buildList(panel, "SkinsList", skins, Kind::Skin, chooser(&inappurchase::ChooseTexture, labelsOf(skins)));
    GameObject& hatList = hidden(buildList(panel, "HatsList", hats, Kind::Hat, chooser(&inappurchase::ChooseHat, labelsOf(hats))));
    GameObject& armorList = hidden(buildList(panel, "ArmorList", armor, Kind::Armor, chooser(&inappurchase::SetArmor, labelsOf(armor))));

    // Tabs only change which list shows; picking an item is what changes the animal.
    const char* tabNames[3] = {"SkinsTab", "HatsTab", "ArmorTab"};
    const char* tabLabels[3] = {"SKINS", "HATS", "ARMOR"};
    const Handle<GameObject> lists[3] = {skinList, hatList, armorList};
    std::vector<Handle<Image>> tabLooks;
    std::vector<Button*> tabs;
    for (int i = 0; i < 3; ++i) {
        Button& tab = uiButton(panel, tabNames[i], tabLabels[i], {0, 0}, {20 + 164.0f * i, 20}, {152, 58}, {},
                               i == 0 ? colours::accent : colours::quiet, 24);
        tabLooks.push_back(tab.gameObject().getComponent<Image>());
        tabs.push_back(&tab);
    }
    // A tab change leaves nothing picked: the price panel asks for a pick instead of showing
    // the price of an item from another list.
    const char* prompts[3] = {"Pick a skin", "Pick a hat", "Pick an armor set"};
    // A second loop, because each callback copies tabLooks as it stands. Wired in the first loop,
    // the SKINS tab would hold one image instead of three and read past the end when clicked.
    for (int i = 0; i < 3; ++i)
        tabs[static_cast<std::size_t>(i)]->onClick.addListener([i, lists, tabLooks, shopHandle, named, coinIcon,
                                                                 prompt = std::string(prompts[i])] {
            if (lists[i] && lists[i]->activeSelf()) return;  // the tab already open
            for (int j = 0; j < 3; ++j) {
                if (lists[j]) lists[j]->setActive(j == i);
                if (tabLooks[static_cast<std::size_t>(j)]) tabLooks[static_cast<std::size_t>(j)]->color = j == i ? colours::accent : colours::quiet;
            }
            if (shopHandle) shopHandle->clearChoice();
            if (named) named->text = prompt;
            if (coinIcon) coinIcon->setActive(false);
        });
}

void buildTopBar(GameObject& canvas, inappurchase& s) {
    GameObject& bar = uiElement(canvas, "TopBar", {0, 0}, {0, 0}, {1280, 96});
    const Shop h(s);
    auto on = [h](void (inappurchase::*handler)()) { return [h, handler] { if (h) (h.get()->*handler)(); }; };
    uiIconButton(bar, "HomeBtn", "home", {0, 0}, {24, 20}, 60, on(&inappurchase::GotoHome));
    Text& name = uiText(bar, "PlayerNameInApp", "", {0, 0}, {100, 20}, {380, 60}, 30, TextAnchor::MiddleLeft);
    name.text = Prefs::getString(keys::PlayerName.name);
    name.bold = true;
    name.wrap = false;
    name.ellipsis = true;

    uiButton(bar, "QuitBtn", "EXIT", {1, 0}, {-24, 22}, {100, 56}, on(&inappurchase::ExitWindow), colours::quiet, 20);
    Button& sound = soundToggle(bar, {1, 0}, {-140, 22}, 56);
    s.volumeBtn = sound;
    s.volImg = {uiIcon("soundOff"), uiIcon("soundOn")};
    sound.onClick.addListener(on(&inappurchase::triggerAudio));
    uiButton(bar, "MoreBtn", "MORE GAMES", {1, 0}, {-212, 22}, {170, 56}, on(&inappurchase::moregames), colours::quiet, 20);

    Image& pill = uiImage(bar, "CoinPill", {1, 0}, {-400, 20}, {260, 60}, colours::card);
    pill.sprite.cornerRadius = 30.0f;
    uiCoin(pill.gameObject(), "Coin", {0, 0.5f}, {10, 0}, 42);
    s.scoretxt = uiText(pill.gameObject(), "scoretxt", "0", {0, 0.5f}, {60, 0}, {140, 50}, 30, TextAnchor::MiddleLeft,
                        colours::gold);
    s.scoretxt->bold = true;
    // buildDialogs finds this button by the path "TopBar/CoinPill/CoinsBtn" to reset the offer's
    // text, so the three names must stay as they are.
    Button& more = uiButton(pill.gameObject(), "CoinsBtn", "+", {1, 0.5f}, {-8, 0}, {46, 46}, on(&inappurchase::getCoins),
                            colours::good, 32);
    more.gameObject().getComponent<Image>()->sprite.cornerRadius = 23.0f;
}

// The panel's left part holds the item's name and price, clear of the BUY / PLAY button on
// its right: a long name is cut with "…" inside its box.
constexpr float kPricePanelWidth = 500, kActionWidth = 190, kActionInset = 24, kGap = 14;
// 500 - 190 - 24 - 14 - 24 = 248, where the last 24 is the margin left of the name. The name runs
// from 24 to 272 and the button starts at 286, the gap of 14 further on. The price starts 50
// later, after the coin, and is 50 narrower, so it ends at 272 too.
constexpr float kNameWidth = kPricePanelWidth - kActionWidth - kActionInset - kGap - 24;

Text& buildPriceArea(GameObject& canvas, inappurchase& s, const std::string& firstItem) {
    Image& back = uiImage(canvas, "PricePanel", {1, 1}, {-24, -24}, {kPricePanelWidth, 150}, colours::card);
    back.sprite.cornerRadius = 22.0f;
    GameObject& panel = back.gameObject();
    Text& name = uiText(panel, "ItemName", firstItem, {0, 0}, {24, 16}, {kNameWidth, 44}, 26, TextAnchor::MiddleLeft);
    name.bold = true;
    name.wrap = false;
    name.ellipsis = true;
    uiCoin(panel, "Coin", {0, 0}, {24, 78}, 40);
    s.Playerprice = uiText(panel, "Playerprice", "0", {0, 0}, {74, 72}, {kNameWidth - 50, 50}, 34,
                           TextAnchor::MiddleLeft, colours::gold);
    s.Playerprice->wrap = false;
    s.Playerprice->ellipsis = true;
    s.Playerprice->bold = true;
    const Shop h(s);
    // BUY and PLAY have the same place and size, so only one of them should show at a time. The
    // shop is given both objects for that.
    Button& buy = uiButton(panel, "buyy", "BUY", {1, 0.5f}, {-kActionInset, 0}, {kActionWidth, 84},
                           [h] { if (h) h->openBuyPnl(); }, colours::accent, 36);
    s.buyy = buy.gameObject();
    Button& play = uiButton(panel, "playbtn", "PLAY", {1, 0.5f}, {-kActionInset, 0}, {kActionWidth, 84},
                            [h] { if (h) h->ChooseGame(); }, colours::good, 36);
    s.playbtn = play.gameObject();
    return name;
}

void buildDialogs(GameObject& canvas, inappurchase& s, Text& itemName) {
    const Shop h(s);
    auto on = [h](void (inappurchase::*handler)()) { return [h, handler] { if (h) (h.get()->*handler)(); }; };

    GameObject& buy = hidden(uiDialog(canvas, "BuyPnl", {660, 360}, "Buy this item?", -120));
    s.BuyPnl = buy;
    Text& ask = uiText(buy, "Question", "", centre(), {0, -30}, {560, 60}, 26, TextAnchor::MiddleCenter, colours::muted);
    uiButton(buy, "BuyBtn", "BUY", centre(), {130, 90}, {230, 70}, on(&inappurchase::openbuyy), colours::accent, 28);
    uiButton(buy, "LaterBtn", "LATER", centre(), {-130, 90}, {230, 70}, on(&inappurchase::BuyLater), colours::quiet, 28);
    // The question names the item on display and its price as the dialog opens.
    if (GameObject* buyy = s.buyy.get())
        buyy->getComponent<Button>()->onClick.addListener([h, q = Handle<Text>(ask), n = Handle<Text>(itemName)] {
            // A pick labelled "Snow Leopard" at a price of 1500 gives "Snow Leopard for 1500
            // coins". The name is taken from the price panel, so the question repeats the words
            // the player has just seen there.
            if (h && q && n) q->text = n->text + " for " + std::to_string(h->priceOnDisplay()) + " coins";
        });

    // The coin offer opens from the "+" by the balance and when a purchase falls short; its
    // title says what it gives, and the line under the coin why it opened.
    const glm::vec2 offerSize{700, 400};
    GameObject& offer = hidden(uiDialog(canvas, "watchVideoPanel", offerSize, "Get 1000 coins", -140));
    s.watchVideoPanel = offer;
    uiCoin(offer, "Coin", centre(), {0, -55}, 80);
    Text& offerBody = uiText(offer, "Body", kOfferBody, centre(), {0, 30}, {620, 60}, 24, TextAnchor::MiddleCenter,
                             colours::muted);
    if (GameObject* plus = canvas.findChild("TopBar/CoinPill/CoinsBtn"))
        plus->getComponent<Button>()->onClick.addListener([b = Handle<Text>(offerBody)] { if (b) b->text = kOfferBody; });
    if (GameObject* confirm = buy.findChild("BuyBtn"))
        confirm->getComponent<Button>()->onClick.addListener([h, o = Handle<GameObject>(offer), b = Handle<Text>(offerBody)] {
            // Depends on openbuyy, the button's own callback, having run first: an offer still
            // hidden means there is no shortfall to explain. With a price of 1500 and 900 coins
            // the text asks for 600 more.
            if (!h || !o || !b || !o->activeSelf()) return;
            b->text = "You need " + std::to_string(h->priceOnDisplay() - h->scorecount) +
                      " more coins for this. Watch a short video and get 1000.";
        });
    GameObject& noVideo = hidden(uiDialog(canvas, "NoVideoPnl", {660, 330}, "No video right now", -110));
    s.noVideoPanel = noVideo;
    uiText(noVideo, "Body", "No video could be shown. Check your internet connection or try again in a minute.",
           centre(), {0, -15}, {560, 80}, 24, TextAnchor::MiddleCenter, colours::muted);
    uiButton(noVideo, "OkBtn", "OK", centre(), {0, 95}, {220, 64}, [h, n = Handle<GameObject>(noVideo)] {
        if (h) h->ifVideoNotWatched();
        if (n) n->setActive(false);
    }, colours::accent, 28);
    uiButton(offer, "WatchBtn", "WATCH", centre(), {130, 125}, {230, 70}, on(&inappurchase::watchVideo), colours::good,
             28);
    uiButton(offer, "NoBtn", "NO THANKS", centre(), {-130, 125}, {230, 70}, on(&inappurchase::NowatchVideo),
             colours::quiet, 24);
    Button& closeOffer = uiButton(offer, "CloseBtn", "×", centre(), {offerSize.x * 0.5f - 40, -offerSize.y * 0.5f + 40},
                                  {56, 56}, [h, o = Handle<GameObject>(offer)] {
                                      if (h) h->close();
                                      if (o) o->setActive(false);
                                  }, colours::quiet, 34);
    closeOffer.gameObject().getComponent<Image>()->sprite.cornerRadius = 28.0f;

    const glm::vec2 worldSize{900, 440};
    GameObject& worlds = hidden(uiDialog(canvas, "ChooseGamePnl", worldSize, "Where to?", -160));
    s.ChooseGamePnl = worlds;
    // Both world buttons make two calls, the world first: 0 with free mode off for the jungle
    // quests, 1 with it on for the snow. World and flag belong together, so change them as a pair
    // along with the caption.
    uiButton(worlds, "JungleBtn", "JUNGLE QUESTS", centre(), {-210, -30}, {380, 110}, [h] {
        if (!h) return;
        h->chooseWorld(0);
        h->GoToFreeMode(false);
    }, colours::good, 30);
    uiButton(worlds, "SnowBtn", "SNOW FREE ROAM", centre(), {210, -30}, {380, 110}, [h] {
        if (!h) return;
        h->chooseWorld(1);
        h->GoToFreeMode(true);
    }, colours::secondary, 30);
    uiButton(worlds, "LevelsBtn", "LEVELS", centre(), {-210, 110}, {380, 70}, on(&inappurchase::GoToLevelSelection),
             colours::cardRaised, 26);
    uiButton(worlds, "ContinueBtn", "LAST WORLD", centre(), {210, 110}, {380, 70}, on(&inappurchase::play),
             colours::cardRaised, 26);
    Button& closeWorlds = uiButton(worlds, "CloseBtn", "×", centre(), {worldSize.x * 0.5f - 40, -worldSize.y * 0.5f + 40},
                                   {56, 56}, hide(worlds), colours::quiet, 34);
    closeWorlds.gameObject().getComponent<Image>()->sprite.cornerRadius = 28.0f;

    GameObject& exit = hidden(uiDialog(canvas, "ExitPnl", {620, 320}, "Leave the game?", -90));
    s.ExitPnl = exit;
    uiButton(exit, "YesBtn", "YES", centre(), {-130, 60}, {220, 70}, on(&inappurchase::Exityes), colours::bad, 28);
    uiButton(exit, "NoBtn", "NO", centre(), {130, 60}, {220, 70}, hide(exit), colours::good, 28);
}

}  // namespace

// The order matters. buildPriceArea makes the name text that buildItems writes and the buy dialog
// reads, and it sets s.buyy. buildTopBar makes the "+" button. buildDialogs adds clicks to both
// buttons, so it comes last; run earlier, it would skip them in silence. catalogue.skins must not
// be empty, as front() gives the first name shown.
GameObject& buildShopGroup(const shop::ShopCatalogue& catalogue, Stage& stage) {
    GameObject& canvas = uiCanvas("InApp");
    inappurchase& s = canvas.addComponent<inappurchase>();
    s.playerData[0] = stage.model.setting;
    s.P_Armor = stage.model.armor;
    s.PlatefomAnimator = stage.platform;
    buildTopBar(canvas, s);
    Text& itemName = buildPriceArea(canvas, s, displayName(catalogue.skins.front().name, "Skin"));
    buildItems(canvas, s, catalogue, itemName, stage);
    buildDialogs(canvas, s, itemName);
    return canvas;
}

}  // namespace apex::content
