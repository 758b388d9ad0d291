// Timed statuses on a character: poison, silence, stun, web and ice, and the four buffs.
// Each runs as a routine of the status; its flag is its state, and a second application
// while it runs neither stacks nor extends it.

#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "combat/PlayerMecanimAnimationC.h"
#include "combat/StatusC.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/PopupText.h"
#include "world/GlobalConditionC.h"
#include "world/PatrollingAiC.h"

namespace apex::combat {

namespace {

// Legacy clips of a lock play above every other layer.
constexpr int kLockLayer = 25;
const glm::vec4 kIceBlue{0.6f, 0.85f, 1.0f, 1.0f};

void removeEffect(const Handle<GameObject>& copy) {
    if (copy) destroy(*copy);
}

// The engine stops a character's routines when it is hidden (the clan while the special
// attack or the rage takes the screen over) or removed. A status cut short that way is
// undone, so the character does not come back locked, immune or smoking for good.
class UndoIfCutShort {
public:
    explicit UndoIfCutShort(std::function<void()> undo) : undo_(std::move(undo)) {}
    UndoIfCutShort(const UndoIfCutShort&) = delete;
    UndoIfCutShort& operator=(const UndoIfCutShort&) = delete;
    ~UndoIfCutShort() {
        if (undo_) undo_();
    }
    void ranItsCourse() { undo_ = nullptr; }

private:
    std::function<void()> undo_;
};

}  // namespace

void StatusC::ApplyAbnormalStat(const int statId, const float dur) {
    // While the player is held still no character takes a status.
    if (world::GlobalConditionC::freezePlayer) return;
    const int ticks = static_cast<int>(std::floor(dur));
    switch (statId) {
        case 0: startRoutine(OnPoison(ticks)); break;
        case 1: startRoutine(OnSilence(dur)); break;
        case 2: startRoutine(OnStun(dur)); break;
        case 3: startRoutine(OnWebbedUp(dur)); break;
        case 4: startRoutine(OnIced(ticks)); break;
        default: break;
    }
}

void StatusC::ApplyBuff(const int statId, const float dur, const int amount) {
    switch (statId) {
        case 1: startRoutine(OnBarrier(amount, dur)); break;
        case 2: startRoutine(OnMagicBarrier(amount, dur)); break;
        case 3: startRoutine(OnBrave(amount, dur)); break;
        case 4: startRoutine(OnFaith(amount, dur)); break;
        default: break;
    }
}

// Resistance 0 or 1 always lets a status through, 50 about half the time, 100 never.
bool StatusC::resists(const int resistance) const {
    const int chance = 100 - resistance;
    if (chance <= 0) return true;
    return Random::range(0, 100) > chance;
}

GameObject* StatusC::spawnEffect(const Handle<GameObject>& effect, const bool turnsWithCharacter) {
    if (!effect) return nullptr;
    Transform& at = gameObject().transform();
    const glm::quat rotation = turnsWithCharacter ? at.rotation() : effect->transform().rotation();
    GameObject* copy = instantiate(*effect, at.position(), rotation);
    if (copy) copy->setParent(&gameObject());
    return copy;
}

void StatusC::playLegacyClip(const std::string& clip) const {
    Animation* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr;
    if (!animation) return;
    if (AnimationState* state = animation->state(clip)) state->layer = kLockLayer;
    animation->play(clip);
}

void StatusC::stopLegacyClip(const std::string& clip) const {
    if (Animation* animation = mainModel ? mainModel->getComponent<Animation>() : nullptr) animation->stop(clip);
}

Routine StatusC::OnPoison(int hurtTime) {
    // A poison of no tick would set the flag for good and make the character immune to
    // every later poison: it does not take hold.
    if (poison || hurtTime < 1 || dead) co_return;
    if (resists(totalResist.poisonResist)) co_return;
    poison = true;
    const int tickDamage = maxHealth * 2 / 100;
    Handle<GameObject> effect;
    UndoIfCutShort undo([this, &effect] {
        removeEffect(effect);
        poison = false;
    });
    while (poison && hurtTime > 0) {
        effect = spawnEffect(poisonEffect, false);
        co_await wait(0.7);
        // A character killed by something else meanwhile stays dead at 0: the poison ends.
        if (dead) {
            removeEffect(effect);
            poison = false;
            co_return;
        }
        // Poison wears a character down but never kills it.
        health -= tickDamage;
        if (health <= 1) health = 1;
        removeEffect(effect);
        hurtTime -= 1;
        if (hurtTime < 1) poison = false;
    }
    undo.ranItsCourse();
}

Routine StatusC::OnSilence(const float dur) {
    if (silence) co_return;
    if (resists(totalResist.silenceResist)) co_return;
    silence = true;
    const Handle<GameObject> effect(spawnEffect(silenceEffect, true));
    UndoIfCutShort undo([this, effect] {
        removeEffect(effect);
        silence = false;
    });
    co_await wait(dur);
    removeEffect(effect);
    silence = false;
    undo.ranItsCourse();
}

Routine StatusC::OnStun(const float dur) {
    return lockedFor(stun, totalResist.stunResist, stunEffect, false, stunAnimation, dur);
}

Routine StatusC::OnWebbedUp(const float dur) {
    return lockedFor(web, totalResist.webResist, webbedUpEffect, true, webbedUpAnimation, dur);
}

Routine StatusC::lockedFor(bool& flag, const int resistance, const Handle<GameObject>& effectTemplate,
                           const bool effectTurnsWithCharacter, const std::string& clip, const float dur) {
    if (flag) co_return;
    if (resists(resistance)) co_return;
    flag = true;
    freeze = true;
    const Handle<GameObject> effect(spawnEffect(effectTemplate, effectTurnsWithCharacter));
    // A state-machine character plays its lock through its animation driver; one without
    // a driver is still locked, only without the clip.
    const bool legacyClip = !clip.empty() && !useMecanim;
    if (legacyClip) playLegacyClip(clip);
    if (!clip.empty() && useMecanim)
        if (auto* driver = gameObject().getComponent<PlayerMecanimAnimationC>()) driver->PlayAnim(clip);
    const auto release = [this, &flag, effect, legacyClip, clip] {
        removeEffect(effect);
        if (legacyClip) stopLegacyClip(clip);
        // Stun, web and ice share the lock: whichever ends first frees the character.
        freeze = false;
        flag = false;
    };
    UndoIfCutShort undo(release);
    co_await wait(dur);
    release();
    undo.ranItsCourse();
}

Routine StatusC::OnIced(int hurtTime) {
    if (iced || dead) co_return;
    iced = true;
    freeze = true;
    const auto thaw = [this] {
        iced = false;
        freeze = false;
        logDebug("end");
        if (!useMecanim && !icedUpAnimation.empty()) stopLegacyClip(icedUpAnimation);
    };
    UndoIfCutShort undo(thaw);
    if (!icedUpAnimation.empty()) {
        if (!useMecanim) {
            playLegacyClip(icedUpAnimation);
        } else if (auto* animator = gameObject().getComponent<Animator>()) {
            animator->play(icedUpAnimation);
            animator->setBool("walk", false);
            animator->setBool("run", false);
        }
    }
    // An iced animal stays slow after the ice melts.
    if (auto* patrol = gameObject().getComponent<world::PatrollingAiC>()) {
        patrol->Run = false;
        patrol->idleDuration = 6.0f;
        patrol->moveDuration = 0.0f;
    }
    // A dead character stays at 0 and the ice stops ticking on it, whether a tick or
    // another blow killed it.
    while (iced && hurtTime > 0 && !dead) {
        co_await wait(0.8);
        if (dead) break;
        if (Popup) {
            popDamage = OnMagicDamage(Random::range(5, 10), static_cast<int>(Elementala::Ice));
            PopupText::spawn(Popup.get(), gameObject().transform().position(), popDamage, kIceBlue);
        }
        if (health <= 1 && !dead) health = 1;
        hurtTime -= 1;
    }
    thaw();
    undo.ranItsCourse();
}

Routine StatusC::buff(bool& flag, int& bonus, const int amount, const float dur) {
    if (flag) co_return;
    flag = true;
    bonus = amount;
    CalculateStatus();
    const auto wearOff = [this, &flag, &bonus] {
        bonus = 0;
        flag = false;
        CalculateStatus();
    };
    UndoIfCutShort undo(wearOff);
    co_await wait(dur);
    wearOff();
    undo.ranItsCourse();
}

Routine StatusC::OnBarrier(const int amount, const float dur) { return buff(barrier, buffDef, amount, dur); }
Routine StatusC::OnMagicBarrier(const int amount, const float dur) { return buff(mbarrier, buffMdef, amount, dur); }
Routine StatusC::OnBrave(const int amount, const float dur) { return buff(brave, buffAtk, amount, dur); }
Routine StatusC::OnFaith(const int amount, const float dur) { return buff(faith, buffMatk, amount, dur); }

}  // namespace apex::combat
