/*
 * Runs the player's attacks as timed routines behind one gate, update. Each frame it applies the
 * lunge, aims the attack point and reads the keys, then starts AttackCombo or MagicSkill; both set
 * isCasting while they work, and update starts neither while it is set. Attack objects come from
 * spawnAttack, which hands them the attack values refreshAttack last copied from the status. The
 * flags freeze, atkDelay and flinch hold update alone, so a routine already running carries on
 * past them. awake must settle the model, the camera and the attack point first, since the rest
 * reads them through handles that may be empty.
 */
#include "combat/AttackTriggerC.h"

#include <algorithm>

#include "combat/StatusC.h"
#include "game/GameMessages.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/GamePlay.h"
#include "missions/QuestManager.h"
#include "world/GlobalConditionC.h"

namespace apex::combat {

// Lists one slot's fields by name. The enum names stand in the order of whileAtk's values 0, 1 and
// 2, so a value added there needs its name at the same position here.
void describeSkillSetting(FieldList& f, SkillSetting& s) {
    f.add("skillName", s.skillName);
    f.add("icon", s.icon);
    f.add("skillPrefab", s.skillPrefab);
    f.add("AttackPoint", s.AttackPoint);
    f.add("skillAnimation", s.skillAnimation);
    f.add("manaCost", s.manaCost);
    f.add("castTime", s.castTime);
    f.add("skillDelay", s.skillDelay);
    f.add("description", s.description);
    f.add("castEffect", s.castEffect);
    f.add("sendMsg", s.sendMsg);
    f.addEnum("whileAttack", s.whileAttack, {"MeleeFwd", "Immobile", "WalkFree"});
}

Handle<AttackTriggerC> AttackTriggerC::ins;

namespace {

// Legacy combo clips play on a layer over the walk clips, casts one above them.
constexpr int kComboLayer = 15;
constexpr int kCastLayer = 16;
// A state-machine combo step recovers this much sooner than its clip lasts.
constexpr float kRecoveryShortening = 0.3f;

// Tags that the raycast aim turns towards; the ray may hit other objects, but they do not move the
// attack point.
bool isAimTarget(const GameObject& o) {
    return o.compareTag("Enemy") || o.compareTag("Building") || o.compareTag("Props") || o.compareTag("Vehicle");
}

}  // namespace

// Lists the controller's fields under their member names, with the voices of the nested sound
// record placed flat among them. flinchFrame_ is not listed, as it only matters within the frame
// that wrote it.
void AttackTriggerC::describe(FieldList& fields) {
    fields.add("mainModel", mainModel);
    fields.add("QM", QM);
    fields.add("gameplay", gameplay);
    fields.add("attackPoint", attackPoint);
    fields.add("cameraZoomPoint", cameraZoomPoint);
    fields.add("attackPrefab", attackPrefab);
    fields.add("useMecanim", useMecanim);
    fields.addEnum("whileAttack", whileAttack, {"MeleeFwd", "Immobile", "WalkFree"});
    fields.addEnum("aimingType", aimingType, {"Normal", "Raycast"});
    fields.add("atkDelay", atkDelay);
    fields.add("freeze", freeze);
    fields.add("skillIconSize", skillIconSize);
    fields.add("trig", trig);
    fields.add("attackSpeed", attackSpeed);
    fields.add("nextFire", nextFire);
    fields.add("atkDelay1", atkDelay1);
    fields.add("attackCombo", attackCombo);
    fields.add("attackAnimationSpeed", attackAnimationSpeed);
    fields.addRecords("skill", skill, describeSkillSetting);
    fields.add("SpecialAttack", SpecialAttack);
    fields.add("isAttacking", isAttacking);
    fields.add("hurt", hurt);
    fields.add("specialAttackAnimation", specialAttackAnimation);
    fields.add("meleefwd", meleefwd);
    fields.add("callMade", callMade);
    fields.add("isCasting", isCasting);
    fields.add("c", c);
    fields.add("conCombo", conCombo);
    fields.add("Maincam", Maincam);
    fields.add("OtherCam", OtherCam);
    fields.add("MaincamPrefab", MaincamPrefab);
    fields.add("attackPointPrefab", attackPointPrefab);
    fields.add("str", str);
    fields.add("matk", matk);
    fields.add("aimIcon", aimIcon);
    fields.add("aimIconSize", aimIconSize);
    fields.add("flinch", flinch);
    fields.add("skillEquip", skillEquip);
    fields.add("knock", knock);
    // The voices, by the names of the game's sounds.
    fields.add("attackComboVoice", sound.attackComboVoice);
    fields.add("magicCastVoice", sound.magicCastVoice);
    fields.add("hurtVoice", sound.hurtVoice);
    fields.add("pet", pet);
    fields.add("castEff", castEff);
    fields.add("braveIcon", braveIcon);
    fields.add("barrierIcon", barrierIcon);
    fields.add("faithIcon", faithIcon);
    fields.add("magicBarrierIcon", magicBarrierIcon);
    fields.add("currentAttackId", currentAttackId);
    fields.add("HurtPnl", HurtPnl);
}

void AttackTriggerC::awake() {
    // This comes first because the status, the combo layers below and the clip helpers all work on
    // mainModel; a character without a separate model animates itself.
    if (!mainModel) mainModel = &gameObject();
    ins = this;
    // A kit hit calls the controller and then broadcasts the message as well: one hit is
    // one flinch, so the message counts only when no call came in the same frame.
    onMessage(game::Flinch, [this](const glm::vec3& dir) {
        if (flinchFrame_ != Time::frameCount()) Flinch(dir);
    });
    // The message carries the slot as a float, so it is cut to a whole number: 1.0 casts slot 1.
    onMessage(MagicAttackMessage, [this](const float slot) { MagicAttack(static_cast<int>(slot)); });
    if (StatusC* s = status()) {
        s->mainModel = mainModel;
        s->useMecanim = useMecanim;
    }
    gameObject().setTag("Player");
    QM = findFirst<missions::QuestManager>();
    if (!gameplay) gameplay = gameObject().getComponent<player::GamePlay>();

    // A camera is made only when none was assigned. It has to exist before the follow camera is
    // looked up below, because followCamera searches Maincam.
    if (!Maincam && MaincamPrefab) {
        if (GameObject* cam = instantiate(*MaincamPrefab, transform().position(), transform().rotation())) {
            cam->setActive(true);
            Maincam = cam;
        }
    }
    // The camera follows the zoom point only in Raycast mode and only if there is one; otherwise
    // it follows the character itself.
    if (FollowCamera* cam = followCamera()) {
        cam->target = cameraZoomPoint && aimingType == AimType::Raycast ? cameraZoomPoint.get() : &gameObject();
        cam->targetBody = &gameObject();
    }
    refreshAttack();

    // Legacy clips need their layer before the first attack plays. The walk over the combo ends at
    // the first empty name, so clips listed after a gap keep the layer they had.
    if (!useMecanim)
        if (Animation* legacy = mainModel->getComponent<Animation>())
            for (const std::string& clip : attackCombo) {
                if (clip.empty()) break;
                if (AnimationState* state = legacy->state(clip)) state->layer = kComboLayer;
            }

    // Without an attack point nothing could be aimed or spawned, so a failure here sets freeze,
    // which makes update return at once, and leaves awake early.
    if (!attackPoint) {
        if (!attackPointPrefab) {
            logDebug("Please assign Attack Point");
            freeze = true;
            return;
        }
        GameObject* point = instantiate(*attackPointPrefab, transform().position(), transform().rotation());
        if (!point) {
            logDebug("Please assign Attack Point");
            freeze = true;
            return;
        }
        point->setActive(true);
        // As a child of the character the new point moves along with it; update then only has to
        // turn it.
        point->setParent(&gameObject());
        attackPoint = point;
    }
    if (aimingType == AimType::Raycast)
        if (FollowCamera* cam = followCamera()) cam->lockOn = true;
}

// The order matters: the holds come first, so a held character neither lunges, aims nor attacks;
// aiming comes before input, so an attack started this frame leaves from a freshly turned point.
void AttackTriggerC::update() {
    if (freeze || atkDelay || Time::timeScale() == 0.0f) return;
    if (const StatusC* s = status(); s && s->freeze) return;
    if (world::GlobalConditionC::freezeAll || world::GlobalConditionC::freezePlayer || flinch) return;

    // The lunge is applied frame by frame for as long as meleefwd is set, by MeleeDash for a combo
    // step or by MagicSkill for a whole cast.
    if (meleefwd)
        if (CharacterController* body = gameObject().getComponent<CharacterController>())
            body->move(transform().forward() * kLungeSpeed * Time::deltaTime());

    if (aimingType == AimType::Raycast) {
        aimRaycast();
    } else if (const FollowCamera* cam = followCamera(); cam && attackPoint) {
        attackPoint->transform().setRotation(cam->aim);
    }

    const float now = Time::time();
    // getKey is true while the key is held, so holding it walks through the combo step by step.
    // nextFire and isCasting keep the presses apart.
    if (Input::getKey("A") && now > nextFire && !isCasting) {
        // c survives between presses so that the next one continues the combo. With nextFire at
        // 2.0, a press at 2.4 plays the next step, while one at 2.6 is past the 0.5 s window and
        // starts again from the first.
        if (now > nextFire + kComboWindow) c = 0;
        if (!attackCombo.empty()) {
            ++conCombo;
            startRoutine(AttackCombo());
        }
    }
    // Guards the index as well as the prefab, since the skill list may hold fewer slots than there
    // are keys.
    const auto castable = [this](const int slot) {
        return slot >= 0 && slot < static_cast<int>(skill.size()) && static_cast<bool>(skill[slot].skillPrefab);
    };
    if (Input::getButtonDown("Fire2") && now > nextFire && !isCasting && castable(skillEquip)) {
        const StatusC* s = status();
        if (!s || !s->silence) startRoutine(MagicSkill(skillEquip));
    }
    // The number keys only choose the slot that "Fire2" will cast; they cast nothing themselves.
    // The choice is locked while an attack or cast runs.
    static constexpr std::string_view kSlotKeys[] = {"1", "2", "3"};
    for (int slot = 0; slot < 3; ++slot)
        if (Input::getKeyDown(kSlotKeys[slot]) && !isCasting && castable(slot)) skillEquip = slot;
}

// Turns the attack point along a ray through the middle of the view, which is 0.5, 0.5 in viewport
// coordinates. If the ray meets nothing, the point takes the follow camera's aim, as in Normal
// mode.
void AttackTriggerC::aimRaycast() {
    GameObject* point = attackPoint.get();
    const GameObject* camObject = Maincam.get();
    const Camera* camera = camObject ? camObject->getComponent<Camera>() : nullptr;
    if (!point || !camera) return;
    RaycastHit hit;
    if (!PhysicsWorld::get().raycast(camera->viewportPointToRay(glm::vec2(0.5f)), hit)) {
        if (const FollowCamera* cam = followCamera()) point->transform().setRotation(cam->aim);
        return;
    }
    // A hit on an object without a target tag leaves the point's rotation as it was.
    if (hit.gameObject && isAimTarget(*hit.gameObject)) point->transform().lookAt(hit.point);
}

// Plays one combo step for each count in conCombo, which update raises per accepted press. The
// list must not be empty, as attackCombo[c] is read straight away; update checks this before
// starting it. With the default times a press at 0 s spawns its attack at 0.1 s, sets nextFire to
// 0.25 s and ends at about 0.25 s, with c left on the next step.
Routine AttackTriggerC::AttackCombo() {
    const int length = static_cast<int>(attackCombo.size());
    if (c >= length) c = 0;
    float recovery = 0.0f;
    if (attackCombo[c].empty()) {
        logDebug("Please assign attack animation in Attack Combo");
        co_return;
    }
    refreshAttack();
    isCasting = true;
    // MeleeFwd lunges on a timer of its own beside this routine, and Immobile just stands; both
    // lose steering until the loop ends. WalkFree changes nothing, so the player can walk through
    // the attack.
    if (whileAttack == whileAtk::MeleeFwd) {
        setSteering(false);
        startRoutine(MeleeDash());
    } else if (whileAttack == whileAtk::Immobile) {
        setSteering(false);
        isAttacking = true;
    }
    // The voice list may be shorter than the combo; steps beyond it are silent.
    if (c < static_cast<int>(sound.attackComboVoice.size())) playVoice(sound.attackComboVoice[c]);

    while (true) {
        // The only way out of the loop, so the cast flag and the steering are given back here,
        // after the last step's wait.
        if (conCombo <= 0) {
            isCasting = false;
            setSteering(true);
            isAttacking = false;
            co_return;
        }
        const std::string step = attackCombo[c];
        if (useMecanim) {
            if (PlayerMecanimAnimationC* driver = mecanimDriver()) driver->AttackAnimation(step);
            const Animator* animator = mainModel ? mainModel->getComponent<Animator>() : nullptr;
            recovery = (animator ? animator->currentStateInfo(0).length : 0.0f) - kRecoveryShortening;
        } else {
            playClip(step, attackAnimationSpeed);
            recovery = clipLength(step);
        }
        // Lets the animation swing before the attack object appears.
        co_await wait(atkDelay1);

        ++c;
        nextFire = Time::time() + attackSpeed;
        if (const GameObject* prefab = attackPrefab.get(); prefab && attackPoint) {
            const StatusC* s = status();
            spawnAttack(*prefab, *attackPoint, s ? s->hiddenStatus.drainTouch : 0);
        }
        // The count drops only after the spawn. Between steps the wait is attackSpeed; after the
        // last step c returns to 0 and atkDelay holds update for the recovery, so a legacy clip of
        // 0.8 s blocks new input for 0.8 s.
        --conCombo;
        if (c < length) {
            co_await wait(attackSpeed);
        } else {
            c = 0;
            atkDelay = true;
            co_await wait(recovery);
            atkDelay = false;
        }
    }
}

// At kLungeSpeed 5 the 0.2 s carry the character about one unit, less if a hold stops update in
// the meantime.
Routine AttackTriggerC::MeleeDash() {
    meleefwd = true;
    co_await wait(0.2);
    meleefwd = false;
}

// Whole-number division drops the fraction: a cost of 10 with 25 percent off is 75 * 10 / 100 = 7.
// A reduction above 100 is held at a cost of 0, and one of 0 or less leaves the cost as it is.
int AttackTriggerC::reducedCost(const int manaCost, const int mpReduce) {
    if (mpReduce <= 0) return manaCost;
    return std::max(0, 100 - mpReduce) * manaCost / 100;
}

// Casts one slot: checks and mana first, then animation and cast effect, the wait of castTime, the
// skill's object, and the wait of skillDelay. Any cast also sends the combo back to its first
// step.
Routine AttackTriggerC::MagicSkill(const int skillID) {
    c = 0;
    if (skillID < 0 || skillID >= static_cast<int>(skill.size())) {
        logDebug("Skill slot " + std::to_string(skillID) + " does not exist; the character has " +
                 std::to_string(skill.size()) + " slots");
        co_return;
    }
    // Copied so that the times and the clip name stay the same across the waits below.
    const SkillSetting slot = skill[skillID];
    StatusC* s = status();
    const int cost = reducedCost(slot.manaCost, s ? s->hiddenStatus.mpReduce : 0);
    // Mana equal to the cost is enough. A character without a status cannot cast.
    if (!s || s->mana < static_cast<float>(cost)) co_return;
    if (!slot.sendMsg.empty()) gameObject().broadcast(slot.sendMsg);
    s->mana -= static_cast<float>(cost);
    if (slot.skillAnimation.empty()) {
        logDebug("Please assign skill animation in Skill Animation");
        co_return;
    }
    refreshAttack();
    if (s->silence) co_return;

    playVoice(sound.magicCastVoice);
    isCasting = true;
    if (slot.whileAttack == whileAtk::MeleeFwd) {
        setSteering(false);
        meleefwd = true;
    } else if (slot.whileAttack == whileAtk::Immobile) {
        setSteering(false);
    }
    if (useMecanim) {
        if (PlayerMecanimAnimationC* driver = mecanimDriver()) driver->AttackAnimation(slot.skillAnimation);
    } else {
        if (Animation* legacy = mainModel ? mainModel->getComponent<Animation>() : nullptr)
            if (AnimationState* state = legacy->state(slot.skillAnimation)) state->layer = kCastLayer;
        playClip(slot.skillAnimation, 1.0f);
    }
    if (const GameObject* effect = slot.castEffect.get())
        if (GameObject* shown = instantiate(*effect, transform().position(), transform().rotation())) {
            shown->setActive(true);
            shown->setParent(&gameObject());
            castEff = shown;
        }

    // isCasting stays set through both waits, so with the default times the keys are shut for 0.5
    // + 0.3 = 0.8 s.
    nextFire = Time::time() + slot.skillDelay;
    if (FollowCamera* cam = followCamera()) cam->lockOn = true;
    co_await wait(slot.castTime);

    // Raycast mode keeps the lock that awake gave it; only Normal mode lets go after the cast.
    if (aimingType == AimType::Normal)
        if (FollowCamera* cam = followCamera()) cam->lockOn = false;
    // The handle is asked again because the effect may have removed itself during the wait.
    if (GameObject* effect = castEff.get()) destroy(*effect);

    // Slot 1 is the special: its object shows instead of a projectile.
    if (skillID == 1) {
        if (GameObject* special = SpecialAttack.get()) special->setActive(true);
    } else if (const GameObject* prefab = skill[skillID].skillPrefab.get()) {
        // A slot without its own point casts from the controller's.
        const GameObject* at = skill[skillID].AttackPoint ? skill[skillID].AttackPoint.get() : attackPoint.get();
        spawnAttack(*prefab, at ? *at : gameObject(), 0);
    }
    co_await wait(slot.skillDelay);
    isCasting = false;
    meleefwd = false;
    setSteering(true);
}

// The entry for the on-screen buttons. It bypasses the key checks in update and relies on
// MagicSkill for the range, mana and silence checks.
void AttackTriggerC::MagicAttack(const int id) {
    startRoutine(MagicSkill(id));
    startRoutine(attackDisabler(id));
}

// Empties the button's picture and refills it as a cooldown display. Only slots 0 and 1 have such
// buttons.
Routine AttackTriggerC::attackDisabler(const int id) {
    if (id != 0 && id != 1) co_return;
    Handle<Button> button = skillButton(id);
    if (!button) co_return;
    // The fire ball is back after about 4 s, the ice after about 10 s.
    const float step = id == 0 ? 0.025f : 0.01f;
    const auto image = [&button]() -> Image* { return button ? button->gameObject().getComponent<Image>() : nullptr; };
    button->interactable = false;
    if (Image* i = image()) i->setFillAmount(0.0f);
    // Ten ticks a second: 0.025 a tick needs 40 ticks, 0.01 needs 100. The handle is tested again
    // after each wait because the button may be gone by then, and the loop also ends if something
    // else enables the button.
    while (button && !button->interactable) {
        co_await wait(0.1);
        Image* i = image();
        if (!button || !i) co_return;
        i->setFillAmount(i->fillAmount() + step);
        if (i->fillAmount() >= 1.0f) button->interactable = true;
    }
}

void AttackTriggerC::Flinch(const glm::vec3& dir) {
    // Recorded before any return, so that the message following in the same frame is recognised as
    // the same hit.
    flinchFrame_ = Time::frameCount();
    // The voice needs a living character but ignores freezePlayer, which is tested after it.
    if (const StatusC* s = status(); s && s->health > 0) playVoice(sound.hurtVoice);
    if (world::GlobalConditionC::freezePlayer) return;
    knock = dir;
    setSteering(false);
    if (gameObject().activeInHierarchy()) startRoutine(KnockBack());
    if (!hurt.empty()) {
        if (useMecanim) {
            if (PlayerMecanimAnimationC* driver = mecanimDriver()) driver->PlayAnim(hurt);
        } else {
            playClip(hurt, 1.0f);
        }
    }
    if (FollowCamera* cam = followCamera()) cam->shake();
    setSteering(true);
}

// Raises the flag that holds update and shows the hurt panel for the same half second. The panel
// is looked up again after the wait, since it may have been destroyed.
Routine AttackTriggerC::KnockBack() {
    flinch = true;
    if (GameObject* panel = HurtPnl.get(); panel && !panel->activeSelf()) panel->setActive(true);
    co_await wait(kFlinchSeconds);
    if (GameObject* panel = HurtPnl.get(); panel && panel->activeSelf()) panel->setActive(false);
    flinch = false;
}

void AttackTriggerC::specialAttack() {
    if (useMecanim) {
        if (Animator* animator = mainModel ? mainModel->getComponent<Animator>() : nullptr)
            animator->play(specialAttackAnimation);
    } else {
        playClip(specialAttackAnimation, 1.0f);
    }
    setSteering(false);
}

// Numbers other than 1 and 2 mean MeleeFwd, so an unknown value still gives a valid mode.
void AttackTriggerC::WhileAttackSet(const int watk) {
    whileAttack = watk == 2 ? whileAtk::WalkFree : watk == 1 ? whileAtk::Immobile : whileAtk::MeleeFwd;
}

StatusC* AttackTriggerC::status() const { return gameObject().getComponent<StatusC>(); }

CharacterMotor* AttackTriggerC::motor() const { return gameObject().getComponent<CharacterMotor>(); }

FollowCamera* AttackTriggerC::followCamera() const {
    const GameObject* cam = Maincam.get();
    return cam ? cam->getComponent<FollowCamera>() : nullptr;
}

PlayerMecanimAnimationC* AttackTriggerC::mecanimDriver() const {
    return gameObject().getComponent<PlayerMecanimAnimationC>();
}

void AttackTriggerC::setSteering(const bool on) const {
    if (CharacterMotor* m = motor()) m->canControl = on;
}

// Run at awake and at the start of each combo or cast, so changed equipment counts from the next
// attack on. Without a status the values set on the controller stay.
void AttackTriggerC::refreshAttack() {
    if (const StatusC* s = status()) {
        str = s->addAtk;
        matk = s->addMatk;
    }
}

// An empty name means no voice and is passed over quietly; a name the library does not know is
// logged.
void AttackTriggerC::playVoice(const std::string& clip) const {
    if (clip.empty()) return;
    AudioSource* source = gameObject().getComponent<AudioSource>();
    const AudioClipRef voice = AudioLibrary::get(clip);
    if (!voice) {
        logDebug("The voice \"" + clip + "\" of " + gameObject().name() + " is not one of the game's sounds");
        return;
    }
    if (source) source->playOneShot(voice);
}

void AttackTriggerC::playClip(const std::string& clip, const float speed) const {
    Animation* legacy = mainModel ? mainModel->getComponent<Animation>() : nullptr;
    if (!legacy || clip.empty()) return;
    if (AnimationState* state = legacy->state(clip)) {
        state->speed = speed;
        // Rewinding makes a clip that is still playing start over when the same step comes again.
        state->time = 0.0f;
    }
    legacy->play(clip);
}

// A missing clip counts as 0 s, so the recovery after it adds no delay.
float AttackTriggerC::clipLength(const std::string& clip) const {
    const Animation* legacy = mainModel ? mainModel->getComponent<Animation>() : nullptr;
    const AnimationState* state = legacy ? legacy->state(clip) : nullptr;
    return state ? state->length() : 0.0f;
}

// The copy takes the point's position and rotation, which is how the aim reaches the attack. It is
// activated explicitly, so the prefab may be stored inactive. Returns null if no copy could be
// made.
GameObject* AttackTriggerC::spawnAttack(const GameObject& prefab, const GameObject& at, const int drain) {
    GameObject* hit = instantiate(prefab, at.transform().position(), at.transform().rotation());
    if (!hit) return nullptr;
    hit->setActive(true);
    if (AttackStatus* attack = hit->getComponentInChildren<AttackStatus>()) {
        attack->setting(str, matk, "Player", &gameObject());
        // Added to the prefab's own drain: 5 on the prefab and 10 from equipment give 15. Skills
        // pass 0.
        attack->drain += drain;
    }
    return hit;
}

// The quest screen's fire-ball and ice buttons belong to the quest controller.
Button* AttackTriggerC::skillButton(const int id) const {
    const missions::QuestManager* quest = missions::QuestManager::ins.get();
    if (!quest) return nullptr;
    return id == 0 ? quest->FireBallAttackBtn.get() : quest->IceAttackBtn.get();
}

}  // namespace apex::combat
