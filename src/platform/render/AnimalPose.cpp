/*
 * Poses a primitive animal each frame by blending motion weights into the rig's pivots.
 * lateUpdate() drives it: readAnimator() and then readAnimation() fill input and start one-off
 * motions, the weights ease toward what input asks for, the gait phase and one-off timers advance,
 * and apply() writes the transforms. play(), attack(), hurt() and jump() can also be called
 * directly; they only set state that the next lateUpdate() shows. Names become motions through
 * animalMotion(), and lastState_ remembers the name last acted on, so a one-off is not restarted
 * while the name stays the same.
 */
#include "platform/render/AnimalPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/AnimalMotion.h"

namespace apex {
namespace {

constexpr float kAttackLength = 0.6f;
constexpr float kHurtLength = 0.35f;
constexpr float kJumpLength = 0.7f;

glm::quat aboutX(const float r) { return glm::angleAxis(r, glm::vec3(1, 0, 0)); }
glm::quat aboutY(const float r) { return glm::angleAxis(r, glm::vec3(0, 1, 0)); }
glm::quat aboutZ(const float r) { return glm::angleAxis(r, glm::vec3(0, 0, 1)); }

// Eases a gait weight toward its target: about a fifth of a second to switch.
float approach(const float w, const float target, const float dt) {
    // At dt = 1/60 a sixth of the remaining gap closes in a frame. From 0.1 s up the factor is
    // held at 1, so a long frame lands on the target and cannot overshoot.
    return w + (target - w) * std::min(1.0f, dt * 10.0f);
}

// 0 -> 1 -> 0 over a one-off motion's length.
float pulse(const float t, const float length) {
    // A finished timer is set to -1, so a motion that has ended adds nothing. For a length of 0.6
    // the peak of 1 comes at t = 0.3.
    if (t < 0.0f || t > length) return 0.0f;
    return std::sin(glm::pi<float>() * t / length);
}

}  // namespace

void AnimalPose::attack(const int variant) {
    attackTime_ = 0.0f;
    attackVariant_ = variant;
}
void AnimalPose::hurt() { hurtTime_ = 0.0f; }
void AnimalPose::jump() { jumpTime_ = 0.0f; }

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first of the channel's parameter names the animator has.
int firstParameter(const Animator& a, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (a.hasParameter(n)) return a.parameterId(n);
    // readAnimator() skips negative ids and leaves that input as it was.
    return -1;
}

}  // namespace

bool AnimalPose::play(const std::string_view clip) {
    const AnimalMotion& motion = animalMotion();
    const auto it = motion.poseClips.find(lower(clip));
    const PoseMotion m = it == motion.poseClips.end() ? PoseMotion::Idle : it->second;
    const bool known = it != motion.poseClips.end();
    // All five flags are rewritten, so the clip replaces the earlier gait. An unknown clip clears
    // them and returns false; a clip mapped to idle clears them too but returns true.
    input.dead = known && m == PoseMotion::Dead;
    input.eat = known && m == PoseMotion::Eat;
    input.swim = known && m == PoseMotion::Swim;
    input.walk = known && m == PoseMotion::Walk;
    input.run = known && m == PoseMotion::Run;
    input.vertical = input.walk || input.run ? 1.0f : 0.0f;
    if (known) startOneOff(m, clip);
    return known;
}

void AnimalPose::startOneOff(const PoseMotion m, const std::string_view name) {
    // Names count from 1 and variants from 0: "bite2" gives variant 1, while "bite1" and plain
    // "bite" both give 0.
    if (m == PoseMotion::Attack) attack(std::max(0, lastDigit(name) - 1));
    else if (m == PoseMotion::Hurt) hurt();
    else if (m == PoseMotion::Jump) jump();
}

void AnimalPose::enterState(const std::string& name) {
    if (name == lastState_) return;
    // Stored even when no rule matches, so going to another state and back starts the one-off
    // again.
    lastState_ = name;
    if (const WordRule* rule = animalMotion().poseRule(name, true)) startOneOff(rule->motion, name);
}

