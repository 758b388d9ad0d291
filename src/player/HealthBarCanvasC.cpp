/*
 * Links the canvas widgets to the player's StatusC, and writes to that status as well as reading
 * it. start finds the player, then either loads saved values into the status or fills its pools,
 * and finishes with UpdateExp. After that, update copies health and mana to the widgets each
 * frame, while level and experience change on screen only when UpdateExp is called. Without a
 * status, both methods leave the widgets untouched.
 */
#include "player/HealthBarCanvasC.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "player/HudText.h"

namespace apex::player {

namespace {

// Switches the widget's parent, so whatever else sits under that parent appears and disappears
// with it. A missing widget or one without a parent is ignored.
void showParent(const Component* part, const bool on) {
    if (part && part->gameObject().parent()) part->gameObject().parent()->setActive(on);
}

}  // namespace

void HealthBarCanvasC::describe(FieldList& fields) {
    fields.add("hpBar", hpBar);
    fields.add("mpBar", mpBar);
    fields.add("expBar", expBar);
    fields.add("hpText", hpText);
    fields.add("mpText", mpText);
    fields.add("expText", expText);
    fields.add("LevelNo", LevelNo);
    fields.add("player", player);
}

void HealthBarCanvasC::start() {
    if (!player) player = findWithTag(game::tags::Player);
    // While a briefing shows, the player is untagged: the canvas that sits on the animal
    // then shows its own animal.
    if (!player && gameObject().getComponent<combat::StatusC>()) player = gameObject();
    if (player) stat = player->getComponent<combat::StatusC>();
    // Remembered so that update can tell a player that has gone from one that was never found.
    hadPlayer_ = static_cast<bool>(player);
    if (!stat) {
        logDebug("HealthBarCanvasC " + gameObject().path() + ": " +
                 (player ? player->path() + " has no status" : std::string("there is no player")) +
                 "; the bars stay as they are.");
        return;
    }
    combat::StatusC& s = *stat;
    const bool freeRoam = missions::QuestManager::ins && missions::QuestManager::ins->isFreeModeActive;
    if (freeRoam) {
        // The canvas loads last, so its fallbacks are what a first visit starts with.
        showParent(LevelNo.get(), true);
        showParent(expBar.get(), true);
        // Free roam loads the maxima, experience and level only; current health and mana stay as
        // the status has them.
        s.maxHealth = Prefs::getInt(keys::HP.name, keys::HP.absent);
        s.maxMana = Prefs::getInt(keys::MP.name, keys::MPAbsentInStatusCanvas);
        s.exp = Prefs::getInt(keys::Exp.name, keys::Exp.absent);
        s.maxExp = Prefs::getInt(keys::MaxExp.name, keys::MaxExpAbsentInStatusCanvas);
        s.level = Prefs::getInt(keys::Level.name, keys::LevelAbsentInStatusCanvas);
    } else {
        // Outside free roam the player starts with both pools full, and the saved values are not
        // read.
        s.health = s.maxHealth;
        if (LevelNo) LevelNo->gameObject().setActive(false);
        showParent(expBar.get(), false);
        s.mana = static_cast<float>(s.maxMana);
    }
    // Has to follow the branches above, so that the label and bar show the values just loaded.
    UpdateExp();
}

void HealthBarCanvasC::update() {
    if (!player) {
        // The player it showed is gone; a canvas that never had one waits harmlessly.
        if (hadPlayer_) destroy(gameObject());
        return;
    }
    if (!stat) return;
    maxHp = stat->maxHealth;
    hp = static_cast<float>(stat->health);
    maxMp = stat->maxMana;
    mp = stat->mana;
    if (hpBar) {
        const float target = barShare(hp, maxHp);
        const float step = Time::unscaledDeltaTime();
        float fill = hpBar->fillAmount();
        // min and max stop the bar exactly at its target. After a drop from full to 60 of 120, a
        // frame of 0.02 s lowers the fill by 0.02, so it settles at 0.5 after half a second.
        if (fill < target) fill = std::min(fill + step, target);
        else if (fill > target) fill = std::max(fill - step, target);
        hpBar->setFillAmount(fill);
    }
    // Mana goes straight to its share, without the easing health gets.
    if (mpBar && mpBar->fillAmount() <= 1.0f) mpBar->setFillAmount(barShare(mp, maxMp));
    if (hpText) hpText->text = shortestDecimal(hp) + "/" + std::to_string(maxHp);
    // Rounded down, so 12.9 of 50 reads 12/50.
    if (mpText) mpText->text = std::to_string(static_cast<int>(std::floor(mp))) + "/" + std::to_string(maxMp);
}

void HealthBarCanvasC::UpdateExp() {
    // A call made before start has found a status does nothing; start makes its own call once the
    // values are in place.
    if (!stat) return;
    const combat::StatusC& s = *stat;
    Level = s.level;
    if (LevelNo) LevelNo->text = std::to_string(Level);
    if (expBar) expBar->setFillAmount(barShare(static_cast<float>(s.exp), s.maxExp));
    if (expText) expText->text = std::to_string(s.exp) + "/" + std::to_string(s.maxExp);
}

}  // namespace apex::player
