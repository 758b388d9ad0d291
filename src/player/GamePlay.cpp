/*
 * Runs the predator's meals, rage changes, swimming and checkpoint reactions, driven by trigger
 * contacts, messages and timed routines. Touching a carcass fills Eatable and shows the Eat
 * button; StartEating(false) then launches Eating, which closes the meal itself through
 * StartEating(true). EnableRageMode hands over to changeEffect, which drains the rage meter, and
 * update refills it once the rage body is hidden. Meals and rage changes both switch the quest
 * controller's cameras and panels, so each path that hides them needs a matching one that restores
 * them. A dead predator gets its cameras back but not its buttons.
 */
#include "player/GamePlay.h"

#include <string>

#include <glm/glm.hpp>

#include "ads/AdsSequence.h"
#include "combat/StatusC.h"
#include "game/GameTags.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/DestroyObjectC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/SoundManager.h"

namespace apex::player {

namespace {

constexpr const char* kSwimTag = "Swim";
constexpr const char* kCheckPointTag = "CheckPoint";
constexpr const char* kEatBool = "Eat";
constexpr const char* kSwimBool = "Swiming";
constexpr const char* kOpenBool = "Open";

// In the water the predator floats: no pull and no fall; on land the motor's usual ones.
constexpr float kLandGravity = 10.0f;
constexpr float kLandMaxFallSpeed = 20.0f;

// The quests whose checkpoints are more than a place to reach.
constexpr int kTreeQuest = 5;
constexpr int kMateQuest = 6;
constexpr int kChestQuest = 9;
constexpr int kLogQuest = 21;
constexpr int kRescueQuest = 17;

constexpr float kTreePush = 1500.0f;
constexpr float kTreeTwist = 500.0f;
constexpr float kTreeGoneAfter = 5.0f;
constexpr float kHeartSeconds = 10.0f;
constexpr float kFoundSeconds = 1.0f;
constexpr float kChestGoneAfter = 7.0f;
constexpr float kLogGoneAfter = 2.0f;

// A meal gives this much experience, from 25 to 49.
constexpr int kMealExpMin = 25;
constexpr int kMealExpEnd = 50;

void show(const Handle<GameObject>& object, const bool on) {
    if (object) object->setActive(on);
}

bool showing(const Handle<GameObject>& object) { return object && object->activeSelf(); }

GameObject* firstChild(const GameObject& object) {
    return object.children().empty() ? nullptr : object.children().front();
}

// Turns `who` about the vertical axis only, so an animal never tips over to face a target.
void faceFlat(Transform& who, const glm::vec3& target) {
    glm::vec3 at = target;
    at.y = who.position().y;
    // When the target is straight above or below, the flattened point falls on the animal itself
    // and gives no direction to look in, so the facing stays as it was.
    if (glm::distance(at, who.position()) > 1e-4f) who.lookAt(at);
}

// Gives null both for an empty handle and for a carcass without the component, so callers test
// only the result.
world::DestroyObjectC* removalOf(const Handle<GameObject>& carcass) {
    return carcass ? carcass->getComponent<world::DestroyObjectC>() : nullptr;
}

}  // namespace

Handle<GamePlay> GamePlay::ins;

void GamePlay::describe(FieldList& fields) {
    fields.add("questManager", questManager);
    fields.add("mainModel", mainModel);
    fields.add("PlayerBody", PlayerBody);
    fields.add("EatBtn", EatBtn);
    fields.add("Eatable", Eatable);
    fields.add("C_Effect", C_Effect);
    fields.add("watchVideoPnl", watchVideoPnl);
    fields.add("PopUpsPrefab", PopUpsPrefab);
    fields.add("FoodInMouth", FoodInMouth);
    fields.add("Anim", Anim);
    fields.add("ChangeAnim", ChangeAnim);
    fields.add("RageMode", RageMode);
    fields.add("clan", clan);
    fields.add("rageImg", rageImg);
    fields.add("rageLeft", rageLeft);
    fields.add("rageCount", rageCount);
}

void GamePlay::awake() {
    // Messages carry their number as a float: the cast turns 1.0 into index 1, and for
    // GetMoreRages anything other than 0 counts as Yes.
    onMessage(EnableRageModeMessage, [this](const float y) { EnableRageMode(static_cast<int>(y)); });
    onMessage("CallYourClan", [this] { CallYourClan(); });
    onMessage(GetMoreRagesMessage, [this](const float yes) { GetMoreRages(yes != 0.0f); });
}

// Every completed rewarded advert adds a rage, whichever screen asked for it.
void GamePlay::onEnable() {
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] { watchVideo(); });
}

