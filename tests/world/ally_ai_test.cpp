// The clan's AI: following the master, fighting the nearest enemy with its attack chain,
// and hurrying back when the master is left behind.

#include <gtest/gtest.h>

#include "AnimalScene.h"

using namespace apex;
using namespace apex::test;
using world::AIfriendC;
using world::GlobalConditionC;
using State = AIfriendC::AIStatef;

namespace {

// One scene per test: the cat as master, the pup 2 units beside it as the fighter, and a claw to
// strike with. Members initialise in the order they are declared, so the engine exists and the
// global flags are cleared before the ground and the animals are created. Declared lower down, the
// engine would come too late for them. The constructor body runs last and fills in clips and ai.
struct Clan {
    Clan() {
        giveStatus(cat);
        giveStatus(pup);
        clips = &giveClips(pup, {"Run", "Idle", "Claw", "Bite"});
        ai = &pup.addComponent<AIfriendC>();
        ai->master = &cat;
        ai->movingAnimation = "Run";
        ai->idleAnimation = "Idle";
        ai->attackAnimation = {"Claw", "Bite"};
        ai->attackPrefab = &claw;
        ai->approachDistance = 3.0f;
    }
    GameObject& enemyAt(const glm::vec3& at, const char* name = "Boar") {
        GameObject& boar = makeAnimal(name, "Enemy", at);
        giveStatus(boar);
        return boar;
    }
    float toEnemy(const GameObject& boar) const {
        return glm::distance(pup.transform().position(), boar.transform().position());
    }

    Engine engine;
    FreshGlobals globals;
    GameObject& ground = makeGround();
    GameObject& cat = makeAnimal("Cat", "Player", {0.0f, 1.0f, 0.0f});
    GameObject& pup = makeAnimal("Pup", "Untagged", {2.0f, 1.0f, 0.0f});
    GameObject& claw = makeBite("Claw");
    Animation* clips = nullptr;
    AIfriendC* ai = nullptr;
};

}  // namespace

TEST(AllyAi, StartsTaggedWithItsChainAndFollowsItsMasterWithoutAnEnemy) {
    Clan c;
    // The first step lets the AI start: the tag changes from "Untagged" to "Ally", and
    // continueAttack takes the length of the two-clip chain.
    c.engine.step(kFrame);
    EXPECT_TRUE(c.pup.compareTag(Tag("Ally")));
    EXPECT_EQ(c.ai->continueAttack, 2);
    EXPECT_EQ(c.ai->Mate.get(), &c.cat);
    EXPECT_EQ(c.ai->followTarget.get(), &c.cat) << "without an enemy its target is the player";
    // The cat is now about 20.1 units from the pup (2 across, 20 along). Getting under 17 within a
    // second proves that it follows, and the 4 s after that let it close in to the 7 at which it
    // stands.
    c.cat.transform().setPosition({0.0f, 1.0f, -20.0f});
    c.engine.runSeconds(1.0);
    EXPECT_EQ(c.ai->followState, State::FollowMaster);
    EXPECT_LT(glm::distance(c.pup.transform().position(), c.cat.transform().position()), 17.0f);
    c.engine.runSeconds(4.0);
    EXPECT_EQ(c.ai->followState, State::Idle) << "within 7 of its master it stands";
    EXPECT_TRUE(spawnedAttacks().empty()) << "it never attacks the player";
}

TEST(AllyAi, WalksToTheNearestEnemyOutOfReachAndStrikesWithinIt) {
    // The approach distance decides: 40 against 30 leaves 10 units to walk, 20 against 30 is
    // already in reach, and 6 against 3 leaves 3 units.
    const struct {
        float enemy, approach;
        bool walks;
    } cases[] = {{40.0f, 30.0f, true}, {20.0f, 30.0f, false}, {6.0f, 3.0f, true}};
    for (const auto& k : cases) {
        Clan c;
        c.ai->approachDistance = k.approach;
        GameObject& far = c.enemyAt({2.0f, 1.0f, -k.enemy - 30.0f}, "FarBoar");
        GameObject& boar = c.enemyAt({2.0f, 1.0f, -k.enemy});
        c.engine.runFrames(3);  // master within 7: idle, then the enemy in range sets it moving
        EXPECT_EQ(c.ai->followTarget.get(), &boar) << "the nearest enemy, not " << far.name();
        const float before = c.toEnemy(boar);
        c.engine.runSeconds(0.5);
        EXPECT_EQ(c.toEnemy(boar) < before - 1.0f, k.walks) << k.enemy;
        c.engine.runSeconds(k.walks ? 4.0 : 1.0);
        EXPECT_FALSE(spawnedAttacks().empty()) << k.enemy << ": it strikes once within " << k.approach;
        EXPECT_EQ(spawnedAttacks().front()->shooterTag, "Player");
    }
}

