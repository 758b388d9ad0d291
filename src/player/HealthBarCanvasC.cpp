#include "player/HealthBarCanvasC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// A real number in its shortest form: 87 for a whole value, 12.5 otherwise.
std::string shortest(const float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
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

void HealthBarCanvasC::update() {
    if (!player) {
        destroy(gameObject());
        return;
    }
    if (!stat) return;
    maxHp = stat->maxHealth;
    hp = static_cast<float>(stat->health);
    maxMp = stat->maxMana;
    mp = stat->mana;
    if (hpBar) {
        const float target = hp / static_cast<float>(maxHp);
        const float step = Time::unscaledDeltaTime();
        float fill = hpBar->fillAmount();
        if (fill < target) fill = std::min(fill + step, target);
        else if (fill > target) fill = std::max(fill - step, target);
        hpBar->setFillAmount(fill);
    }
    if (mpBar && mpBar->fillAmount() <= 1.0f) mpBar->setFillAmount(mp / static_cast<float>(maxMp));
    if (hpText) hpText->text = shortest(hp) + "/" + std::to_string(maxHp);
    if (mpText) mpText->text = std::to_string(static_cast<int>(std::floor(mp))) + "/" + std::to_string(maxMp);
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
