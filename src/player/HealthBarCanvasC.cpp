#include "player/HealthBarCanvasC.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"

namespace apex::player {

namespace {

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
    if (player) stat = player->getComponent<combat::StatusC>();
    if (!stat) return;
    combat::StatusC& s = *stat;
    const bool freeRoam = missions::QuestManager::ins && missions::QuestManager::ins->isFreeModeActive;
    if (freeRoam) {
        // The canvas loads last, so its fallbacks are what a first visit starts with.
        showParent(LevelNo.get(), true);
        showParent(expBar.get(), true);
        s.maxHealth = Prefs::getInt(keys::HP.name, keys::HP.absent);
        s.maxMana = Prefs::getInt(keys::MP.name, keys::MPAbsentInStatusCanvas);
        s.exp = Prefs::getInt(keys::Exp.name, keys::Exp.absent);
        s.maxExp = Prefs::getInt(keys::MaxExp.name, keys::MaxExpAbsentInStatusCanvas);
        s.level = Prefs::getInt(keys::Level.name, keys::LevelAbsentInStatusCanvas);
    } else {
        s.health = s.maxHealth;
        if (LevelNo) LevelNo->gameObject().setActive(false);
        showParent(expBar.get(), false);
        s.mana = static_cast<float>(s.maxMana);
    }
    UpdateExp();
}

void HealthBarCanvasC::UpdateExp() {
    if (!stat) return;
    const combat::StatusC& s = *stat;
    Level = s.level;
    if (LevelNo) LevelNo->text = std::to_string(Level);
    if (expBar) expBar->setFillAmount(static_cast<float>(s.exp) / static_cast<float>(s.maxExp));
    if (expText) expText->text = std::to_string(s.exp) + "/" + std::to_string(s.maxExp);
}

}  // namespace apex::player
