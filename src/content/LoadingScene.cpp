/*
 * Lays out the loading screen and hands its parts to the shell::loading component: the tip panel
 * and its text, the bar, and the list of tips. The tips come from a text file, one of them built
 * in for when the file gives none. The first showTips() call comes last, after the text field and
 * the tips have been set.
 */
#include "content/LoadingScene.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/ContentDir.h"
#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "shell/loading.h"

namespace apex::content {

namespace {

std::filesystem::path tipsFile() { return contentFile("loading/tips.txt"); }

// One tip a line; blank lines and lines starting with '#' are skipped.
std::vector<std::string> readTips() {
    std::vector<std::string> tips;
    std::ifstream in(tipsFile());
    // Carriage returns and spaces at the end go first, so a line of spaces counts as blank.
    // Leading spaces stay, so an indented '#' line is taken as a tip.
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line.front() != '#') tips.push_back(line);
    }
    // A missing file ends here as well: getline fails at once and the list stays empty. The caller
    // thus gets at least one tip.
    if (tips.empty()) {
        logDebug("No loading tips were found at " + tipsFile().string() + "; the loading screen shows a built-in one.");
        tips.push_back("Coins from quests buy skins, hats and armor in the shop.");
    }
    return tips;
}

}  // namespace

void buildLoading(Scene&) {
    GameObject& canvas = uiCanvas("Loading");
    Image& backdrop = canvas.addComponent<Image>();
    backdrop.sprite.name = "LoadingBackdrop";
    backdrop.sprite.shape = SpriteShape::Gradient;
    backdrop.color = {0.05f, 0.06f, 0.11f, 1.0f};
    backdrop.sprite.gradientTo = {0.17f, 0.11f, 0.22f, 1.0f};
    auto& screen = canvas.addComponent<shell::loading>();

    Text& logo = uiText(canvas, "Logo", "APEX", {0.5f, 0.5f}, {0, -170}, {700, 140}, 120, TextAnchor::MiddleCenter,
                        colours::accent);
    logo.bold = true;

    Image& card = uiImage(canvas, "tipsPnl", {0.5f, 0.5f}, {0, 40}, {820, 150}, colours::card);
    card.sprite.cornerRadius = 22.0f;
    screen.tipsPnl = card.gameObject();
    // The listener keeps a handle and checks it at each press, in case the component is gone by
    // then.
    const Handle<shell::loading> s(screen);
    // Tapping the tip shows another one.
    card.gameObject().addComponent<Button>().onClick.addListener([s] { if (s) s->showTips(); });
    Text& heading = uiText(card.gameObject(), "TipTitle", "TIP", {0.5f, 0}, {0, 14}, {760, 32}, 22,
                           TextAnchor::MiddleCenter, colours::gold);
    heading.bold = true;
    screen.tipsTextField = uiText(card.gameObject(), "tipsTextField", "", {0.5f, 0}, {0, 50}, {760, 84}, 26,
                                  TextAnchor::MiddleCenter);

    Image& barBack = uiImage(canvas, "BarBack", {0.5f, 1}, {0, -90}, {760, 30}, glm::vec4(0, 0, 0, 0.55f));
    barBack.sprite.cornerRadius = 15.0f;
    // Same place and size as BarBack, so the dark strip shows wherever the bar is not yet filled.
    Image& bar = uiImage(canvas, "LoadingBar", {0.5f, 1}, {0, -90}, {760, 30}, colours::accent);
    bar.sprite.cornerRadius = 15.0f;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.0f);
    screen.LoadingBar = bar;
    uiText(canvas, "Caption", "Loading...", {0.5f, 1}, {0, -130}, {400, 36}, 24, TextAnchor::MiddleCenter,
           colours::muted);

    screen.Tips = readTips();
    screen.showTips();
}

}  // namespace apex::content