// Pairs with the subscription in onEnable, so a disabled component is not called back and enabling
// it again does not count an advert twice.
void GamePlay::onDisable() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }

void GamePlay::start() {
    // Replaces whatever was set through the described field, even when no quest controller exists;
    // that is why the methods below test questManager before using it.
    questManager = missions::QuestManager::ins;
    ins = this;
    Time::setTimeScale(1.0f);
    if (!Anim && mainModel) Anim = mainModel->getComponent<Animator>();
    if (questManager && questManager->isFreeModeActive && RageMode) RageMode->gameObject().setActive(false);
    showRagesLeft();
}

void GamePlay::update() {
    // The button's interactable flag doubles as the recharging state: EnableRageMode clears it and
    // this method sets it again.
    if (!RageMode || RageMode->interactable || !rageImg) return;
    // While the rage body shows, changeEffect is draining the same meter, and a refill here would
    // work against it.
    if (PlayerBody.size() > 1 && showing(PlayerBody[1])) return;
    float fill = rageImg->fillAmount();
    // A full meter is left alone. This matters in the 1.5 s before the bodies swap: the button is
    // already off and the rage body is not yet showing, so without this return the next lines
    // would make the button ready again at once.
    if (fill >= 1.0f) return;
    fill += Time::deltaTime() * kRechargePerSecond;
    // The last stretch is skipped: at 0.06 per second an empty meter reaches 0.95 after about 15.8
    // s, then jumps to 1 and the button comes back.
    if (fill >= kReadyAt) {
        fill = 1.0f;
        RageMode->interactable = true;
    }
    rageImg->setFillAmount(fill);
}

void GamePlay::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(kSwimTag)) {
        if (!swimming()) setSwimming(true);
    } else if (o.compareTag(kCheckPointTag)) {
        reachCheckPoint(other);
    } else if (o.compareTag(game::tags::DeathBody)) {
        // While the button is up, touching a second carcass does not replace the one in Eatable.
        if (EatBtn && !EatBtn->activeSelf()) {
            Eatable = o;
            EatBtn->setActive(true);
        }
    }
}

void GamePlay::onTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(kSwimTag)) {
        if (swimming()) setSwimming(false);
    } else if (o.compareTag(game::tags::DeathBody)) {
        if (EatBtn && EatBtn->activeSelf()) {
            Eatable = Handle<GameObject>();
            EatBtn->setActive(false);
        }
    }
}

// --- eating

void GamePlay::StartEating(const bool end) {
    // Only the start needs a carcass, because it dereferences Eatable further down; the end goes
    // through removalOf, which accepts an empty handle.
    if (!end && !Eatable) {
        logDebug("GamePlay: the Eat button was pressed with no carcass in reach; no meal.");
        return;
    }
    stopAllRoutines();
    auto* eatButton = EatBtn ? EatBtn->getComponent<Button>() : nullptr;
    if (!end) {
        // The carcass's DestroyObjectC is off for the length of the meal; the end branch turns it
        // on again.
        if (auto* removal = removalOf(Eatable)) removal->setEnabled(false);
        // The button stays visible because its first child shows the progress, but it takes no
        // second press.
        if (eatButton) eatButton->interactable = false;
        if (questManager) {
            show(questManager->MainCam, false);
            show(questManager->GameBtns, false);
            show(questManager->mapPnl, false);
            show(questManager->OtherCam, true);
        }
        // The routine gets its own handle, so it keeps its carcass even if onTriggerExit empties
        // Eatable during the meal.
        startRoutine(Eating(Eatable));
        if (mainModel) faceFlat(mainModel->transform(), Eatable->transform().position());
        return;
    }
    if (auto* removal = removalOf(Eatable)) removal->setEnabled(true);
    if (eatButton) eatButton->interactable = true;
    // The cameras come back before the death check, whatever the outcome; the panels wait for
    // showGameScreen below it.
    if (questManager) {
        show(questManager->MainCam, true);
        show(questManager->OtherCam, false);
    }
    // A predator that died during the meal stays dead: the meal neither heals it nor
    // brings the game buttons back over the revive offer, nor can it finish the quest.
    if (playerDead()) return;
    showGameScreen(true);
    if (auto* status = playerStatus()) status->Heal(kMealHealth, kMealMana);
    // Eating has already raised EatCount by now, so this check sees the finished meal.
    if (questManager) questManager->CheckQuestProgress();
}

