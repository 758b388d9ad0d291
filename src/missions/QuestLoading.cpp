// Opening a world scene: the tutorial on a first visit, the cut scenes before quests 1 and
// 6, loading the quest (the player placed, strengthened and dressed, the briefing typed).

#include <cmath>
#include <cstddef>
#include <string>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "missions/QuestScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "player/GamePlay.h"
#include "shop/DisplayModel.h"
#include "shop/ShopCatalogue.h"

namespace apex::missions {

using screen::show;
using screen::write;

namespace {

constexpr float kCutSceneSeconds = 7.0f;
constexpr float kTypingTick = 0.01f;
constexpr int kFoodInMouthQuest = 8;

const shop::ShopCatalogue& catalogue() {
    static const shop::ShopCatalogue items = shop::ShopCatalogue::load(shop::ShopCatalogue::defaultPath());
    return items;
}

const shop::SkinItem* skinWithBody(const std::string& name) {
    for (const shop::SkinItem& skin : catalogue().skins)
        if (skin.available && skin.name == name) return &skin;
    return nullptr;
}

const shop::SkinItem* skinWithHair(const std::string& name) {
    for (const shop::SkinItem& skin : catalogue().skins)
        if (skin.available && (skin.hair == name || skin.name == name)) return &skin;
    return nullptr;
}

}  // namespace

void QuestManager::awake() {
    ins = this;
    listenToButtons();
    show(OtherCam, false);
    show(QuestEndPanel, false);

    currentQuest = Prefs::getInt(questKey_, keys::CurrentQuest.absent);
    enemyDead = 0;
    EatCount = 0;
    currentScore = 0;
    screen::interactable(pauseBtn, false);
    show(EatsPanel, false);
    show(TargetPnl, false);
    show(TimerPnl, false);
    show(nativepnl, false);

    if (Prefs::getInt(keys::FreeMode.name, keys::FreeMode.absent) <= 0) {
        isFreeModeActive = false;
        if (Prefs::getInt(keys::Tutorial1.name, keys::Tutorial1.absent) != 1) {
            show(TutorialPnl, true);
            return;
        }
        if (Quest.empty()) {
            logDebug("QuestManager: this scene has no quests; nothing is loaded.");
            return;
        }
        currentQuest = storedIndex(questKey_.c_str(), static_cast<int>(Quest.size()), 0, "quests");
        if (currentQuest == 6) startRoutine(CutSceneController(1));
        else if (currentQuest == 1) startRoutine(CutSceneController(0));
        else startRoutine(loadQuest());
        return;
    }
    isFreeModeActive = true;
    if (Prefs::getInt(keys::Tutorial2.name, keys::Tutorial2.absent) != 1) {
        show(TutorialPnl, true);
        return;
    }
    loadFreeMode();
}

void QuestManager::loadFreeMode() {
    isFreeModeActive = true;
    show(QuestPanel, false);
    currentScore = 0;
    show(mapPnl, false);
    Time::setTimeScale(1.0f);

    if (Player.empty()) {
        logDebug("QuestManager: free roam has no player animals (Player is empty); the character is not loaded.");
        return;
    }
    C_Player = storedIndex(keys::Player.name, static_cast<int>(Player.size()), 0, "playable animals");
    GameObject* animal = activeAnimal();
    if (!animal) {
        logDebug("QuestManager: playable animal " + std::to_string(C_Player) + " is missing from the scene; "
                 "the character is not loaded.");
        return;
    }
    animal->setActive(true);
    if (mapScript) mapScript->follow(animal);
    TagPlayer(false);
    if (const GameObject* start = FreeMode.get()) {
        animal->transform().setPosition(start->transform().position());
        animal->transform().setRotation(start->transform().rotation());
    } else {
        logDebug("QuestManager: free roam has no start point (FreeMode); the animal starts where it stands.");
    }

    takeCameras();
    show(MainCam, false);
    show(OtherCam, true);
    // The briefing looks out over the snow from behind the animal, as a quest's does.
    if (const GameObject* start = FreeMode.get()) frameBriefing(*start);
    show(GameBtns, false);

    status = animal->getComponent<combat::StatusC>();
    if (combat::StatusC* s = status.get()) {
        // The controller's fallbacks; the status canvas, which starts later, has its own.
        s->level = Prefs::getInt(keys::Level.name, keys::Level.absent);
        s->maxHealth = Prefs::getInt(keys::HP.name, keys::HP.absent);
        s->maxMana = Prefs::getInt(keys::MP.name, keys::MP.absent);
        s->exp = Prefs::getInt(keys::Exp.name, keys::Exp.absent);
        s->maxExp = Prefs::getInt(keys::MaxExp.name, keys::MaxExp.absent);
        s->mana = static_cast<float>(s->maxMana);
        s->health = s->maxHealth;
        freeRoamLoaded_ = true;
    } else {
        logDebug("QuestManager: free-roam animal " + animal->path() + " has no status; its progress is not loaded.");
    }
    ReadyPlayer();

    show(InstructionPanel, true);
    write(InstructionalDiscription, kFreeRoamObjective);
    if (InstructionPanel && !InstructionPanel->children().empty()) InstructionPanel->children().front()->setActive(true);
    isCompleted = false;
}

void QuestManager::saveData() {
    // The free-roam tutorial never loads the character: whatever the animal holds there is
    // the scene's, and storing it would overwrite the player's real progress.
    if (!freeRoamLoaded_) {
        logDebug("QuestManager: no free-roam character was loaded in this scene; the stored progress is kept as it is.");
        return;
    }
    const combat::StatusC* s = status.get();
    if (!s) {
        logDebug("QuestManager: the free-roam animal is gone; its progress since the last save is not stored.");
        return;
    }
    Prefs::setInt(keys::Level.name, s->level);
    Prefs::setInt(keys::HP.name, s->maxHealth);
    Prefs::setInt(keys::MP.name, s->maxMana);
    Prefs::setInt(keys::Exp.name, s->exp);
    Prefs::setInt(keys::MaxExp.name, s->maxExp);
}

// The follow and cut-away cameras are the animal's own, so the screen switches the ones
// that really draw.
void QuestManager::takeCameras() {
    const GameObject* animal = activeAnimal();
    const auto* attack = animal ? animal->getComponentInChildren<combat::AttackTriggerC>(true) : nullptr;
    if (!attack) return;
    if (attack->Maincam) MainCam = attack->Maincam;
    if (attack->OtherCam) OtherCam = attack->OtherCam;
}

Routine QuestManager::CutSceneController(const int x) {
    Time::setTimeScale(1.0f);
    // The cut scene must not play under the animal's follow camera.
    takeCameras();
    show(MainCam, false);
    show(GameBtns, false);
    show(mapPnl, false);
    const bool known = x >= 0 && x < static_cast<int>(CutScene.size()) && CutScene[static_cast<std::size_t>(x)];
    if (known) {
        const Handle<GameObject> scene = CutScene[static_cast<std::size_t>(x)];
        show(scene, true);
        co_await apex::wait(kCutSceneSeconds);
        show(scene, false);
    } else {
        logDebug("QuestManager: cut scene " + std::to_string(x) + " is not in this scene; the quest loads without it.");
    }
    show(MainCam, true);
    show(GameBtns, false);
    show(mapPnl, false);
    startRoutine(loadQuest());
}

Routine QuestManager::loadQuest(int) {
    // A fresh briefing: nothing of a finished run may hold the new one back.
    isCompleted = false;
    const QuestReqs* q = runningQuest();
    if (!q) {
        logDebug("QuestManager: quest " + std::to_string(currentQuest) + " is not in the list of " +
                 std::to_string(Quest.size()) + "; nothing is loaded.");
        co_return;
    }
    show(QuestPanel, false);
    currentScore = 0;
    show(mapPnl, false);
    Time::setTimeScale(1.0f);
    C_Player = 0;
    show(q->Quest, false);

    GameObject* animal = activeAnimal();
    if (!animal) {
        logDebug("QuestManager: there is no player animal (Player is empty); the quest cannot load.");
        co_return;
    }
    animal->setActive(true);
    TagPlayer(false);
    if (mapScript) mapScript->follow(animal);
    if (const GameObject* root = q->Quest.get()) {
        animal->transform().setPosition(root->transform().position());
        animal->transform().setRotation(root->transform().rotation());
    } else {
        logDebug("QuestManager: quest " + std::to_string(currentQuest) + " has no root object; the player starts where it stands.");
    }

    takeCameras();
    // The follow camera settled behind the animal before it was turned to the quest's heading.
    if (auto* follow = MainCam ? MainCam->getComponent<FollowCamera>() : nullptr) {
        const glm::vec3 ahead = animal->transform().forward();
        follow->setOrbit(glm::degrees(std::atan2(-ahead.x, -ahead.z)), follow->pitch());
    }
    show(MainCam, false);
    show(OtherCam, true);
    if (const GameObject* root = q->Quest.get()) frameBriefing(*root);

    if (currentQuest == kFoodInMouthQuest)
        if (const auto* actions = animal->getComponentInChildren<player::GamePlay>(true)) show(actions->FoodInMouth, true);
    show(GameBtns, false);

    status = animal->getComponent<combat::StatusC>();
    if (combat::StatusC* s = status.get()) {
        // Each quest's animal is a little stronger; the scene's values are the base every time.
        s->addAtk += currentQuest + 3;
        s->mana = static_cast<float>(s->maxMana);
        s->maxHealth += currentQuest + 5;
        s->health = s->maxHealth;
    }
    ReadyPlayer();
    show(InstructionPanel, true);

    screen::write(InstructionalDiscription, "");
    const std::string objective = q->QuestObjective;
    for (const char c : objective) {
        Text* label = InstructionalDiscription.get();
        if (!label) break;
        label->text += c;
        if (auto* tick = label->gameObject().getComponent<AudioSource>()) tick->play();
        co_await apex::wait(kTypingTick);
    }
}

void QuestManager::ReadyPlayer() {
    const int skins = static_cast<int>(std::min(P_BodyTex.size(), P_HairTex.size()));
    textureValue = Prefs::getInt(keys::SetTexture.name, keys::SetTexture.absent);
    if (!isFreeModeActive && skins > 0) {
        textureValue = storedIndex(keys::SetTexture.name, skins, 0, "skins");
        paintSkin(textureValue);
    }

    if (!Hats.empty()) show(Hats[static_cast<std::size_t>(storedIndex(keys::SetHat.name, static_cast<int>(Hats.size()), 0, "hats"))], true);

    const int armor = Prefs::getInt(keys::Armor.name, keys::Armor.absent);
    if (armor == 0) return;
    const int set = storedIndex(keys::Armor.name, static_cast<int>(MyArmor.size()), 0, "armor sets");
    if (set < 1) return;
    for (const Handle<GameObject>& part : MyArmor[static_cast<std::size_t>(set)].armoreParts) show(part, true);
}

// Hair on material 0, body on material 1, from the catalogue skins the layout names.
void QuestManager::paintSkin(const int index) const {
    SkinnedMeshRenderer* renderer = rend.get();
    // A body built from its species as the animal wakes cannot be named in the layout: the
    // renderer is then the first one the animal carries.
    if (!renderer && !Player.empty() && Player[0]) renderer = Player[0]->getComponentInChildren<SkinnedMeshRenderer>();
    if (!renderer) {
        logDebug("QuestManager: animal 0 has no skinned body to paint skin " + std::to_string(index) + " on.");
        return;
    }
    const std::string& bodyName = P_BodyTex[static_cast<std::size_t>(index)];
    const std::string& hairName = P_HairTex[static_cast<std::size_t>(index)];
    // The coat is repainted over the model's own, so the skin needs the model it dresses.
    auto* rigged = renderer->gameObject().getComponent<SkinnedAnimal>();
    if (!rigged) rigged = renderer->gameObject().getComponentInParent<SkinnedAnimal>();
    // The dressed animal wears materials of its own (a species' material is shared by every
    // animal of it), and the rigged cat is one coat: it wears the body material, as in the shop.
    renderer->materials = {Material::make(glm::vec3(1.0f), "PlayerHair"), Material::make(glm::vec3(1.0f), "PlayerBody")};
    if (rigged) rigged->material = renderer->materials[1];
    const SkinnedModel* model = rigged ? rigged->model.get() : nullptr;
    if (const shop::SkinItem* skin = skinWithHair(hairName)) renderer->setMainTexture(0, shop::DisplayModelBuilder::hairTexture(*skin));
    else logDebug("QuestManager: the hair skin \"" + hairName + "\" is not in the shop catalogue; the fur keeps its texture.");
    if (const shop::SkinItem* skin = skinWithBody(bodyName)) renderer->setMainTexture(1, shop::DisplayModelBuilder::bodyTexture(*skin, model));
    else logDebug("QuestManager: the body skin \"" + bodyName + "\" is not in the shop catalogue; the body keeps its texture.");
}

}  // namespace apex::missions
