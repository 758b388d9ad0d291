#include "content/LevelSelectionScenes.h"

#include <string>

#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "platform/store/Prefs.h"
#include "game/ProgressKeys.h"

namespace apex::content {

namespace {

constexpr int kJungleQuests = 10;  // placeholders until the quest list arrives

GameObject& screen(const std::string& title, const std::string& subtitle) {
    GameObject& canvas = uiCanvas("Canvas");
    Image& backdrop = canvas.addComponent<Image>();
    backdrop.sprite.name = "Backdrop";
    backdrop.sprite.shape = SpriteShape::Gradient;
    backdrop.color = {0.06f, 0.08f, 0.13f, 1.0f};
    backdrop.sprite.gradientTo = {0.13f, 0.10f, 0.20f, 1.0f};
    Text& heading = uiText(canvas, "Title", title, {0.5f, 0}, {0, 30}, {900, 70}, 56);
    heading.bold = true;
    uiText(canvas, "Subtitle", subtitle, {0.5f, 0}, {0, 100}, {900, 36}, 24, TextAnchor::MiddleCenter, colours::muted);
    uiIconButton(canvas, "homeBtn", "home", {0, 0}, {24, 24}, 72, [] { loadScene("MainMenu"); });
    return canvas;
}

// Into the world through the loading screen, which reads the world from the save.
void enterWorld(const int world) {
    Prefs::setInt(keys::World.name, world);
    loadScene("Loading");
}

}  // namespace

void buildLevelSelection(Scene&) {
    GameObject& canvas = screen("Choose where to play", "Quests in the jungle, the city levels, or the open snow");
    const bool cityOpen = Prefs::getInt(keys::Unlock.name, keys::Unlock.absent) == 1;
    uiButton(canvas, "JungleBtn", "JUNGLE QUESTS", {0.5f, 0.5f}, {-400, 20}, {360, 200},
             [] { loadScene("JungleLevelSelection"); }, colours::good, 32);
    Button& city = uiButton(canvas, "CityBtn", cityOpen ? "CITY LEVELS" : "CITY LEVELS\n(locked)", {0.5f, 0.5f},
                            {0, 20}, {360, 200}, [] { loadScene("CityLevelSelection"); }, colours::secondary, 32);
    city.interactable = cityOpen;
    uiButton(canvas, "SnowBtn", "SNOW FREE ROAM", {0.5f, 0.5f}, {400, 20}, {360, 200}, [] { enterWorld(1); },
             colours::accent, 32);
    if (!cityOpen)
        uiText(canvas, "CityHint", "Unlock the City pack in Collections to open the city.", {0.5f, 0.5f}, {0, 160},
               {700, 36}, 22, TextAnchor::MiddleCenter, colours::muted);
}

void buildJungleLevelSelection(Scene&) {
    GameObject& canvas = screen("Jungle quests", "Pick a quest; the one you reached last is marked");
    const int reached = Prefs::getInt(keys::CurrentQuest.name, keys::CurrentQuest.absent);
    for (int i = 0; i < kJungleQuests; ++i) {
        const float x = (static_cast<float>(i % 5) - 2.0f) * 210.0f;
        const float y = i < 5 ? -40.0f : 160.0f;
        const glm::vec4 look = i < reached ? colours::good : i == reached ? colours::accent : colours::quiet;
        Button& quest = uiButton(canvas, "Quest" + std::to_string(i + 1), "QUEST " + std::to_string(i + 1),
                                 {0.5f, 0.5f}, {x, y}, {190, 170}, [i] {
                                     Prefs::setInt(keys::CurrentQuest.name, i);
                                     enterWorld(0);
                                 }, look, 26);
        if (i == reached)
            uiText(quest.gameObject(), "Next", "NEXT", {0.5f, 1}, {0, -16}, {150, 30}, 20, TextAnchor::MiddleCenter,
                   colours::text);
    }
}

void buildCityLevelSelection(Scene&) {
    GameObject& canvas = screen("City levels", "Roam free through the city's edges");
    const char* levels[3] = {"HARBOUR", "OLD TOWN", "ROOFTOPS"};
    for (int i = 0; i < 3; ++i)
        uiButton(canvas, "City" + std::to_string(i + 1), levels[i], {0.5f, 0.5f}, {(static_cast<float>(i) - 1.0f) * 330.0f, 40},
                 {300, 200}, [] { enterWorld(1); }, colours::secondary, 32);
}

}  // namespace apex::content
