#include "content/WorldScenes.h"

#include "content/SceneFiles.h"
#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "shell/loadingPanel.h"
#include "shell/test.h"

namespace apex::content {

namespace {

struct WorldLook {
    const char* name;
    const char* mode;
    const char* greeting;  // on the cover as the world opens
};

void buildHud(const WorldLook& look) {
    GameObject& canvas = uiCanvas("Canvas");
    auto& loader = canvas.addComponent<shell::test>();
    const Handle<shell::test> scenes(loader);

    Image& bar = uiImage(canvas, "TitlePnl", {0.5f, 0}, {0, 24}, {620, 120}, colours::panel);
    bar.sprite.cornerRadius = 22.0f;
    Text& title = uiText(bar.gameObject(), "Title", look.name, {0.5f, 0}, {0, 10}, {580, 60}, 48);
    title.bold = true;
    uiText(bar.gameObject(), "Mode", look.mode, {0.5f, 0}, {0, 70}, {580, 36}, 22, TextAnchor::MiddleCenter,
           colours::muted);

    // The home button loads build position 0, the main menu; again goes through position 1,
    // the loading screen, which sends the player back to the world last chosen.
    uiIconButton(canvas, "homeBtn", "home", {0, 0}, {24, 24}, 72, [scenes] { if (scenes) scenes->Scene(); });
    uiButton(canvas, "againBtn", "PLAY AGAIN", {1, 1}, {-24, -24}, {260, 76}, [scenes] { if (scenes) scenes->Scene1(); },
             colours::accent, 28);

    GameObject& cover = uiCanvas("Cover", 5);
    cover.addComponent<shell::loadingPanel>();
    Image& banner = uiImage(cover, "Banner", {0.5f, 0.5f}, {0, 60}, {720, 110}, colours::panel);
    banner.sprite.cornerRadius = 22.0f;
    banner.raycastTarget = false;
    uiText(banner.gameObject(), "Text", look.greeting,
           {0.5f, 0.5f}, {0, 0}, {680, 90}, 26);
}

}  // namespace

// The whole jungle comes from content/scenes: the world, the quests, the player's animal and
// the quest screen.
void buildJungle(Scene&) { buildSceneFile("Jungle"); }

// The ground, the sun, the camera and the scattered props come from content/scenes.

void buildSnow(Scene&) {
    const WorldLook look{"Snow", "Free roam", "The free-roam hunt is on its way. Until then, enjoy the view."};
    buildSceneFile("Snow");
    buildHud(look);
}

}  // namespace apex::content