void AnimalPose::readAnimator() {
    const Animator* a = drivingAnimator(gameObject());
    if (!a) return;
    const AnimalMotion& motion = animalMotion();
    // Names are looked up once per controller (and motion file); each frame reads by id.
    if (a->controller() != readFrom_ || motion.version != motionVersion_) {
        readFrom_ = a->controller();
        motionVersion_ = motion.version;
        for (std::size_t c = 0; c < ids_.size(); ++c) ids_[c] = firstParameter(*a, motion.channels[c]);
        // These are pointers into the motion's rules, so they must be rebuilt when the version
        // changes, before the loop below follows them. Idle is left out because it sets no flag.
        holds_.clear();
        rawState_.clear();  // so the state's holds are worked out again with these rules
        for (const WordRule& r : motion.poseStates)
            if (!isOneOff(r.motion) && r.motion != PoseMotion::Idle) holds_.push_back(&r);
    }
    using C = PoseChannel;
    const auto id = [&](const C c) { return ids_[static_cast<std::size_t>(c)]; };
    if (id(C::Turn) >= 0) input.horizontal = a->getFloat(id(C::Turn));
    if (id(C::Forward) >= 0) input.vertical = a->getFloat(id(C::Forward));
    if (id(C::Run) >= 0) input.run = a->getBool(id(C::Run));
    if (id(C::Walk) >= 0) input.walk = a->getBool(id(C::Walk));
    if (id(C::Eat) >= 0) input.eat = a->getBool(id(C::Eat));
    if (id(C::Swim) >= 0) input.swim = a->getBool(id(C::Swim));
    if (id(C::Dead) >= 0) input.dead = a->getBool(id(C::Dead));
    if (a->currentStateName(0) != rawState_) {
        rawState_ = a->currentStateName(0);
        state_ = lower(rawState_);
        // What the state holds while it plays, worked out once as it is entered.
        stateHolds_ = 0;
        // Each matching rule sets the bit of its PoseMotion, so a state can hold several at once:
        // eat (3) and swim (4) give 8 | 16 = 24.
        for (const WordRule* r : holds_)
            for (const std::string& w : r->words)
                if (state_.find(w) != std::string::npos) stateHolds_ |= 1u << static_cast<unsigned>(r->motion);
    }
    const auto holds = [&](const PoseMotion m) { return (stateHolds_ & (1u << static_cast<unsigned>(m))) != 0; };
    // Holds only switch flags on, over a false parameter, so they have to come after the parameter
    // reads above.
    if (holds(PoseMotion::Dead)) input.dead = true;
    if (holds(PoseMotion::Eat)) input.eat = true;
    if (holds(PoseMotion::Swim)) input.swim = true;
    if (holds(PoseMotion::Walk)) input.walk = true;
    if (holds(PoseMotion::Run)) input.run = true;
    enterState(state_);
}

void AnimalPose::readAnimation() {
    const Animation* anim = drawnAnimation(gameObject());
    if (!anim) return;
    const AnimationWeight* best = nullptr;
    // best points into this local list, so the list has to live until the name is taken. On equal
    // weights the earlier entry stays.
    const std::vector<AnimationWeight> weights = anim->weights();
    for (const AnimationWeight& w : weights)
        if (w.effectiveWeight > 0.0f && (!best || w.effectiveWeight > best->effectiveWeight)) best = &w;
    if (!best) return;
    const std::string clip = lower(best->name);
    if (clip != lastState_) {
        // One-off clips start their motion; looping clips set the gait.
        const AnimalMotion& motion = animalMotion();
        const auto it = motion.poseClips.find(clip);
        if (it != motion.poseClips.end() && isOneOff(it->second)) {
            // Not sent through play(), which would clear the gait: an attack clip plays over
            // whatever the animal was doing.
            lastState_ = clip;
            startOneOff(it->second, clip);
        } else if (play(clip)) {
            lastState_ = clip;
        }
    }
}

