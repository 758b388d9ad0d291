// The hostile animal's AI: whom it finds, how it chases and strikes, what a hit does to
// its attack, and the harmless animal that runs while the player is near.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "game/GameMessages.h"
#include "platform/kit/MonsterSkill.h"

using namespace apex;
using namespace apex::test;
using world::AIsetC;
using world::GlobalConditionC;
using world::PatrollingAiC;
using State = AIsetC::AIState;

namespace {

// One wolf and one cat. The cat is created 5 units off, and the constructor then moves it to
// playerAt units along -Z before any step runs. wolf is handed the engine when it is built, so
// engine has to stay declared above it.
struct Hunt {
    explicit Hunt(const float playerAt, const int attackClips = 1) : wolf(engine, attackClips) {
        player.transform().setPosition({0.0f, 1.0f, -playerAt});
    }
    // Frames until the predicate holds (at most `limit`).
    template <class P>
    int framesUntil(P done, const int limit = 2000) {
        // The predicate is tested before stepping, so 0 means it held already. If it does not come
        // true, the limit is returned, which fails the callers' timing checks instead of hanging
        // the test.
        int frames = 0;
        while (!done() && frames < limit) {
            engine.step(kFrame);
            ++frames;
        }
        return frames;
    }

    Engine engine;
    FreshGlobals globals;
    GameObject& ground = makeGround();
    GameObject& player = makeAnimal("Cat", "Player", {0.0f, 1.0f, -5.0f});
    Hunter wolf;
};

}  // namespace

TEST(EnemyAi, FindsTheNearestPlayerOrAllyWithinItsRangeAndFarBeyondOnceHurt) {
    // At full health 14 is in range and 20 is not. Losing 1 point is enough to find the cat at 20,
    // and the hurt range ends between 117 and 119. With an ally on the X axis the nearer one wins;
    // at 30 against 12 the cat is out of range altogether.
    const struct {
        float player;
        float ally;  // 0: none
        int health;
        const char* found;  // "" none
    } cases[] = {
        {14.0f, 0.0f, 100, "Cat"}, {20.0f, 0.0f, 100, ""},      {20.0f, 0.0f, 99, "Cat"},
        {117.0f, 0.0f, 60, "Cat"}, {119.0f, 0.0f, 60, ""},      {10.0f, 6.0f, 100, "Pup"},
        {6.0f, 10.0f, 100, "Cat"}, {30.0f, 12.0f, 100, "Pup"},
    };
    for (const auto& c : cases) {
        Hunt h(c.player);
        if (c.ally > 0.0f) makeAnimal("Pup", "Ally", {c.ally, 1.0f, 0.0f});
        h.wolf.status->health = c.health;
        h.engine.step(kFrame);
        const GameObject* target = h.wolf.ai->followTarget.get();
        EXPECT_EQ(target ? target->name() : "", c.found) << c.player << " away at health " << c.health;
    }
}

// A fallen ally lies a few seconds before its body goes: the enemy turns to the cat.
TEST(EnemyAi, AFallenAllyIsNoTarget) {
    Hunt h(10.0f);
    // At 4 units the pup outranks the cat at 10 until it falls; one step is then enough to change
    // the target.
    GameObject& pup = makeAnimal("Pup", "Ally", {0.0f, 1.0f, -4.0f});
    combat::StatusC& pupStatus = giveStatus(pup);
    h.engine.step(kFrame);
    ASSERT_EQ(h.wolf.ai->followTarget.get(), &pup);
    pupStatus.dead = true;
    h.engine.step(kFrame);
    EXPECT_EQ(h.wolf.ai->followTarget.get(), &h.player);
    giveStatus(h.player).dead = true;
    h.engine.runSeconds(0.5);
    EXPECT_EQ(h.wolf.ai->followState, State::Idle) << "with nobody alive to chase it stands";
    EXPECT_TRUE(spawnedAttacks().empty());
}

