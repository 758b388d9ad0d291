#include "content/MainMenuScene.h"

#include <cctype>

#include "ads/AdvertOverlay.h"
#include "ads/ads.h"
#include "content/MainMenuSceneParts.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/core.h"
#include "shell/FirstLaunch.h"
#include "shell/LinkNotice.h"
#include "shell/MainMenu.h"
#include "shell/gameStartPoint.h"
#include "shell/privacy.h"
#include "shop/InAppPlyersData.h"
#include "shop/ShopCatalogue.h"

namespace apex::content {

namespace {

// Shows the speaker that matches the sound as the screen opens: the other group may have
// switched the sound while this one was hidden.
class SoundIcon final : public Component {
public:
    void onEnable() override {
        if (Image* image = gameObject().getComponent<Image>())
            image->sprite = uiIcon(AudioListener::volume() > 0.0f ? "soundOn" : "soundOff");
    }
};

void buildAdverts() {
    // The ad manager outlives this scene; a second one made by coming home removes itself.
    GameObject& adverts = GameObject::create("AdsManager");
    adverts.addComponent<ads::AdsSequence>();
    adverts.addComponent<ads::Reader>();
    adverts.addComponent<ads::LoadRewarded>();
    adverts.addComponent<ads::AdvertOverlay>();
}

void buildConsent() {
    GameObject& canvas = uiCanvas("Privacy", 20);
    auto& consent = canvas.addComponent<shell::privacy>();
    GameObject& panel = uiDialog(canvas, "priv_Policy", {760, 430}, "Your privacy", -160);
    consent.priv_Policy = panel;
    uiText(panel, "Body",
           "Apex keeps your progress on this device and shows adverts, which may use data about this device. "
           "Please read our privacy policy and accept it to play.",
           {0.5f, 0.5f}, {0, -50}, {660, 120}, 24, TextAnchor::MiddleCenter, colours::muted);
    const Handle<shell::privacy> p(consent);
    uiButton(panel, "LinkBtn", "Read the privacy policy", {0.5f, 0.5f}, {0, 40}, {420, 50},
             [p] { if (p) p->link(); }, colours::secondary, 22);
    uiButton(panel, "AgreeBtn", "ACCEPT", {0.5f, 0.5f}, {130, 130}, {240, 70}, [p] { if (p) p->Agree(); },
             colours::good, 28);
    uiButton(panel, "ExitBtn", "QUIT", {0.5f, 0.5f}, {-130, 130}, {240, 70}, [p] { if (p) p->Exit(); }, colours::quiet,
             28);
    auto& firstLaunch = GameObject::create("FirstLaunch").addComponent<shell::FirstLaunch>();
    firstLaunch.consentPanel = panel;
}

// A save that could not be read was kept aside at start: the player hears about it once.
void buildSaveNotice() {
    const std::string notice = Settings::getString("store.notice");
    if (notice.empty()) return;
    GameObject& canvas = uiCanvas("Notice", 30);
    GameObject& panel = uiDialog(canvas, "NoticePnl", {820, 380}, "About your save", -130);
    uiText(panel, "Body", notice, {0.5f, 0.5f}, {0, -20}, {740, 170}, 22, TextAnchor::MiddleCenter, colours::muted);
    const Handle<GameObject> shown(panel);
    uiButton(panel, "OkBtn", "OK", {0.5f, 0.5f}, {0, 120}, {220, 64}, [shown] { if (shown) shown->setActive(false); },
             colours::accent, 28);
}

// A page that could not be opened (no browser on this device) is told in a line near the
// bottom of the screen, over every screen of the menu; it stops no press.
void buildLinkNotice() {
    GameObject& canvas = uiCanvas("LinkNotice", 40);
    auto& notice = canvas.addComponent<shell::LinkNotice>();
    // Along the bottom edge, below the menu's lowest buttons.
    Image& panel = uiImage(canvas, "NoticePnl", {0.5f, 1.0f}, {0, -10}, {1000, 52}, colours::panel);
    panel.sprite.cornerRadius = 18.0f;
    panel.raycastTarget = false;
    Text& line = uiText(panel.gameObject(), "Message", "", {0.5f, 0.5f}, {0, 0}, {960, 44}, 20, TextAnchor::MiddleCenter);
    line.wrap = false;
    line.ellipsis = true;
    notice.panel = panel.gameObject();
    notice.message = line;
    panel.gameObject().setActive(false);
}

}  // namespace

Button& soundToggle(GameObject& parent, const glm::vec2 anchor, const glm::vec2 position, const float size) {
    Image& back = uiImage(parent, "SoundBack", anchor, position, {size, size}, colours::quiet);
    back.sprite.cornerRadius = size * 0.5f;
    Image& icon = uiImage(back.gameObject(), "volumeBtn", {0.5f, 0.5f}, {0, 0}, {size * 0.8f, size * 0.8f},
                          colours::text, SpriteShape::Picture);
    icon.sprite = uiIcon("soundOn");
    icon.gameObject().addComponent<SoundIcon>();
    return icon.gameObject().addComponent<Button>();
}

std::string displayName(const std::string& key, const std::string& prefix) {
    const std::string bare = key.compare(0, prefix.size(), prefix) == 0 ? key.substr(prefix.size()) : key;
    std::string out;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(bare[i])) &&
            std::islower(static_cast<unsigned char>(bare[i - 1])))
            out += ' ';
        out += bare[i];
    }
    return out;
}

void buildMainMenu(Scene&) {
    buildAdverts();
    const shop::ShopCatalogue catalogue = shop::ShopCatalogue::load(shop::ShopCatalogue::defaultPath());
    Stage stage = buildStage(catalogue);
    // Every animal's catalogue in one place, for layouts that list more animals; only the
    // first animal can be dressed today.
    GameObject::create("InAppPlyersData").addComponent<shop::InAppPlyersData>().playerData[0] = stage.model.setting;

    GameObject& switcherObject = GameObject::create("gameStartPoint");
    auto& switcher = switcherObject.addComponent<shell::gameStartPoint>();
    GameObject& menu = buildMenuGroup();
    GameObject& inApp = buildShopGroup(catalogue, stage);
    switcher.MainMenu = menu;
    switcher.InApp = inApp;
    if (GameObject* name = inApp.findChild("TopBar/PlayerNameInApp"))
        menu.getComponent<shell::MainMenu>()->PlayerNameInApp = name->getComponent<Text>();
    // The scene opens on the main menu; the shop group waits hidden.
    inApp.setActive(false);

    buildConsent();
    buildSaveNotice();
    buildLinkNotice();
}

}  // namespace apex::content