Routine GamePlay::Eating(Handle<GameObject> obj) {
    if (obj)
        if (auto* box = obj->getComponent<BoxCollider>()) box->setEnabled(false);
    if (Anim) Anim->setBool(kEatBool, true);
    GameObject* progressObject = EatBtn ? firstChild(*EatBtn) : nullptr;
    Handle<Image> progress = progressObject ? progressObject->getComponent<Image>() : nullptr;
    // The count is kept here and only copied to the image, so a meal lasts just as long when the
    // button has no progress image.
    float fill = 0.0f;
    if (progress) progress->setFillAmount(fill);
    while (fill < 1.0f) {
        fill += kBite;
        if (progress) progress->setFillAmount(fill);
        co_await wait(kBiteSeconds);
    }
    co_await wait(1.0);

    if (Anim) Anim->setBool(kEatBool, false);
    if (obj)
        if (auto* body = obj->getComponent<Rigidbody>()) {
            // The box collider has been off since the first bite and stays off, so gravity now
            // takes a carcass that this box no longer holds up.
            body->useGravity = true;
            body->isKinematic = false;
        }
    // Hiding the button is also what lets onTriggerEnter accept the next carcass.
    show(EatBtn, false);
    if (progress) progress->setFillAmount(0.0f);
    if (questManager) {
        // The meal is counted even if the predator died during it; the experience, the healing and
        // the quest check are withheld.
        questManager->EatCount += 1;
        const int exp = Random::range(kMealExpMin, kMealExpEnd);
        if (!playerDead()) questManager->GainExp(exp);
    }
    // Must stay the last step: StartEating stops this component's routines, and this is one of
    // them.
    StartEating(true);
}

// --- rage

void GamePlay::EnableRageMode(const int y) {
    // With no rage left, the game screen and the player's tag go off while the advert offer is up;
    // GetMoreRages(false) restores both.
    if (rageCount <= 0) {
        showGameScreen(false);
        tagPlayer(false);
        show(watchVideoPnl, true);
        showRagesLeft();
        return;
    }
    // Checked before anything changes, so a bad index costs neither a rage nor the button. The
    // negative test has to come before the cast to an unsigned index.
    if (y < 0 || y >= static_cast<int>(PlayerBody.size()) || !PlayerBody[static_cast<std::size_t>(y)]) {
        logDebug("GamePlay: the rage button asks for body " + std::to_string(y) + " but PlayerBody has " +
                 std::to_string(PlayerBody.size()) + " entries; no rage was used.");
        return;
    }
    if (RageMode) RageMode->interactable = false;
    // The first body found showing is the one to return to afterwards: with PlayerBody[0] showing
    // and y = 1, this starts changeEffect(0, 1).
    for (std::size_t x = 0; x < PlayerBody.size(); ++x)
        if (showing(PlayerBody[x])) {
            startRoutine(changeEffect(static_cast<int>(x), y));
            return;
        }
}

