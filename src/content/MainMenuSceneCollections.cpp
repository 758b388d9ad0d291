// The collections screen: four packs side by side, each with what it opens, how many
// videos are still to watch and a button that asks for one.

#include <string>

#include "content/MainMenuSceneParts.h"
#include "platform/core/core.h"
#include "game/ProgressKeys.h"
#include "shop/collectionsController.h"

namespace apex::content {

namespace {

// One row of the table behind the screen. buildCollections turns each row into a card, which shows
// the title, the text and the colour, and fills the PackInfo at the same index with the id and the
// number of videos. That index is also what the card's button sends to watchAnAd, so moving a row
// changes which pack a number stands for.
struct PackLook {
    const char* title;
    const char* opens;
    const char* id;  // the key its unlock writes: the city lock, a skin's and a hat's ownership key
    int adverts;
    glm::vec4 colour;
};

// Pack 3 is the whole collection: finishing it opens the three others too.
const PackLook kPacks[shop::collectionsController::kPacks] = {
    {"City pack", "Opens the city levels", keys::Unlock.name, 3, {0.25f, 0.45f, 0.85f, 1}},
    {"Ghost skin", "A pale blue coat with spots", "SkinGhost", 4, {0.55f, 0.70f, 0.95f, 1}},
    {"Wizard hat", "A tall purple hat", "HatWizard", 2, {0.50f, 0.22f, 0.65f, 1}},
    {"Everything", "All three packs at once", keys::CollectionAll.name, 6, {0.96f, 0.62f, 0.12f, 1}},
};

}  // namespace

// The screen comes back switched on; buildDialogs hides it. The controller sits on the screen
// itself, and the buttons reach it through a handle they test first.
GameObject& buildCollections(GameObject& menuCanvas, const Handle<GameObject> back) {
    const glm::vec2 size{1160, 560};
    GameObject& screen = uiDialog(menuCanvas, "Collections", size, "Collections", -225);
    uiText(screen, "Subtitle", "Watch videos to the end to unlock packs. Every video counts for the pack you chose last.",
           {0.5f, 0.5f}, {0, -175}, {1000, 36}, 21, TextAnchor::MiddleCenter, colours::muted);
    auto& controller = screen.addComponent<shop::collectionsController>();
    const Handle<shop::collectionsController> c(controller);

    for (int i = 0; i < shop::collectionsController::kPacks; ++i) {
        const PackLook& look = kPacks[i];
        // Centres the four cards: x runs -405, -135, 135, 405. With cards 250 wide that leaves 20
        // between them and 50 at each side of the 1160 wide dialog.
        const float x = (static_cast<float>(i) - 1.5f) * 270.0f;
        Image& card = uiImage(screen, "Pack" + std::to_string(i), {0.5f, 0.5f}, {x, 55}, {250, 330}, colours::cardRaised);
        card.sprite.cornerRadius = 18.0f;
        GameObject& o = card.gameObject();
        Image& badge = uiImage(o, "Badge", {0.5f, 0}, {0, 18}, {70, 70}, look.colour, SpriteShape::Circle);
        badge.raycastTarget = false;
        Text& title = uiText(o, "Name", look.title, {0.5f, 0}, {0, 96}, {230, 36}, 26);
        title.bold = true;
        uiText(o, "Opens", look.opens, {0.5f, 0}, {0, 134}, {220, 56}, 19, TextAnchor::MiddleCenter, colours::muted);
        // Starts empty and is handed to the controller below as the pack's infoField. No count is
        // written here.
        Text& info = uiText(o, "infoField", "", {0.5f, 0}, {0, 196}, {230, 50}, 20, TextAnchor::MiddleCenter, colours::gold);
        Button& watch = uiButton(o, "Btn", "WATCH", {0.5f, 1}, {0, -18}, {200, 62}, [c, i] { if (c) c->watchAnAd(i); },
                                 colours::accent, 26);
        shop::PackInfo& pack = controller.Collection[static_cast<std::size_t>(i)];
        pack.PackID = look.id;
        pack.AdsToWatch = look.adverts;
        pack.infoField = info;
        pack.Btn = watch;
    }

    const Handle<GameObject> self(screen);
    // The corner spot follows from the size: 580 - 40 = 540 across and -280 + 40 = -240 up, so the
    // 56 wide button ends 12 short of both edges.
    Button& closeBtn = uiButton(screen, "CloseBtn", "×", {0.5f, 0.5f}, {size.x * 0.5f - 40, -size.y * 0.5f + 40},
                                {56, 56}, [self, back] {
                                    if (self) self->setActive(false);
                                    if (back) back->setActive(true);
                                }, colours::quiet, 34);
    closeBtn.gameObject().getComponent<Image>()->sprite.cornerRadius = 28.0f;

    // Last, so it lies over the packs and the close button.
    GameObject& noVideo = uiDialog(screen, "NoVideoPnl", {660, 330}, "No video right now", -110);
    uiText(noVideo, "Body", "No video could be shown. Check your internet connection or try again in a minute.",
           {0.5f, 0.5f}, {0, -15}, {560, 80}, 24, TextAnchor::MiddleCenter, colours::muted);
    uiButton(noVideo, "OkBtn", "OK", {0.5f, 0.5f}, {0, 95}, {220, 64},
             [n = Handle<GameObject>(noVideo)] { if (n) n->setActive(false); }, colours::accent, 28);
    // The OK button above can only hide this panel; showing it is left to the holder of
    // noVideoPanel.
    noVideo.setActive(false);
    controller.noVideoPanel = noVideo;
    return screen;
}

}  // namespace apex::content