TEST(EnemyAi, ChasesAtItsSpeedFacingTheTargetAndStopsAtStrikingDistance) {
    Hunt h(10.0f);
    h.wolf.body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // looking away along -X
    h.engine.step(kFrame);  // finds the cat and takes up the chase
    EXPECT_EQ(h.wolf.ai->followState, State::Moving);
    EXPECT_TRUE(h.wolf.canvas->enabled()) << "the health bar shows while it is engaged";
    h.engine.runSeconds(1.0);
    EXPECT_TRUE(h.wolf.clips->isPlaying("Run"));
    EXPECT_NEAR(glm::distance(h.wolf.at(), h.player.transform().position()), 6.0f, 0.3f);
    EXPECT_GT(glm::dot(h.wolf.body.transform().forward(), glm::vec3(0, 0, -1)), 0.999f);
    h.engine.runSeconds(1.5);
    EXPECT_EQ(h.wolf.ai->followState, State::Pausing);
    EXPECT_LE(h.wolf.ai->distance, 2.0f);
    // The chase runs at about 4 units a second, or 0.07 a frame, so a wolf that stops on first
    // coming within 2 halts well above 1.8 and does not run into the cat.
    EXPECT_GT(h.wolf.ai->distance, 1.8f);
}

TEST(EnemyAi, AttackClipsAreDrawnWithoutTheLastAndNoClipStillBites) {
    // The draw leaves out the last clip when there are several: three clips play Bite0 and Bite1,
    // two play Bite0 alone. A single clip is still used, and with none the bite comes without an
    // animation.
    const struct {
        int clips;
        std::set<std::string> played;
    } cases[] = {{0, {}}, {1, {"Bite0"}}, {2, {"Bite0"}}, {3, {"Bite0", "Bite1"}}};
    for (const auto& c : cases) {
        Hunt h(1.5f, c.clips);
        // The fixed seed makes the draws repeatable. At 0.8 s a bite, 20 s holds about 25, enough
        // for both clips of the last row to turn up and to clear the floor of 20.
        Random::seed(3);
        EXPECT_EQ(h.wolf.bitesPlayed(20.0), c.played) << c.clips << " clips";
        EXPECT_GE(spawnedAttacks().size(), 20u) << c.clips << " clips: it bites every 0.8 s";
    }
}

TEST(EnemyAi, ABiteComesAfterItsCastAndTheNextAfterTheRecovery) {
    const struct {
        float cast, delay;
        bool effect;
    } cases[] = {{0.3f, 0.5f, false}, {0.6f, 1.0f, false}, {0.3f, 0.5f, true}};
    for (const auto& c : cases) {
        Hunt h(1.5f);
        h.wolf.ai->attackCast = c.cast;
        h.wolf.ai->attackDelay = c.delay;
        GameObject& glow = GameObject::create("Glow");
        glow.setActive(false);
        if (c.effect) h.wolf.ai->CastEffect = &glow;
        h.engine.step(kFrame);  // spots the cat, shows its bar
        h.engine.step(kFrame);  // already in reach: pauses and starts the attack
        ASSERT_EQ(h.wolf.ai->followState, State::Pausing);
        EXPECT_TRUE(h.wolf.ai->attacking);
        const int first = h.framesUntil([] { return !spawnedAttacks().empty(); });
        EXPECT_NEAR(first, c.cast * 60.0f, 1.5f);
        AttackStatus* bite = spawnedAttacks().front();
        EXPECT_EQ(bite->shooterTag, "Enemy");
        EXPECT_EQ(bite->shooter.get(), &h.wolf.body);
        EXPECT_EQ(glow.activeSelf(), c.effect) << "the cast effect shows for half a second";
        h.engine.runFrames(33);
        EXPECT_FALSE(c.effect && glow.activeSelf());
        // The 33 frames already run (0.55 s, past the glow's half second) belong to the wait. The
        // rows expect 48, 96 and 78 frames: delay plus cast, and with an effect another 0.5 s, as
        // in (0.5 + 0.5 + 0.3) * 60 = 78.
        const int second = 33 + h.framesUntil([] { return spawnedAttacks().size() == 2; });
        const float recovery = c.delay + (c.effect ? 0.5f : 0.0f);
        EXPECT_NEAR(second, (recovery + c.cast) * 60.0f, 2.5f);
    }
}