// Both indices must be valid, as EnableRageMode ensures; nothing checks them here. The two handles
// are copied before the first wait, so the routine ends with the same bodies it began with.
Routine GamePlay::changeEffect(const int x, const int y) {
    const Handle<GameObject> before = PlayerBody[static_cast<std::size_t>(x)];
    const Handle<GameObject> rage = PlayerBody[static_cast<std::size_t>(y)];
    if (questManager) {
        show(questManager->MainCam, false);
        show(questManager->OtherCam, true);
    }
    showGameScreen(false);
    tagPlayer(false);
    show(C_Effect, true);
    if (Anim && !ChangeAnim.empty()) Anim->play(ChangeAnim);
    // The rage is spent as the change begins, not when the meter has run out.
    rageCount -= 1;
    showRagesLeft();
    co_await wait(1.5);

    show(before, false);
    show(rage, true);
    co_await wait(1.0);

    // The cameras return even for a dead predator, as they do after a meal.
    if (questManager) {
        show(questManager->MainCam, true);
        show(questManager->OtherCam, false);
    }
    show(C_Effect, false);
    // A predator that died while changing keeps the death screen: no buttons, no tag.
    if (!playerDead()) {
        showGameScreen(true);
        tagPlayer(true);
        if (questManager && questManager->FireBallAttackBtn) {
            Button& fireBall = *questManager->FireBallAttackBtn;
            // The fireball button lasts only as long as the rage: it appears ready with a full
            // image and is hidden again at the end of this routine.
            fireBall.gameObject().setActive(true);
            fireBall.interactable = true;
            if (auto* image = fireBall.gameObject().getComponent<Image>()) image->setFillAmount(1.0f);
        }
    }

    // From a full meter this takes 248 steps of 0.004, since (1 - 0.01) / 0.004 is 247.5, or about
    // 24.8 s. Without a meter image the loop does not run at all and the former body returns
    // straight away.
    while (rageImg && static_cast<double>(rageImg->fillAmount()) > kDrainedAt) {
        rageImg->setFillAmount(rageImg->fillAmount() - kDrainStep);
        co_await wait(kDrainSeconds);
    }
    // Drops the small remainder so that the refill in update begins from empty once the rage body
    // is hidden.
    if (rageImg) rageImg->setFillAmount(0.0f);
    show(rage, false);
    show(before, true);
    if (questManager && questManager->FireBallAttackBtn) questManager->FireBallAttackBtn->gameObject().setActive(false);
}

void GamePlay::GetMoreRages(const bool Yes) {
    if (Yes) {
        ads::AdsSequence* ads = ads::AdsSequence::instance;
        // Without adverts or a connection the panel simply stays open. When an advert is requested
        // it also stays open, until the completion event reaches watchVideo.
        if (!ads || ads->NoInternet) return;
        ads->ShowRewardedAds(kRewardedAdSlot);
        return;
    }
    show(watchVideoPnl, false);
    showGameScreen(true);
    tagPlayer(true);
    showRagesLeft();
}

void GamePlay::watchVideo() {
    // Raised before the panel closes, because GetMoreRages(false) also refreshes the label: a
    // stock of 0 then reads 1.
    rageCount += 1;
    GetMoreRages(false);
}

// --- the clan

void GamePlay::CallYourClan() {
    // No method here turns this button on again.
    if (clan) clan->interactable = false;
    if (Anim && !ChangeAnim.empty()) Anim->play(ChangeAnim);
    if (questManager) show(questManager->companion, true);
}

// --- checkpoints

