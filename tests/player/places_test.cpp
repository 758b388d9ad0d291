// Water and the quest objects the predator walks into.

#include "PredatorWorld.h"

#include "platform/kit/MinimapMarker.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "world/MyPatrollingAIScript.h"
#include "world/SoundManager.h"

namespace apex::test {
namespace {

class Places : public PredatorWorld {
protected:
    // A checkpoint volume: a trigger box tagged "CheckPoint" with one child (its look).
    GameObject& checkPoint(const std::string& name, const glm::vec3& at = {0, 0, 0}) {
        GameObject& o = object(name);
        o.setTag("CheckPoint");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().isTrigger = true;
        // The look is the first child, which tests fetch with children().front(), so anything else
        // must be parented after it.
        object(name + "Look").setParent(&o, false);
        return o;
    }
};

TEST_F(Places, WaterSwitchesSwimmingOnAndOffOnce) {
    build();
    GameObject& water = object("River");
    water.setTag("Swim");
    // The box is not marked as a trigger; the test hands it to the handlers directly, so only its
    // object's tag matters.
    Collider& volume = water.addComponent<BoxCollider>();
    frames();
    gp->onTriggerEnter(volume);
    EXPECT_TRUE(animator->getBool("Swiming"));
    EXPECT_FLOAT_EQ(motor->gravity, 0.0f);
    EXPECT_FLOAT_EQ(motor->maxFallSpeed, 0.0f);
    // A second volume while swimming changes nothing.
    motor->gravity = 3.0f;
    // The 3.0 is a marker that is neither the swimming gravity 0 nor the land gravity 10, so a
    // repeated switch would overwrite it and show up.
    gp->onTriggerEnter(volume);
    EXPECT_FLOAT_EQ(motor->gravity, 3.0f);

    gp->onTriggerExit(volume);
    EXPECT_FALSE(animator->getBool("Swiming"));
    EXPECT_FLOAT_EQ(motor->gravity, 10.0f);
    EXPECT_FLOAT_EQ(motor->maxFallSpeed, 20.0f);
    motor->gravity = 3.0f;
    // The same marker test for leaving: a second exit must not write the land value 10 again.
    gp->onTriggerExit(volume);
    EXPECT_FLOAT_EQ(motor->gravity, 3.0f);
}

TEST_F(Places, ACheckpointWalkedThroughTwiceCountsOnce) {
    build(2);
    GameObject& point = checkPoint("CheckPoint0", {0, 1, 0});
    // Two units wide around x = 0, the box reaches from -1 to 1, and the predator waiting at x =
    // 10 is well clear of it.
    point.getComponent<BoxCollider>()->size = glm::vec3(2.0f);
    // The predator's own trigger sense: a capsule walked in, out and in again.
    GameObject& wolf = gp->gameObject();
    wolf.transform().setPosition({10, 1, 0});
    // This test relies on the physics step to report the entry, where the others call the handler
    // themselves.
    wolf.addComponent<CharacterController>();
    frames(3);
    // In, out and in again. The point is hidden by the first entry, so the second one must find
    // nothing to count.
    for (const float x : {0.0f, 10.0f, 0.0f}) {
        wolf.transform().setPosition({x, 1, 0});
        frames(5);
    }
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_TRUE(shown(quest->FindParticles));
    seconds(1.1);
    EXPECT_FALSE(shown(quest->FindParticles));
}

TEST_F(Places, InTheTreeQuestACheckpointTreeTopples) {
    build(5);
    // The clip library is reached through static calls and would carry the clip into later tests,
    // so it is cleared once the sound has been counted.
    AudioLibrary::add("creak", 0.5f);
    GameObject& soundTable = object("SoundManager");
    AudioSource& source = soundTable.addComponent<AudioSource>();
    source.playOnAwake = false;
    soundTable.addComponent<world::SoundManager>().TreeSound = "creak";
    GameObject& tree = checkPoint("Tree0", {0, 0, -3});
    auto& body = tree.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // A child with a minimap marker, added after the look; both have to be hidden when the tree
    // falls.
    GameObject& flag = object("Flag");
    flag.setParent(&tree, false);
    flag.addComponent<MinimapMarker>();
    Collider& volume = colliderOf(tree);
    // The tree is destroyed later in the test, after which the reference must not be used; the
    // handle can still be asked whether the object exists.
    const Handle<GameObject> treeHandle(&tree);
    frames();
    gp->onTriggerEnter(volume);
    EXPECT_EQ(quest->checkPoints, 1);
    EXPECT_EQ(source.soundsPlayed("creak"), 1);
    AudioLibrary::clear();
    // Without its tag the falling tree can no longer count as a checkpoint, and its box turns from
    // a trigger into a solid collider that stays enabled.
    EXPECT_FALSE(tree.compareTag("CheckPoint"));
    EXPECT_FALSE(volume.isTrigger);
    EXPECT_TRUE(volume.enabled());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FALSE(flag.activeSelf());
    EXPECT_FALSE(tree.children().front()->activeSelf());
    // Gives physics a few steps to turn the push into the velocities read below.
    frames(3);
    // Pushed along the predator's forward (-Z) and twisted about it.
    EXPECT_LT(body.velocity().z, 0.0f);
    EXPECT_GT(glm::length(body.angularVelocity()), 0.0f);
    // With the three frames before it this is about 4.85 s, and the 0.3 s after that pass five
    // seconds, when the tree is removed.
    seconds(4.8);
    EXPECT_TRUE(treeHandle);
    seconds(0.3);
    EXPECT_FALSE(treeHandle);
}

TEST_F(Places, EachQuestsCheckpointRule) {
    struct Case {
        const char* name;
        int quest;
        const char* point;
        bool opens;        // "Open" set on the child animator
        bool hidden;       // the checkpoint object hidden at once
        bool particles;    // FindParticles shown
        double goneAfter;  // destroyed after this long; 0: stays
    };
    // The quest number alone does not pick the rule: quest 21 appears twice, and Wood0 opens and
    // goes after two seconds while Rock0 is hidden at once like the plain point.
    const Case cases[] = {
        {"chest", 9, "Chest0", true, false, true, 7.0},
        {"log", 21, "Wood0", true, false, true, 2.0},
        {"quest 21 without Wood takes the generic path", 21, "Rock0", false, true, true, 0.0},
        {"rescue", 17, "Rescue0", false, false, true, 0.0},
        {"plain", 3, "CheckPoint0", false, true, true, 0.0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        build(c.quest);
        GameObject& point = checkPoint(c.point);
        auto states = std::make_shared<AnimatorController>();
        states->addParameter("Open", AnimatorParameterType::Bool);
        GameObject& lid = object("Lid");
        // Parented after the look, so the look stays at the front of the children for the rescue
        // check.
        lid.setParent(&point, false);
        auto& opener = lid.addComponent<Animator>();
        opener.setController(states);
        auto& roam = lid.addComponent<world::MyPatrollingAIScript>();
        // Starts disabled, so finding it enabled afterwards can only come from the checkpoint; the
        // rescue row is the one that expects it.
        roam.setEnabled(false);
        const Handle<GameObject> handle(&point);
        frames();
        gp->onTriggerEnter(colliderOf(point));
        EXPECT_EQ(quest->checkPoints, 1) << c.name;
        EXPECT_EQ(opener.getBool("Open"), c.opens) << c.name;
        EXPECT_EQ(point.activeSelf(), !c.hidden) << c.name;
        EXPECT_EQ(shown(quest->FindParticles), c.particles) << c.name;
        const bool rescue = std::string(c.point) == "Rescue0";
        EXPECT_EQ(roam.enabled(), rescue) << c.name;
        if (rescue) EXPECT_FALSE(point.children().front()->activeSelf()) << c.name;
        // Waits just past the expected removal, 7.1 s for the chest and 2.1 s for the log. Rows
        // that expect the object to stay wait 8 s, longer than either.
        seconds(c.goneAfter > 0 ? c.goneAfter + 0.1 : 8.0);
        EXPECT_EQ(static_cast<bool>(handle), c.goneAfter == 0.0) << c.name;
    }
}

TEST_F(Places, InTheMateQuestTheMateTurnsToThePlayerAndHeartsShow) {
    build(6);
    // Quest 6 is looked up by index, so the list needs seven entries.
    quest->Quest.resize(7);
    GameObject& root = object("Quest6");
    GameObject& mate = object("Mate");
    mate.setParent(&root, false);
    // Forward is -Z by default, so from here the mate starts with its back to the player at the
    // origin and has to turn right round.
    mate.transform().setPosition({0, 0, -10});
    quest->Quest[6].Quest = root;
    GameObject& point = checkPoint("CheckPoint0");
    frames();
    gp->onTriggerEnter(colliderOf(point));
    EXPECT_FALSE(point.activeSelf());
    EXPECT_TRUE(shown(quest->HeartParticles));
    // The mate at z = -10 now faces the player at the origin: its forward points to +Z.
    EXPECT_NEAR(mate.transform().forward().z, 1.0f, 1e-4f);
    // The hearts last ten seconds: still shown at 9.9 s and gone at 10.1 s.
    seconds(9.9);
    EXPECT_TRUE(shown(quest->HeartParticles));
    seconds(0.2);
    EXPECT_FALSE(shown(quest->HeartParticles));
}

}  // namespace
}  // namespace apex::test