TEST(AllyAi, TheChainStrikesOncePerClipAtItsTimingAndAHitBreaksIt) {
    for (const bool hit : {false, true}) {
        Clan c;
        GameObject& boar = c.enemyAt({2.0f, 1.0f, -2.5f});
        // At 2.5 units the boar is inside the approach distance of 3, so three frames are enough
        // to reach Pausing. The AI's own freeze is then true while the chain runs.
        c.engine.runFrames(3);
        ASSERT_EQ(c.ai->followState, State::Pausing);
        ASSERT_TRUE(c.ai->freeze);
        if (hit) {
            // The hit lands at 0.2 s, before the strike due at 0.5 s. Nothing has spawned by 0.7
            // s, so the old chain is dead; one strike by 1.3 s shows that a new wind-up has run
            // its course.
            c.engine.runSeconds(0.2);
            sendFlinch(c.pup, {0.0f, 0.0f, 1.0f});
            c.engine.runSeconds(0.5);
            EXPECT_TRUE(spawnedAttacks().empty()) << "a hit in the wind-up spawns nothing";
            c.engine.runSeconds(0.6);
            EXPECT_EQ(spawnedAttacks().size(), 1u) << "and the chain starts over";
            continue;
        }
        // Strikes at 0.5 s (cast) and 1.8 s (step delay 0.8 and cast); the chain ends at
        // 2.6 s, rests 1 s and starts again, striking at 4.1 s.
        c.engine.runSeconds(0.4);
        // The checks fall at 0.4, 0.6, 1.9, 3.5 and 4.4 s, on both sides of the strikes at 0.5,
        // 1.8 and 4.1 s. Changing a cast or delay default means moving them.
        EXPECT_TRUE(spawnedAttacks().empty());
        c.engine.runSeconds(0.2);
        EXPECT_EQ(spawnedAttacks().size(), 1u);
        EXPECT_TRUE(c.clips->isPlaying("Claw"));
        c.engine.runSeconds(1.3);
        EXPECT_EQ(spawnedAttacks().size(), 2u);
        EXPECT_TRUE(c.clips->isPlaying("Bite"));
        EXPECT_TRUE(c.ai->freeze);
        c.engine.runSeconds(1.6);
        EXPECT_EQ(spawnedAttacks().size(), 2u);
        c.engine.runSeconds(0.9);
        EXPECT_EQ(spawnedAttacks().size(), 3u);
        EXPECT_TRUE(boar.activeSelf());
    }
}

TEST(AllyAi, EachStateLeavesAtItsDistances) {
    // The leash grows with the state: 9 units call it back from Idle and 13 from Pausing, while
    // from Moving it takes detectRange + 5, which 106 exceeds as long as detectRange is below 101.
    const struct {
        const char* what;
        State from;
        glm::vec3 enemy, master;
        State to;
    } cases[] = {
        {"an enemy in range on its level draws it", State::Idle, {2, 1, -50}, {0, 1, 0}, State::Moving},
        {"an enemy 5 above it is out of reach", State::Idle, {2, 6, -50}, {0, 1, 0}, State::Idle},
        {"the master 9 away calls it back", State::Idle, {2, 6, -50}, {2, 1, 9}, State::FollowMaster},
        {"pausing, the master 13 away calls it back", State::Pausing, {2, 1, -2}, {2, 1, 13}, State::FollowMaster},
        {"pausing, an enemy out of reach sets it moving", State::Pausing, {2, 1, -10}, {0, 1, 0}, State::Moving},
        {"moving, the master past detectRange + 5 calls it back", State::Moving, {2, 1, -10}, {2, 1, 106},
         State::FollowMaster},
    };
    for (const auto& k : cases) {
        Clan c;
        GameObject& boar = c.enemyAt(k.enemy);
        // This step gets the AI's start out of the way. It may also move the animals, so the
        // positions are set again, freeze is lifted and the state is forced; the second step then
        // decides from the row's distances.
        c.engine.step(kFrame);
        c.cat.transform().setPosition(k.master);
        boar.transform().setPosition(k.enemy);
        c.pup.transform().setPosition({2.0f, 1.0f, 0.0f});
        c.ai->freeze = false;
        c.ai->followState = k.from;
        c.engine.step(kFrame);
        EXPECT_EQ(c.ai->followState, k.to) << k.what;
    }
}