void GamePlay::reachCheckPoint(Collider& checkPoint) {
    // Switched off first, so further contacts with the same checkpoint do not raise the count
    // again.
    checkPoint.setEnabled(false);
    GameObject& point = checkPoint.gameObject();
    const Handle<GameObject> pointHandle(&point);
    if (!questManager) {
        logDebug("GamePlay: checkpoint " + point.name() + " reached with no quest controller; it is not counted.");
        return;
    }
    missions::QuestManager& quest = *questManager;
    quest.checkPoints += 1;
    const std::string& name = point.name();
    const int index = quest.currentQuest;

    if (index == kTreeQuest) {
        if (auto* marker = point.getComponentInChildren<MinimapMarker>(true)) marker->gameObject().setActive(false);
        if (auto* body = point.getComponent<Rigidbody>()) {
            if (world::SoundManager::ins) world::SoundManager::ins->PlaySound("tree");
            // The collider is about to come back as a solid one; without its tag the tree can no
            // longer be taken for a checkpoint.
            point.setTag(untaggedTag());
            checkPoint.isTrigger = false;
            checkPoint.setEnabled(true);
            // A kinematic body ignores forces, so it has to be released before the push below.
            body->isKinematic = false;
            body->useGravity = true;
            PhysicsWorld::get().syncTransforms();
            const Transform& pusher = mainModel ? mainModel->transform() : transform();
            const glm::vec3 forward = pusher.forward();
            // The tree is pushed the way the predator faces, and the torque about that same axis
            // makes it roll as it goes.
            body->addForce(forward * kTreePush);
            body->addTorque(forward * kTreeTwist);
        }
        if (GameObject* child = firstChild(point)) child->setActive(false);
        destroy(point, kTreeGoneAfter);
    } else if (index == kMateQuest) {
        const auto mateQuest = static_cast<std::size_t>(kMateQuest);
        // The mate is the first child of the entry at index 6. A shorter list, an empty slot or a
        // missing player only skips the turn towards the player; the checkpoint still counts.
        GameObject* root = mateQuest < quest.Quest.size() ? quest.Quest[mateQuest].Quest.get() : nullptr;
        GameObject* mate = root ? firstChild(*root) : nullptr;
        GameObject* player = quest.Player.empty() ? nullptr : quest.Player.front().get();
        if (mate && player) faceFlat(mate->transform(), player->transform().position());
        if (quest.HeartParticles) startRoutine(ObjectOnOff(quest.HeartParticles, kHeartSeconds));
        point.setActive(false);
    } else if (index == kChestQuest || (index == kLogQuest && name.find("Wood") != std::string::npos)) {
        // In quest 21 only objects with "Wood" in their name come here; its other checkpoints take
        // the plain branch at the end.
        if (auto* opener = point.getComponentInChildren<Animator>()) opener->setBool(kOpenBool, true);
        if (quest.FindParticles) startRoutine(ObjectOnOff(quest.FindParticles, kFoundSeconds));
        destroy(point, index == kChestQuest ? kChestGoneAfter : kLogGoneAfter);
    } else if (index == kRescueQuest && name.find("Rescue") != std::string::npos) {
        if (GameObject* child = firstChild(point)) child->setActive(false);
        // The point stays active, unlike in the plain branch, because the script that now starts
        // to roam sits on it or beneath it.
        if (auto* roam = point.getComponentInChildren<world::MyPatrollingAIScript>(true)) roam->setEnabled(true);
        if (quest.FindParticles) startRoutine(ObjectOnOff(quest.FindParticles, kFoundSeconds));
    } else {
        if (quest.FindParticles) startRoutine(ObjectOnOff(quest.FindParticles, kFoundSeconds));
        point.setActive(false);
    }
    // Comes after checkPoints was raised, so the quest is judged with this checkpoint included.
    if (questManager) questManager->CheckQuestProgress();
}

Routine GamePlay::ObjectOnOff(Handle<GameObject> Obj, const float sec) {
    show(Obj, true);
    co_await wait(sec);
    show(Obj, false);
}

// --- helpers

combat::StatusC* GamePlay::playerStatus() const {
    // Once mainModel is set, only its status counts; there is no fallback to this object, unlike
    // the motor lookup in setSwimming.
    return mainModel ? mainModel->getComponent<combat::StatusC>() : gameObject().getComponent<combat::StatusC>();
}

bool GamePlay::playerDead() const {
    const combat::StatusC* status = playerStatus();
    // A predator without a status counts as alive.
    return status && status->dead;
}

bool GamePlay::swimming() const {
    // The animator's parameter decides when it exists; swimming_ answers only when there is no
    // animator or it lacks that parameter.
    if (Anim && Anim->hasParameter(kSwimBool)) return Anim->getBool(kSwimBool);
    return swimming_;
}

void GamePlay::setSwimming(const bool on) {
    swimming_ = on;
    if (Anim) Anim->setBool(kSwimBool, on);
    CharacterMotor* motor = mainModel ? mainModel->getComponent<CharacterMotor>() : nullptr;
    if (!motor) motor = gameObject().getComponent<CharacterMotor>();
    if (!motor) return;
    motor->gravity = on ? 0.0f : kLandGravity;
    motor->maxFallSpeed = on ? 0.0f : kLandMaxFallSpeed;
}

void GamePlay::showGameScreen(const bool on) {
    if (!questManager) return;
    show(questManager->GameBtns, on);
    show(questManager->mapPnl, on);
}

void GamePlay::tagPlayer(const bool on) {
    if (questManager) questManager->TagPlayer(on);
}

void GamePlay::showRagesLeft() {
    if (rageLeft) rageLeft->text = std::to_string(rageCount);
}

}  // namespace apex::player
