/*
 * SetUp opens a world with an empty scene, and a test then calls build to get a wired controller
 * and predator, whose addresses the fixture keeps in its pointers for the test to read and change.
 * From there a test calls the predator's handlers directly or moves the engine on with frames and
 * seconds. Objects that a test adds after build get a frame of their own before they are used.
 * Visible results are read back through shown and the handles on the controller and the predator.
 */
#pragma once
// A small jungle for the predator's own actions: a real engine and save, the quest
// controller with the cameras, panels and buttons the predator drives, the predator with
// its status, animator, motor, two bodies (1 the rage body) and its buttons, and builders
// for carcasses and checkpoints.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include <memory>
#include <string>

#include "ads/AdsSequence.h"
#include "combat/StatusC.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/core.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "player/GamePlay.h"
#include "world/DestroyObjectC.h"

namespace apex::test {

class PredatorWorld : public GameWorldTest {
protected:
    void SetUp() override {
        openWorld(7);
        engine->registerScene("Jungle", [](Scene&) {});
        engine->loadSceneNow("Jungle");
    }

    void frames(const int n = 1) { engine->runFrames(n); }
    void seconds(const double s) { engine->runSeconds(s); }

    // The object is switched on or off before the caller adds components, so those of a hidden
    // object are added while it is inactive.
    GameObject& object(const std::string& name, const bool on = true) {
        GameObject& o = GameObject::create(name);
        o.setActive(on);
        return o;
    }
    // The Image goes on along with the Button because tests read a button's fill from its own
    // object, as the rage test does for the fire ball button.
    Button& button(const std::string& name) {
        GameObject& o = object(name);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }

    // The quest controller, then the predator; both start on the next frame.
    void build(const int currentQuest = 0, const bool freeRoam = false) {
        quest = &object("QuestManager").addComponent<missions::QuestManager>();
        quest->currentQuest = currentQuest;
        quest->isFreeModeActive = freeRoam;
        quest->MainCam = object("MainCam");
        quest->OtherCam = object("OtherCam", false);
        quest->GameBtns = object("GameBtns");
        quest->mapPnl = object("mapPnl");
        quest->FindParticles = object("FindParticles", false);
        quest->HeartParticles = object("HeartParticles", false);
        quest->companion = object("companion", false);
        quest->FireBallAttackBtn = button("FireBallAttackBtn");
        // Starts hidden, so that a rage showing it and the end of the rage hiding it can both be
        // seen.
        quest->FireBallAttackBtn->gameObject().setActive(false);
        quest->pauseBtn = button("pauseBtn");

        GameObject& wolf = object("Wolf");
        wolf.setTag("Player");
        status = &wolf.addComponent<combat::StatusC>();
        status->maxHealth = 100;
        // Both pools start below their maximums so that a meal's gain is not cut off: health goes
        // from 50 to 65 of 100 and mana from 10 to 15 of 50.
        status->health = 50;
        status->maxMana = 50;
        status->mana = 10.0f;
        auto states = std::make_shared<AnimatorController>();
        // The tests read these parameters back by name, so the spelling here, "Swiming" included,
        // has to match theirs.
        states->addParameter("Eat", AnimatorParameterType::Bool);
        states->addParameter("Swiming", AnimatorParameterType::Bool);
        states->addState("idle", 1.0f);
        states->addState("change", 2.5f, false);
        animator = &wolf.addComponent<Animator>();
        animator->setController(states);
        motor = &wolf.addComponent<CharacterMotor>();
        quest->Player.push_back(wolf);

        gp = &wolf.addComponent<player::GamePlay>();
        gp->mainModel = wolf;
        // Must name a state added to the controller above; the rage and clan tests check that the
        // animator ends up in it.
        gp->ChangeAnim = "change";
        GameObject& body0 = object("Body0");
        GameObject& body1 = object("Body1", false);
        body0.setParent(&wolf, false);
        body1.setParent(&wolf, false);
        // The order matters: tests pass 1 to EnableRageMode and expect entry 1 to replace entry 0,
        // which is why the first body starts shown and the second hidden.
        gp->PlayerBody = {body0, body1};
        gp->EatBtn = object("EatBtn", false);
        gp->EatBtn->addComponent<Button>();
        GameObject& progress = object("EatProgress");
        // Has to stay the first child of EatBtn, because the meal test takes the progress image
        // from children().front().
        progress.setParent(gp->EatBtn.get(), false);
        progress.addComponent<Image>();
        gp->C_Effect = object("C_Effect", false);
        gp->watchVideoPnl = object("watchVideoPnl", false);
        gp->RageMode = button("RageMode");
        gp->clan = button("clan");
        gp->rageImg = object("rageImg").addComponent<Image>();
        gp->rageLeft = object("rageLeft").addComponent<Text>();
        // Runs that first frame here, so callers get components that have already started.
        frames();
    }

    // A carcass as the prey leave them: a trigger box tagged "DeathBody" on a still body,
    // with its removal waiting.
    GameObject& carcass(const std::string& name = "DeadHare") {
        GameObject& o = object(name);
        o.setTag("DeathBody");
        o.transform().setPosition({0, 0, -2});
        o.addComponent<BoxCollider>().isTrigger = true;
        auto& body = o.addComponent<Rigidbody>();
        // Kinematic and without gravity, the body stays put until a meal ends; the meal test
        // checks that both flags are then reversed.
        body.isKinematic = true;
        body.useGravity = false;
        // Far longer than a five-second meal, so the timer does not interfere unless a test
        // shortens it.
        o.addComponent<world::DestroyObjectC>().duration = 120.0f;
        return o;
    }

    // Dereferences without a check, so the object must already have a collider.
    Collider& colliderOf(GameObject& o) { return *o.getComponent<Collider>(); }

    // An empty handle, or one whose object is gone, counts as not shown. The flag read is the
    // object's own, so a child under a hidden parent can still count as shown.
    bool shown(const Handle<GameObject>& o) const { return o && o->activeSelf(); }

    // These point at objects the fixture does not own. After a TearDown and SetUp inside a test
    // they still hold the old addresses until build runs again.
    missions::QuestManager* quest = nullptr;
    combat::StatusC* status = nullptr;
    Animator* animator = nullptr;
    CharacterMotor* motor = nullptr;
    player::GamePlay* gp = nullptr;
};

}  // namespace apex::test