TEST(AllyAi, LeftFarBehindItHurriesToItsMasterEvenInAFight) {
    Clan c;
    c.ai->approachDistance = 30.0f;
    // The cat is 35 units behind while the boar stands 2 units away, well within reach. Coming
    // more than 1 unit nearer to the cat in half a second shows that the return wins over the
    // strike.
    c.pup.transform().setPosition({0.0f, 1.0f, -35.0f});
    GameObject& boar = c.enemyAt({0.0f, 1.0f, -37.0f});
    c.engine.step(kFrame);
    const float before = glm::distance(c.pup.transform().position(), c.cat.transform().position());
    c.engine.runSeconds(0.5);
    EXPECT_LT(glm::distance(c.pup.transform().position(), c.cat.transform().position()), before - 1.0f);
    EXPECT_TRUE(boar.activeSelf());
}

TEST(AllyAi, AFallenEnemyIsNoTarget) {
    Clan c;
    GameObject& boar = c.enemyAt({2.0f, 1.0f, -10.0f});
    boar.getComponent<combat::StatusC>()->dead = true;
    c.engine.runSeconds(1.0);
    EXPECT_EQ(c.ai->followTarget.get(), &c.cat);
    EXPECT_TRUE(spawnedAttacks().empty());
}

// Killed in the wind-up, it strikes no more and lies still, however far its master goes.
TEST(AllyAi, AFallenAllyNeitherStrikesNorFollows) {
    Clan c;
    c.enemyAt({2.0f, 1.0f, -2.5f});
    c.engine.runFrames(3);
    ASSERT_TRUE(c.ai->freeze) << "its chain is winding up";
    c.pup.getComponent<combat::StatusC>()->dead = true;
    c.cat.transform().setPosition({0.0f, 1.0f, -20.0f});
    const glm::vec3 fell = c.pup.transform().position();
    // Three seconds cover both strikes of the chain, due at 0.5 s and 1.8 s, and the cat at 20
    // units would draw a living pup after it.
    c.engine.runSeconds(3.0);
    EXPECT_TRUE(spawnedAttacks().empty());
    EXPECT_NEAR(glm::distance(c.pup.transform().position(), fell), 0.0f, 1e-4f);
}

TEST(AllyAi, WithoutAMasterItSaysSoAndStandsStill) {
    // Cleared before the scene is built, so the count covers this run alone. A single line after
    // 60 frames means the AI does not repeat the message each frame.
    Log::clear();
    Clan c;
    c.ai->master = nullptr;
    c.enemyAt({2.0f, 1.0f, -10.0f});
    c.engine.runSeconds(1.0);
    EXPECT_EQ(logLinesWith("Please Assign It's Master first"), 1);
    EXPECT_NEAR(glm::distance(c.pup.transform().position(), glm::vec3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(spawnedAttacks().empty());
}

TEST(AllyAi, ItsFreezeAndTheGameWideFreezeHoldIt) {
    for (const bool global : {false, true}) {
        Clan c;
        // With the cat 20 units off the pup would follow, so standing still has to come from the
        // flag under test.
        c.cat.transform().setPosition({0.0f, 1.0f, -20.0f});
        c.engine.step(kFrame);
        if (global) GlobalConditionC::freezeAll = true;
        else c.ai->freeze = true;
        const glm::vec3 held = c.pup.transform().position();
        c.engine.runSeconds(1.0);
        EXPECT_NEAR(glm::distance(c.pup.transform().position(), held), 0.0f, 1e-4f) << global;
        // Both flags are dropped, whichever was set. Moving more than 1 unit afterwards proves the
        // pup was held and not merely stuck.
        GlobalConditionC::freezeAll = false;
        c.ai->freeze = false;
        c.engine.runSeconds(0.5);
        EXPECT_GT(glm::distance(c.pup.transform().position(), held), 1.0f);
    }
}
