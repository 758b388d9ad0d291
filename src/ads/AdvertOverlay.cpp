/*
 * Builds a cover with a card and a close button in awake, then copies the SDK host's advert on
 * screen into it each frame. The overlay keeps no advert state of its own: lateUpdate asks the
 * host again every time and shows or hides the cover by the answer. A press on Close goes back to
 * the host, and the cover follows in a later lateUpdate.
 */
#include "ads/AdvertOverlay.h"

#include <cmath>

#include "platform/adsdk/AdSdkHost.h"
#include "platform/ui/ui.h"

namespace apex::ads {
namespace {

GameObject& child(GameObject& parent, const char* name, const glm::vec2 anchor, const glm::vec2 position,
                  const glm::vec2 size) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

Text& label(GameObject& parent, const char* name, const glm::vec2 position, const glm::vec2 size, const int fontSize,
            const glm::vec4 colour) {
    Text& t = child(parent, name, {0.5f, 0.5f}, position, size).addComponent<Text>();
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = TextAnchor::MiddleCenter;
    // The size alone picks the weight: 52 and 72 come out bold, 22 and 24 regular.
    t.bold = fontSize >= 40;
    return t;
}

}  // namespace

void AdvertOverlay::awake() {
    // Above every screen of the game, so nothing under the advert can be pressed.
    GameObject& canvas = GameObject::create("AdvertOverlay");
    canvas.setParent(&gameObject(), false);
    canvas.addComponent<Canvas>().sortOrder = 1000;
    canvas.addComponent<RectTransform>().stretchToParent();

    GameObject& cover = GameObject::create("Cover");
    cover.setParent(&canvas, false);
    cover.addComponent<RectTransform>().stretchToParent();
    Image& shade = cover.addComponent<Image>();
    shade.sprite.shape = SpriteShape::Gradient;
    shade.sprite.name = "advertCover";
    shade.color = {0.10f, 0.12f, 0.20f, 1.0f};
    shade.sprite.gradientTo = {0.02f, 0.02f, 0.05f, 1.0f};

    GameObject& card = child(cover, "Card", {0.5f, 0.5f}, {0, 0}, {720, 360});
    Image& cardLook = card.addComponent<Image>();
    cardLook.sprite.shape = SpriteShape::Rounded;
    cardLook.sprite.name = "advertCard";
    cardLook.sprite.cornerRadius = 24.0f;
    cardLook.color = {1.0f, 1.0f, 1.0f, 0.08f};

    label(card, "Sponsor", {0, -130}, {680, 30}, 22, {0.70f, 0.72f, 0.76f, 1.0f}).text = "ADVERT";
    network_ = &label(card, "Network", {0, -70}, {680, 70}, 52, {0.97f, 0.96f, 0.93f, 1.0f});
    kind_ = &label(card, "Kind", {0, 5}, {680, 40}, 24, {0.70f, 0.72f, 0.76f, 1.0f});
    countdown_ = &label(card, "Countdown", {0, 90}, {300, 90}, 72, {0.96f, 0.62f, 0.12f, 1.0f});

    GameObject& close = child(cover, "Close", {1.0f, 0.0f}, {-24, 24}, {150, 56});
    Image& closeLook = close.addComponent<Image>();
    closeLook.sprite.shape = SpriteShape::Rounded;
    closeLook.sprite.name = "advertClose";
    closeLook.color = {0.25f, 0.27f, 0.33f, 1.0f};
    close.addComponent<Button>().onClick.addListener([this] { closePressed(); });
    Text& closeText = label(close, "Text", {0, 0}, {150, 56}, 24, {0.97f, 0.96f, 0.93f, 1.0f});
    // This replaces the fixed 150 by 56 placement label() gave, so the caption follows the
    // button's own rectangle.
    closeText.gameObject().getComponent<RectTransform>()->stretchToParent();
    closeText.text = "Close";

    // Only the cover is switched off, not the object that carries this component, so lateUpdate
    // keeps running and can switch it on again.
    cover.setActive(false);
    cover_ = cover;
}

void AdvertOverlay::lateUpdate() {
    GameObject* cover = cover_.get();
    // The handle is empty until awake has built the cover, and there is nothing to update then.
    if (!cover) return;
    const auto advert = adsdk::AdSdkHost::get().onScreen();
    cover->setActive(advert.has_value());
    if (!advert) return;
    if (network_) network_->text = advert->network;
    if (kind_)
        kind_->text = advert->kind == adsdk::AdvertKind::Rewarded ? "Watch to the end to get your reward"
                                                                   : "Your game goes on in a moment";
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
    if (countdown_) countdown_->text = std::to_string(static_cast<int>(std::ceil(advert->secondsLeft)));
}

void AdvertOverlay::closePressed() { adsdk::AdSdkHost::get().closeOnScreen(); }

}  // namespace apex::ads