void AnimalPose::start() {
    // Animals of one herd should not step in lockstep.
    seed_ = static_cast<float>(gameObject().id().index % 97) * 0.61f;
    // Index 1 starts at 0.61 and index 2 at 1.22; indexes 97 apart share a phase. The seed also
    // shifts the clock given to apply(), so breathing and tail wags differ too.
    phase_ = seed_;
}

void AnimalPose::lateUpdate() {
    AnimalRig* rig = gameObject().getComponent<AnimalRig>();
    if (!rig) return;
    readAnimator();
    readAnimation();
    const float dt = Time::deltaTime();
    const bool moving =
        !input.dead && (input.walk || input.run || std::abs(input.vertical) > 0.1f || std::abs(input.horizontal) > 0.1f);
    // Swimming wins over running and walking, so at most one of the three gait weights below heads
    // for 1 while the others fade.
    const bool running = moving && input.run && !input.swim;
    walk_ = approach(walk_, moving && !running && !input.swim ? 1.0f : 0.0f, dt);
    run_ = approach(run_, running ? 1.0f : 0.0f, dt);
    swim_ = approach(swim_, input.swim && !input.dead ? 1.0f : 0.0f, dt);
    eat_ = approach(eat_, input.eat && !moving && !input.dead ? 1.0f : 0.0f, dt);
    // Falling over takes longer than getting into a gait.
    dead_ = input.dead ? std::min(1.0f, dead_ + dt / 0.6f) : approach(dead_, 0.0f, dt);

    // A walking animal with vertical at 0.2 still steps at 0.6 of full speed, so its legs do not
    // freeze; vertical = 1 gives 1.
    const float speed = std::clamp(std::max(std::abs(input.vertical), moving ? 0.6f : 0.0f), 0.0f, 1.0f);
    // Adding up increments, rather than multiplying time by speed, keeps the legs from jumping
    // when the speed changes. The small 0.3 term goes on while standing and stops at death.
    phase_ += dt * (walk_ * walkCycleSpeed * speed + run_ * runCycleSpeed + swim_ * 7.0f + (1.0f - dead_) * 0.3f);
    if (attackTime_ >= 0.0f) attackTime_ = attackTime_ + dt > kAttackLength ? -1.0f : attackTime_ + dt;
    if (hurtTime_ >= 0.0f) hurtTime_ = hurtTime_ + dt > kHurtLength ? -1.0f : hurtTime_ + dt;
    if (jumpTime_ >= 0.0f) jumpTime_ = jumpTime_ + dt > kJumpLength ? -1.0f : jumpTime_ + dt;
    apply(*rig, Time::time() + seed_);
}