TEST(EnemyAi, AHitInTheCastCancelsTheBiteUnlessTheAnimalIsSteady) {
    // A kit hit (the call and its message) or the message alone, as a script sends it.
    for (const bool steady : {false, true}) for (const bool messageOnly : {false, true}) {
        Hunt h(1.5f);
        h.wolf.ai->stability = steady;
        h.engine.runFrames(2);
        ASSERT_TRUE(h.wolf.ai->attacking);
        // The hit comes 0.1 s into the cast. By 0.4 s a steady wolf has bitten once, at 0.3 s,
        // while a reeling one has recovered but not bitten. By 1.0 s that one has bitten too, and
        // its next bite is not yet due.
        h.engine.runSeconds(0.1);
        if (messageOnly) h.wolf.body.broadcast(game::Flinch, glm::vec3(0.0f, 0.0f, 1.0f));
        else sendFlinch(h.wolf.body, {0.0f, 0.0f, 1.0f});
        EXPECT_EQ(h.wolf.ai->flinch, !steady);
        h.engine.runSeconds(0.3);
        EXPECT_EQ(spawnedAttacks().size(), steady ? 1u : 0u) << (steady ? "steady" : "reeling");
        if (!steady) {
            EXPECT_FALSE(h.wolf.ai->flinch) << "a hit makes it reel for 0.2 s";
            EXPECT_TRUE(h.wolf.clips->isPlaying("Hurt"));
            // It takes up the fight again.
            h.engine.runSeconds(0.6);
            EXPECT_EQ(spawnedAttacks().size(), 1u);
        }
    }
}

TEST(EnemyAi, ADestroyedOrHiddenTargetIsNoTarget) {
    for (const bool destroyed : {true, false}) {
        Hunt h(8.0f);
        h.engine.runSeconds(0.5);
        ASSERT_EQ(h.wolf.ai->followState, State::Moving);
        if (destroyed) destroy(h.player);
        else h.player.setActive(false);
        h.engine.runSeconds(1.0);
        EXPECT_EQ(h.wolf.ai->followState, State::Idle) << (destroyed ? "destroyed" : "hidden");
        EXPECT_TRUE(h.wolf.clips->isPlaying("Idle"));
        const glm::vec3 held = h.wolf.at();
        h.engine.runSeconds(1.0);
        EXPECT_NEAR(glm::distance(h.wolf.at(), held), 0.0f, 1e-4f);
        EXPECT_TRUE(spawnedAttacks().empty());
    }
}

TEST(EnemyAi, ATargetOutOfSightIsGivenUpAndTheAnimalHeals) {
    // The hurt search reaches past the wolf's sight, so at 110 units one frame takes the cat as
    // target and the next gives it up, restoring full health and hiding the bar. The two steps are
    // kept apart so that both moments can be checked.
    Hunt h(110.0f);
    h.wolf.status->health = 40;  // hurt: it searches 118 units
    h.engine.step(kFrame);
    ASSERT_EQ(h.wolf.ai->followTarget.get(), &h.player);
    h.engine.step(kFrame);  // 110 is beyond its sight of 100
    EXPECT_EQ(h.wolf.status->health, 100);
    EXPECT_EQ(h.wolf.ai->followState, State::Idle);
    EXPECT_FALSE(h.wolf.canvas->enabled());
}

