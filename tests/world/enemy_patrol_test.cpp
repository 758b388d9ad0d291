// The patrol beside the enemy AI: standing, turning and walking while the AI is idle,
// running while it flees, and the special attack's marker hidden at start.

#include <gtest/gtest.h>

#include "AnimalScene.h"

using namespace apex;
using namespace apex::test;
using world::AIsetC;
using world::GlobalConditionC;
using world::PatrollingAiC;

namespace {

struct Boar {
    explicit Boar(const bool clips = true) {
        giveClips(body, {"Run", "Walk", "Idle"});
        ai = &body.addComponent<AIsetC>();
        // Without clips the AI's animation names stay at their defaults although the body has the
        // animations, which is what the last row of the turn test needs.
        if (clips) {
            ai->movingAnimation = "Run";
            ai->walkAnimation = "Walk";
            ai->idleAnimation = "Idle";
        }
        patrol = &body.addComponent<PatrollingAiC>();
        patrol->Target = &marker;
    }
    Engine engine;
    FreshGlobals globals;
    GameObject& ground = makeGround();
    GameObject& marker = GameObject::create("Target");
    GameObject& body = makeAnimal("Boar", "Untagged", {0.0f, 1.0f, 0.0f});
    AIsetC* ai = nullptr;
    PatrollingAiC* patrol = nullptr;
};

}  // namespace

TEST(EnemyPatrol, HidesTheMarkerAndCopiesTheAisClipsAtStart) {
    Boar b;
    b.engine.step(kFrame);
    EXPECT_FALSE(b.marker.activeSelf());
    EXPECT_EQ(b.patrol->walkAnimation, "Walk");
    EXPECT_EQ(b.patrol->movingAnimation, "Run");
    EXPECT_EQ(b.patrol->mainModel.get(), &b.body);
    EXPECT_FLOAT_EQ(b.patrol->Duration, 2.0f);
    EXPECT_FLOAT_EQ(b.patrol->d2, 3.0f);
}

TEST(EnemyPatrol, TurnsSetPaceAndDurationsByRunAndKeepThemWithoutAMovingClip) {
    // Walking gives a pace of 1.5 with the plain 2 s and 3 s; running gives 2.5, no standing, and
    // 3 + 5 = 8 s of moving. Without a moving clip a turn leaves pace and durations alone, even
    // with Run set.
    const struct {
        bool clips, run;
        float speed, idle, move;
    } cases[] = {{true, false, 1.5f, 2.0f, 3.0f}, {true, true, 2.5f, 0.0f, 8.0f}, {false, true, 4.0f, 2.0f, 3.0f}};
    for (const auto& c : cases) {
        Boar b(c.clips);
        b.engine.step(kFrame);
        b.patrol->Run = c.run;
        Random::seed(2);
        std::set<int> yaws;
        for (int i = 0; i < 2000; ++i) {
            b.patrol->turn();
            const float yaw = b.body.transform().eulerAngles().y;
            const int whole = static_cast<int>(std::lround(yaw));
            ASSERT_NEAR(yaw, static_cast<float>(whole), 1e-2f) << "a whole number of degrees";
            // In C++ % keeps the sign, so -90 becomes 270 and 360 becomes 0, and equal headings
            // count once.
            yaws.insert((whole % 360 + 360) % 360);
        }
        // 2000 even draws over 360 headings would miss one or two on average, so 340 leaves a wide
        // margin.
        EXPECT_GT(yaws.size(), 340u) << "headings cover the whole circle";
        EXPECT_FLOAT_EQ(b.patrol->speed, c.speed);
        EXPECT_FLOAT_EQ(b.patrol->idleDuration, c.idle);
        EXPECT_FLOAT_EQ(b.patrol->moveDuration, c.move);
        EXPECT_EQ(b.patrol->state, 1);
    }
}

TEST(EnemyPatrol, WalksOnlyWhileTheAiIsIdleAndStandsUnderTheGameWideFreeze) {
    Boar b;
    b.engine.runSeconds(2.1);  // stood its 2 s, turned and walks
    ASSERT_EQ(b.patrol->state, 1);
    glm::vec3 was = b.body.transform().position();
    // The walk lasts 3 s from about 2 s on, so this second lies wholly inside it and covers 1.5
    // units at the pace of 1.5.
    b.engine.runSeconds(1.0);
    EXPECT_NEAR(glm::distance(b.body.transform().position(), was), 1.5f, 0.1f);
    b.ai->followState = AIsetC::AIState::Patrol;
    was = b.body.transform().position();
    b.engine.runSeconds(1.0);
    EXPECT_NEAR(glm::distance(b.body.transform().position(), was), 0.0f, 1e-4f);
    // Back to Idle, the state in which it may walk, so that the freeze alone explains the stop.
    b.ai->followState = AIsetC::AIState::Idle;
    GlobalConditionC::freezeAll = true;
    // One frame under the freeze is enough to drop the walk and set the wait back to 0.
    b.engine.step(kFrame);
    EXPECT_EQ(b.patrol->state, 0);
    EXPECT_EQ(b.patrol->wait, 0.0f);
}
