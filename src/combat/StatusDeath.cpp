// Experience, level-up and death of a character.

#include <glm/glm.hpp>

#include "combat/KillRule.h"
#include "combat/StatusC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PopupText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "player/GamePlay.h"
#include "player/HealthBarCanvasC.h"
#include "world/AIsetC.h"
#include "world/PatrollingAiC.h"
#include "world/SpawnSystem.h"

namespace apex::combat {

namespace {

const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

// Does nothing without a manager or its pop-up prefab, so callers need no test of their own.
void StatusC::showPopup(const std::string& text) const {
    if (!manager || !manager->PopUpsPrefab) return;
    PopupText::spawn(manager->PopUpsPrefab.get(), gameObject().transform().position(), text, kGreen);
}

// The surplus is passed on rather than lost: 90 of 100 plus a gain of 25 makes 115, and LevelUp
// gets 15.
void StatusC::gainEXP(const int gain) {
    exp += gain;
    if (auto* canvas = gameObject().getComponent<player::HealthBarCanvasC>()) canvas->UpdateExp();
    showPopup(std::to_string(gain));
    // One gain raises one level at most: the surplus waits in `exp` for the next gain.
    if (exp >= maxExp) startRoutine(LevelUp(exp - maxExp));
}

// All numbers change before the first wait, so a routine stopped during the pop-ups still leaves a
// complete level-up.
Routine StatusC::LevelUp(const int remainingEXP) {
    level += 1;
    // Uses the level already raised: from level 1 with maxExp 100, a roll of 35 adds 35 * 2 and
    // gives 170.
    maxExp += Random::range(30, 45) * level;
    maxHealth += kLevelUpHealth;
    maxMana += kLevelUpMana;
    exp = remainingEXP;
    // The stored character is the free-roam one; a quest run, or the free-roam tutorial
    // before the character was loaded, starts from the scene's animal and must not
    // overwrite it.
    if (Quest && Quest->isFreeModeActive && Quest->freeRoamLoaded()) {
        // HP and MP store the maximums, not the current health and mana.
        Prefs::setInt(keys::Level.name, level);
        Prefs::setInt(keys::HP.name, maxHealth);
        Prefs::setInt(keys::MP.name, maxMana);
        Prefs::setInt(keys::Exp.name, exp);
        Prefs::setInt(keys::MaxExp.name, maxExp);
    }
    // The refill follows the raise, so it fills to the new maximums.
    health = maxHealth;
    mana = static_cast<float>(maxMana);

    const auto refreshCanvas = [this] {
        if (auto* canvas = gameObject().getComponent<player::HealthBarCanvasC>()) canvas->UpdateExp();
    };
    // With no pop-ups to space out there is nothing to wait for, so the bar is refreshed at once
    // instead of 4.5 seconds later.
    if (!manager || !manager->PopUpsPrefab) {
        refreshCanvas();
        co_return;
    }
    co_await wait(1.5);
    showPopup("Level Up +1");
    co_await wait(1.5);
    showPopup("Health +" + std::to_string(kLevelUpHealth));
    co_await wait(1.5);
    showPopup("Stamina +" + std::to_string(kLevelUpMana));
    refreshCanvas();
}

// takeHit has already set dead and brought health to 0. The message goes out first, then the work
// for the player or enemy tag, and last the body is animated or replaced.
void StatusC::Death() {
    GameObject& self = gameObject();
    if (!sendMsgWhenDead.empty()) self.send(Name(sendMsgWhenDead));
    if (self.compareTag(game::tags::Player)) playerDeath();
    // A second death in the same life skips the reward but still goes through the body handling
    // below.
    if (self.compareTag(game::tags::Enemy) && !kill_.paid) enemyDeath();

    if (useMecanim) {
        if (auto* animator = self.getComponent<Animator>()) animator->setTrigger("isDead");
        // Other characters are removed after five seconds, which leaves time for the death
        // animation; the player's object stays for a possible revive.
        if (!self.compareTag(game::tags::Player)) {
            destroy(self, 5.0f);
            return;
        }
        // A player dead before the quest is complete is offered a revive; after completion
        // the death changes nothing.
        if (Quest && !Quest->isCompleted) Quest->QuestFail();
        return;
    }
    // Without a state machine the body is swapped for deathBody in the same place and pose. With
    // none set, the object stays in the scene.
    if (deathBody) {
        instantiate(*deathBody, self.transform().position(), self.transform().rotation());
        destroy(self);
    }
}

// Pausing is blocked and the pointer freed. The bar is emptied by hand here, and each part is
// tested because it may be unset.
void StatusC::playerDeath() {
    if (Quest && Quest->pauseBtn) Quest->pauseBtn->interactable = false;
    Input::setPointerLocked(false);
    if (auto* canvas = gameObject().getComponent<player::HealthBarCanvasC>()) {
        if (canvas->hpBar) canvas->hpBar->setFillAmount(0.0f);
        if (canvas->hpText) canvas->hpText->text.clear();
    }
}

// First stops everything that lets the enemy act or collide, then pays the reward through Quest.
void StatusC::enemyDeath() {
    // Marked before any other call, so a death reached again from within them is not paid twice.
    kill_.paid = true;
    GameObject& self = gameObject();
    if (auto* ai = self.getComponent<world::AIsetC>()) {
        ai->setEnabled(false);
        if (ai->HealthCanvas) {
            ai->HealthCanvas->setEnabled(false);
            if (auto* sound = ai->HealthCanvas->gameObject().getComponent<AudioSource>()) sound->setEnabled(false);
        }
    }
    // Enemies may carry only some of these, so each is looked up separately. With them off, the
    // body does not move or block while it waits for removal.
    if (auto* controller = self.getComponent<CharacterController>()) controller->setEnabled(false);
    if (auto* motor = self.getComponent<CharacterMotor>()) motor->setEnabled(false);
    if (auto* box = self.getComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* patrol = self.getComponent<world::PatrollingAiC>()) patrol->setEnabled(false);

    if (!Quest) {
        logDebug("Enemy " + self.path() + " died in a scene without a quest controller: no kill, score or experience.");
        setEnabled(false);
        return;
    }
    // enemyDead only grows outside free roam, and only for names that countsAsKill accepts for the
    // current quest.
    if (Quest->isFreeModeActive) {
        // Free roam tops the population up after every death.
        if (world::SpawnSystem* spawner = world::SpawnSystem::ins.get()) spawner->CheckEnemiesLeft();
        else logDebug("Enemy " + self.path() + " died in free roam with no wave spawner.");
    } else if (countsAsKill(Quest->currentQuest, self.name())) {
        Quest->enemyDead += 1;
    }
    // Score and experience are given in both modes, even when the kill does not count for the
    // quest.
    Quest->currentScore += Random::range(75, 150);
    // An enemy's maximum health is what it is worth in experience.
    Quest->GainExp(maxHealth);
    setEnabled(false);
    // Comes last, so the check sees the new kill count, score and experience.
    Quest->CheckQuestProgress();
}

}  // namespace apex::combat