TEST(EnemyAi, TheGameWideFreezeHoldsItIdleAndItsOwnFreezeHoldsItAsItIs) {
    Hunt h(10.0f);
    h.engine.runSeconds(0.5);
    GlobalConditionC::freezeAll = true;
    h.engine.step(kFrame);
    EXPECT_EQ(h.wolf.ai->followState, State::Idle);
    const glm::vec3 held = h.wolf.at();
    h.engine.runSeconds(1.0);
    EXPECT_NEAR(glm::distance(h.wolf.at(), held), 0.0f, 1e-4f);
    GlobalConditionC::freezeAll = false;
    // The chase began 10 units off and gains about 2 each half second, so after two such stretches
    // some 6 units remain. The wolf is therefore still Moving when the stun begins, and Moving
    // afterwards shows that the state was kept.
    h.engine.runSeconds(0.5);
    EXPECT_EQ(h.wolf.ai->followState, State::Moving);
    h.wolf.status->freeze = true;  // stunned
    const glm::vec3 stunned = h.wolf.at();
    h.engine.runSeconds(1.0);
    EXPECT_NEAR(glm::distance(h.wolf.at(), stunned), 0.0f, 1e-4f);
    EXPECT_EQ(h.wolf.ai->followState, State::Moving);
}

TEST(EnemyAi, ASkillIsCastOnlyWithinItsDistancesAndNeverWhileSilenced) {
    const struct {
        float player;
        bool silenced;
        bool cast;
    } cases[] = {{4.0f, false, true}, {1.5f, false, false}, {9.0f, false, false}, {4.0f, true, false}};
    for (const auto& c : cases) {
        Hunt h(c.player);
        h.wolf.ai->bulletPrefab = nullptr;  // only the skill spawns attack objects
        // With the striking distance at 1, the cat at 1.5 is still out of plain reach, so that row
        // tests the skill's own minimum of 2.
        h.wolf.ai->approachDistance = 1.0f;
        GameObject& breath = makeBite("Breath");
        auto& skills = h.wolf.body.addComponent<MonsterSkill>();
        skills.interval = 1000.0f;
        skills.skills.push_back({Handle<GameObject>(&breath), 0.5f, 1.0f, "Bite1", 2.0f, 8.0f});
        h.engine.step(kFrame);
        h.wolf.status->silence = c.silenced;
        // The step may have moved the wolf, so it is put back to make the row's distance exact.
        h.wolf.body.transform().setPosition({0.0f, 1.0f, 0.0f});
        // castOne returns true even in the rows where the AI refuses; castSkill tells whether the
        // cast was taken up.
        ASSERT_TRUE(skills.castOne());
        EXPECT_EQ(h.wolf.ai->castSkill, c.cast);
        // 0.55 s is just past the skill's 0.5 s cast, and the 1.0 s run below goes past the
        // further 1 s that ends it.
        h.engine.runSeconds(0.55);
        EXPECT_EQ(spawnedAttacks().size(), c.cast ? 1u : 0u) << c.player << (c.silenced ? " silenced" : "");
        h.engine.runSeconds(1.0);
        EXPECT_FALSE(h.wolf.ai->castSkill);
    }
}

namespace {

// A harmless deer that runs while the cat is near.
struct Grazer {
    explicit Grazer(const bool withPatrol, const bool patrolling) {
        clips = &giveClips(deer, {"Run", "Walk", "Idle"});
        ai = &deer.addComponent<AIsetC>();
        ai->movingAnimation = "Run";
        ai->walkAnimation = "Walk";
        ai->idleAnimation = "Idle";
        GameObject& bar = GameObject::create("Bar");
        // Nothing hands this canvas to the AI; being a child of the deer is what ties the two
        // together.
        bar.setParent(&deer, false);
        canvas = &bar.addComponent<Canvas>();
        if (withPatrol) {
            patrol = &deer.addComponent<PatrollingAiC>();
            patrol->setEnabled(patrolling);
        }
    }
    void catAt(const float d) {
        // The deer may have run off: the cat is placed from where it is now.
        cat.transform().setPosition(deer.transform().position() + glm::vec3(d, 0.0f, 0.0f));
        engine.step(kFrame);
    }

