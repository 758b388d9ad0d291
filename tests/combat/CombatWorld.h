#pragma once
// A small world for fights: a real engine with a loaded "Jungle" scene, a save in memory,
// and builders for characters, the quest controller, the predator-action component with
// its pop-up template, and the status canvas.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/StatusC.h"
#include "missions/QuestManager.h"
#include "platform/core/core.h"
#include "platform/kit/PopupText.h"
#include "platform/render/FloatingText.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "player/GamePlay.h"
#include "player/HealthBarCanvasC.h"

namespace apex::test {

class CombatWorld : public GameWorldTest {
protected:
    void SetUp() override {
        openWorld(5);
        engine->registerScene("Jungle", [](Scene&) {});
        engine->loadSceneNow("Jungle");
    }

    void frames(const int n = 1) { engine->runFrames(n); }

    // A character with full health; it starts on the next frame.
    combat::StatusC& character(const std::string& name, const char* tag = "Untagged", const int maxHealth = 100) {
        GameObject& o = GameObject::create(name);
        o.setTag(tag);
        auto& status = o.addComponent<combat::StatusC>();
        status.maxHealth = maxHealth;
        status.health = maxHealth;
        return status;
    }

    missions::QuestManager& questController(const int currentQuest = 0, const bool freeRoam = false) {
        GameObject& o = GameObject::create("QuestManager");
        auto& quest = o.addComponent<missions::QuestManager>();
        quest.currentQuest = currentQuest;
        quest.isFreeModeActive = freeRoam;
        GameObject& pause = GameObject::create("pauseBtn");
        quest.pauseBtn = pause.addComponent<Button>();
        return quest;
    }

    // The player's predator with its pop-up template on the predator actions.
    combat::StatusC& playerAnimal(missions::QuestManager* quest = nullptr) {
        combat::StatusC& status = character("Wolf", "Player", 100);
        GameObject& templateObject = GameObject::create("PopUp");
        templateObject.addComponent<PopupText>();
        templateObject.setActive(false);
        status.gameObject().addComponent<player::GamePlay>().PopUpsPrefab = templateObject;
        if (quest) quest->Player.push_back(status.gameObject());
        return status;
    }

    // The texts of every pop-up shown so far, oldest first, as the pop-ups log them.
    static std::vector<std::string> popups() {
        std::vector<std::string> out;
        const std::string mark = "Pop-up \"";
        for (const std::string& line : Log::lines())
            if (const auto at = line.find(mark); at != std::string::npos) {
                const auto from = at + mark.size();
                out.push_back(line.substr(from, line.find('"', from) - from));
            }
        return out;
    }

};

}  // namespace apex::test