void AnimalPose::apply(AnimalRig& rig, const float t) {
    const float phi = phase_;
    // Fades the living motions out as dead_ rises, so that a fallen animal's legs end in the dead
    // pose alone.
    const float alive = 1.0f - dead_;
    const float lunge = pulse(attackTime_, kAttackLength) * alive;
    const float flinch = pulse(hurtTime_, kHurtLength) * alive;
    const float hop = pulse(jumpTime_, kJumpLength) * alive;

    // Legs. Walk: diagonal pairs swing together. Run: a bounding gallop, front pair against
    // the back pair. Swim: quick short paddles. Dead: stiff and straight out.
    for (int i = 0; i < 4; ++i) {
        GameObject* hip = rig.hips[static_cast<std::size_t>(i)].get();
        if (!hip) continue;
        const bool diagonal = i == 0 || i == 3;  // front-left and back-right
        const bool front = i < 2;
        const float walkSwing = (diagonal ? 0.5f : -0.5f) * std::sin(phi);
        const float runSwing = (front ? 0.8f : -0.8f) * std::sin(phi + (i % 2) * 0.3f);
        const float swimSwing = (diagonal ? 0.45f : -0.45f) * std::sin(phi * 1.5f);
        const float attackReach = front ? -0.7f * lunge : 0.25f * lunge;
        const float tuck = (front ? -0.6f : 0.6f) * hop;
        const float deadSplay = (front ? -0.35f : 0.35f);
        // At full walk with sin(phi) = 1, legs 0 and 3 turn to 0.5 rad and legs 1 and 2 to -0.5;
        // fully dead, only the 0.35 splay is left.
        const float swing = alive * (walk_ * walkSwing + run_ * runSwing + swim_ * swimSwing + attackReach + tuck) +
                            dead_ * deadSplay;
        hip->transform().localRotation = aboutX(swing);
    }

    // Head: bobs with the walk, pitches down to eat and during the bite, up while swimming.
    if (GameObject* head = rig.headPivot.get()) {
        const float bob = 0.05f * std::sin(2.0f * phi) * (walk_ + 1.6f * run_);
        // The animal faces -Z, so a positive turn about X raises the head and eating takes it 0.75
        // rad down. Using 2 * phi makes it nod twice per stride.
        const float pitch = 0.1f * std::sin(2.0f * phi) * (walk_ + run_) - 0.75f * eat_ +
                            0.3f * swim_ - 0.45f * lunge + 0.35f * flinch + 0.04f * std::sin(t * 1.7f) * alive;
        head->transform().localPosition = rig.headRest + glm::vec3(0.0f, bob - 0.25f * eat_, -0.1f * lunge);
        head->transform().localRotation = aboutX(pitch * alive - 0.5f * dead_);
    }
    if (GameObject* jaw = rig.jawPivot.get()) {
        const float chew = eat_ * (0.2f + 0.2f * std::sin(t * 12.0f));
        const float bite = lunge * (attackVariant_ == 1 ? 0.9f : 0.6f);
        // The wider opening wins instead of the sum: chewing peaks at 0.4, a bite at 0.6, or 0.9
        // for variant 1.
        jaw->transform().localRotation = aboutX(std::max(chew, bite) + 0.3f * dead_);
    }
    // Tail: wags as the animal walks, streams back at a run, trails when swimming.
    if (GameObject* tail = rig.tailPivot.get()) {
        const float wag = 0.6f * std::sin(8.0f * t) * walk_ + 0.15f * std::sin(3.0f * t) * (1.0f - walk_ - run_);
        const float stream = 0.7f * run_ + 0.9f * swim_;
        tail->transform().localRotation = aboutY(wag * alive) * aboutX(stream * alive - 0.4f * dead_);
    }
    // Whole body: the bite lunges forward, a hit knocks it back, a jump lifts it, running
    // rocks it, swimming sinks it to the neck, and death rolls it onto its side.
    if (GameObject* model = rig.model.get()) {
        const float rock = 0.08f * std::sin(phi) * run_;
        const float breathe = 0.01f * std::sin(t * 2.0f) * alive;
        // Set afresh each frame on the model below the root, so offsets do not build up and the
        // root's own position is left alone.
        model->transform().localPosition =
            glm::vec3(0.0f, breathe + 0.6f * hop - 0.65f * swim_ + 0.2f * dead_ + 0.04f * std::abs(std::sin(phi)) * run_,
                      -0.35f * lunge + 0.18f * flinch);
        const float roll = 1.45f * dead_;
        // The roll is 1.45 rad, about 83 degrees, at dead_ = 1. A jump tips the nose up for its
        // first 0.35 s and down for the rest.
        model->transform().localRotation =
            aboutZ(roll) * aboutX(rock + 0.15f * lunge - 0.2f * flinch + 0.25f * hop * (jumpTime_ < kJumpLength * 0.5f ? 1.0f : -1.0f));
    }
}

}  // namespace apex