    Engine engine;
    FreshGlobals globals;
    GameObject& ground = makeGround();
    GameObject& cat = makeAnimal("Cat", "Player", {60.0f, 1.0f, 0.0f});
    GameObject& deer = makeAnimal("Deer", "Untagged", {0.0f, 1.0f, 0.0f});
    Animation* clips = nullptr;
    Canvas* canvas = nullptr;
    AIsetC* ai = nullptr;
    PatrollingAiC* patrol = nullptr;
};

}  // namespace

TEST(HarmlessAnimal, RunsFromTwentyUntilThePlayerIsPastTwentyFive) {
    Grazer g(true, true);
    g.engine.step(kFrame);
    EXPECT_TRUE(g.deer.compareTag(Tag("Enemy")));
    // Running starts inside 20 and ends beyond 25, and the band between keeps what it had: at 22
    // the deer runs when the step before was 19, but stands when the cat came from 26. The order
    // of the steps is therefore part of the test.
    const struct {
        float cat;
        bool runs;
    } steps[] = {{30.0f, false}, {21.0f, false}, {19.0f, true}, {22.0f, true}, {25.0f, true}, {26.0f, false}, {22.0f, false}};
    for (const auto& s : steps) {
        g.catAt(s.cat);
        EXPECT_EQ(g.patrol->Run, s.runs) << "cat at " << s.cat;
        EXPECT_EQ(g.canvas->enabled(), s.runs) << "cat at " << s.cat;
        EXPECT_EQ(g.ai->detectRange, 0.0f);
        EXPECT_FALSE(g.ai->followTarget);
    }
}

TEST(HarmlessAnimal, APatrolOffAtStartIsSwitchedOnToFleeAndOffAgainAfter) {
    Grazer g(true, false);
    g.engine.step(kFrame);
    g.catAt(19.0f);
    EXPECT_TRUE(g.patrol->enabled());
    EXPECT_FALSE(g.patrol->Run) << "the frame it wakes the patrol ends there";
    g.catAt(19.0f);
    EXPECT_TRUE(g.patrol->Run);
    g.catAt(30.0f);
    EXPECT_FALSE(g.patrol->Run);
    EXPECT_FALSE(g.patrol->enabled());
}

TEST(HarmlessAnimal, WithoutAPatrolAFleeOrAHitOnlyShowsItsBar) {
    Grazer g(false, false);
    g.engine.step(kFrame);
    g.catAt(10.0f);
    EXPECT_TRUE(g.canvas->enabled());
    g.ai->Flinch({1.0f, 0.0f, 0.0f});
    g.engine.runSeconds(2.0);
    EXPECT_FALSE(g.ai->flinch);
    g.catAt(40.0f);
    EXPECT_FALSE(g.canvas->enabled());
}

TEST(HarmlessAnimal, AHitStopsItsRunForAMomentAndItRunsOnAfter) {
    Grazer g(true, true);
    g.engine.step(kFrame);
    g.catAt(10.0f);
    g.engine.runSeconds(0.5);
    ASSERT_TRUE(g.patrol->Run);
    // Kept to compare with the run after the hit. Flinch changes the durations at once, without a
    // step: 0 to move and 2 to idle. The run is back by 1.75 s, before those 2 s are over, with
    // its full 8 s restored.
    const float running = g.patrol->moveDuration;
    EXPECT_FLOAT_EQ(running, 3.0f + 5.0f);
    g.ai->Flinch({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(g.patrol->Run);
    EXPECT_FLOAT_EQ(g.patrol->idleDuration, 2.0f);
    EXPECT_FLOAT_EQ(g.patrol->moveDuration, 0.0f);
    g.engine.runSeconds(1.75);
    EXPECT_TRUE(g.patrol->Run);
    EXPECT_FLOAT_EQ(g.patrol->moveDuration, running);
    EXPECT_FLOAT_EQ(g.patrol->idleDuration, 0.0f);
}
