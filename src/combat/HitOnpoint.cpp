#include "combat/HitOnpoint.h"

#include "combat/AttackTriggerC.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "combat/StatusC.h"
#include "game/GameTags.h"
#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "world/PatrollingAiC.h"

namespace apex::combat {

namespace {

void show(const Handle<GameObject>& object, const bool visible) {
    if (GameObject* o = object.get(); o && o->activeSelf() != visible) o->setActive(visible);
}

bool shown(const Handle<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeSelf();
}

// The patrol of an enemy that can be picked: one tagged "Enemy" with a marker to show.
world::PatrollingAiC* markable(const GameObject& o) {
    if (!o.compareTag(game::tags::Enemy)) return nullptr;
    auto* patrol = o.getComponent<world::PatrollingAiC>();
    return patrol && patrol->Target ? patrol : nullptr;
}

}  // namespace

void HitOnpoint::describe(FieldList& fields) {
    fields.add("anim", anim);
    fields.add("Attack", Attack);
    fields.add("Pos", Pos);
    fields.add("GetTarget", GetTarget);
    fields.add("CastEffect", CastEffect);
    fields.add("AttackLeft", AttackLeft);
    fields.add("WatchVideoMsg", WatchVideoMsg);
    fields.add("AttackLeftText", AttackLeftText);
    fields.add("SpecialAttackPrefab", SpecialAttackPrefab);
    fields.add("QM", QM);
    fields.add("EnemiesPicked", EnemiesPicked);
    fields.add("noOfEnemies", noOfEnemies);
    fields.add("attackBtn", attackBtn);
}

void HitOnpoint::awake() {
    // What the game screen's controls call.
    onMessage("GetTargets", [this] { GetTargets(); });
    onMessage("BeginSuperAttack", [this] { BeginSuperAttack(); });
    onMessage("CancelAttack", [this] { CancelAttack(); });
    onMessage("watchVideo", [this] { watchVideo(); });
}

void HitOnpoint::start() {
    anim = gameObject().getComponent<Animator>();
    if (!QM) QM = missions::QuestManager::ins ? missions::QuestManager::ins : findFirst<missions::QuestManager>();
    AttackLeft = Prefs::getInt(keys::SpecialAttacks.name, keys::SpecialAttacks.absent);
    showCharges();
}

void HitOnpoint::update() {
    if (!GetTarget) return;
    glm::vec2 at;
    if (tappedThisFrame(at)) pickAt(at);
}

// Only a finger that has just come down counts; with no touch screen, the left mouse
// button stands in for the finger.
bool HitOnpoint::tappedThisFrame(glm::vec2& at) const {
    if (Input::touchCount() > 0) {
        const Touch& first = Input::getTouch(0);
        if (first.phase != TouchPhase::Began) return false;
        at = first.position;
        return true;
    }
    if (!Input::getMouseButtonDown(0)) return false;
    at = Input::mousePosition();
    return true;
}

void HitOnpoint::pickAt(const glm::vec2& screenPoint) {
    // A tap on one of the screen's buttons (the strike or cancel button) is that button's.
    if (const UiSystem* ui = Engine::current().findSystem<UiSystem>(); ui && ui->hitAt(screenPoint).control) return;
    const Camera* camera = Camera::main();
    if (!camera) camera = Camera::screenCamera();
    if (!camera) return;
    Pos = glm::vec3(screenPoint, 0.0f);
    hit = RaycastHit{};
    if (!PhysicsWorld::get().raycast(camera->screenPointToRay(screenPoint), hit, kInfinity, kAllLayers,
                                     QueryTriggers::Ignore))
        return;
    GameObject* enemy = hit.gameObject;
    world::PatrollingAiC* patrol = enemy ? markable(*enemy) : nullptr;
    // A picked enemy's marker is hidden, so it cannot be picked twice; one already
    // falling is no target either.
    if (!patrol || !shown(patrol->Target) || !canBeStruck(*enemy)) return;
    if (noOfEnemies >= kMaxPicks) {
        EndAttack();
        return;
    }
    if (static_cast<int>(EnemiesPicked.size()) <= noOfEnemies) EnemiesPicked.resize(noOfEnemies + 1);
    EnemiesPicked[noOfEnemies] = enemy;
    logDebug(enemy->name());
    show(patrol->Target, false);
    show(patrol->SelectedParticles, true);
    noOfEnemies += 1;
    if (attackBtn) show(Handle<GameObject>(attackBtn->gameObject()), true);
}

void HitOnpoint::GetTargets() {
    showGameScreen(false);
    tagPlayer(false);
    if (AttackLeft <= 0) {
        show(WatchVideoMsg, true);
        return;
    }
    // A new picking starts empty: enemies picked for an earlier one are not struck again.
    forgetPicks();
    GetTarget = true;
    Time::setTimeScale(kPickingTimeScale);
    Engine::current().forEachWithTag(game::tags::Enemy, [](GameObject& o) {
        world::PatrollingAiC* patrol = markable(o);
        if (!patrol || !canBeStruck(o)) return;
        logDebug(o.name());
        show(patrol->Target, true);
    });
}

void HitOnpoint::EndAttack() {
    GetTarget = false;
    Engine::current().forEachWithTag(game::tags::Enemy, [](GameObject& o) {
        if (world::PatrollingAiC* patrol = markable(o)) show(patrol->Target, false);
    });
}

void HitOnpoint::BeginSuperAttack() {
    // The strike button can be shown again by a pick made while a strike runs; a strike
    // with no charge left would drive the count below zero.
    if (AttackLeft <= 0) return;
    show(CastEffect, true);
    Time::setTimeScale(kStrikeTimeScale);
    AttackLeft -= 1;
    Prefs::setInt(keys::SpecialAttacks.name, AttackLeft);
    if (attackBtn) show(Handle<GameObject>(attackBtn->gameObject()), false);
    if (const GameObject* effect = SpecialAttackPrefab.get()) {
        GameObject* copy = instantiate(*effect, transform().position(), effect->transform().rotation());
        if (copy) copy->setActive(true);
        strikeEffect_ = copy;
    }
    const auto* attacks = gameObject().getComponent<AttackTriggerC>();
    if (auto* driver = gameObject().getComponent<PlayerMecanimAnimationC>(); driver && attacks && !attacks->skill.empty())
        driver->AttackAnimation(attacks->skill[0].skillAnimation);
    startRoutine(AttackInProgress());
}

Routine HitOnpoint::AttackInProgress() {
    co_await wait(kWindUp);
    for (std::size_t i = 0; i < EnemiesPicked.size(); ++i) {
        const Handle<GameObject> enemy = EnemiesPicked[i];
        if (!enemy || !canBeStruck(*enemy)) continue;
        co_await wait(kBetweenKills);
        // It may have fallen to another blow meanwhile: its kill was paid then.
        if (!enemy || !canBeStruck(*enemy)) continue;
        StatusC* status = enemy->getComponent<StatusC>();
        // The blow kills outright, whatever health and defence the enemy had.
        status->health = 0;
        status->dead = true;
        status->Death();
    }
    co_await wait(kAfterStrike);
    GetTarget = false;
    tagPlayer(true);
    showGameScreen(true);
    showCharges();
    noOfEnemies = 0;
    EndAttack();
    show(CastEffect, false);
    if (GameObject* effect = strikeEffect_.get()) destroy(*effect);
    Time::setTimeScale(1.0f);
}

void HitOnpoint::CancelAttack() {
    Time::setTimeScale(1.0f);
    GetTarget = false;
    tagPlayer(true);
    showGameScreen(true);
    if (attackBtn) show(Handle<GameObject>(attackBtn->gameObject()), false);
    forgetPicks();
    Engine::current().forEachWithTag(game::tags::Enemy, [](GameObject& o) {
        if (world::PatrollingAiC* patrol = markable(o)) {
            show(patrol->Target, false);
            show(patrol->SelectedParticles, false);
        }
    });
}

void HitOnpoint::watchVideo() { watchVideoReward(); }

void HitOnpoint::watchVideoReward() {
    UpdateAttacks(1);
    tagPlayer(true);
    showGameScreen(true);
    show(WatchVideoMsg, false);
}

void HitOnpoint::UpdateAttacks(const int x) {
    AttackLeft += x;
    showCharges();
    Prefs::setInt(keys::SpecialAttacks.name, AttackLeft);
}

bool HitOnpoint::canBeStruck(const GameObject& enemy) {
    if (enemy.destroyQueued()) return false;
    const StatusC* status = enemy.getComponent<StatusC>();
    // A death switches the enemy's status off; the body lingers a few seconds after it.
    return status && status->enabled() && !status->dead;
}

void HitOnpoint::forgetPicks() {
    for (Handle<GameObject>& picked : EnemiesPicked) {
        if (picked)
            if (auto* patrol = picked->getComponent<world::PatrollingAiC>()) show(patrol->SelectedParticles, false);
        picked.reset();
    }
    noOfEnemies = 0;
}

void HitOnpoint::showGameScreen(const bool visible) const {
    if (!QM) return;
    show(QM->GameBtns, visible);
    show(QM->mapPnl, visible);
}

void HitOnpoint::tagPlayer(const bool val) const {
    if (QM) QM->TagPlayer(val);
}

void HitOnpoint::showCharges() const {
    if (Text* text = AttackLeftText.get()) text->text = std::to_string(AttackLeft);
}

}  // namespace apex::combat
