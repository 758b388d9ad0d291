/*
 * Steps the engine frame by frame and checks which hooks run, in what order and how often. Awake
 * and enable come as soon as an active object is built or a hidden one is shown, while start and
 * the first update wait for a step. Destruction is only requested by destroy() and carried out at
 * the end of the frame, when handles to the object, its components and its children become empty.
 * Most tests read this from a journal filled by recorders.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace apex;
using namespace apex::test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene of three objects, each with a recorder, built the way scene builders build.
struct LoadedScene : ::testing::Test {
    // Declared before the engine and so destroyed after it: a hook that runs while the engine goes
    // down still has a journal to write to.
    Journal journal;
    Engine engine;
    void SetUp() override {
        engine.registerScene("Three", [this](Scene&) {
            for (const char* n : {"a", "b", "c"}) {
                // journal and label can be set after addComponent here, because the components
                // wake only when the scene builder is done.
                auto& r = GameObject::create(n).addComponent<Recorder>();
                r.journal = &journal;
                r.label = n;
            }
        });
        engine.loadSceneNow("Three");
    }
};

}  // namespace

TEST_F(LoadedScene, EveryComponentWakesAndIsEnabledBeforeAnyStartsThenStartsBeforeItsFirstUpdate) {
    // Loading alone runs no frame, so there is no start entry yet.
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake", "c:enable"}));
    engine.step(kFrame);
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake", "c:enable", "a:start",
                                "b:start", "c:start", "a:update", "b:update", "c:update"}));
}

TEST_F(LoadedScene, ObjectCreatedDuringAFrameFirstActsInTheNext) {
    engine.step(kFrame);
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void update() override {
            if (done) return;
            // Set before spawning, so that later frames add no second "late" object.
            done = true;
            addRecorder(GameObject::create("late"), *j, "late");
        }
    };
    GameObject::create("spawner").addComponent<Spawner>().j = &journal;
    // Drops the entries of the first three objects, so the counts below concern only what follows.
    journal.clear();
    engine.step(kFrame);  // spawner starts and updates, spawns "late"
    EXPECT_EQ(count(journal, "late:awake"), 1);
    EXPECT_EQ(count(journal, "late:start"), 0);
    EXPECT_EQ(count(journal, "late:update"), 0);
    engine.step(kFrame);
    EXPECT_LT(indexOf(journal, "late:start"), indexOf(journal, "late:update"));
    EXPECT_EQ(count(journal, "late:update"), 1);
}

TEST(Lifecycle, ComponentOnInactiveObjectWakesWhenTheObjectIsFirstActivated) {
    Journal j;
    Engine engine;
    auto& o = GameObject::create("sleeper");
    o.setActive(false);
    // Added while the object is hidden, so three frames pass without a single hook.
    addRecorder(o, j, "s");
    engine.runFrames(3);
    EXPECT_TRUE(j.empty());
    o.setActive(true);
    // Awake and enable run inside setActive(true) itself; start and update follow in the next
    // step.
    EXPECT_EQ(j, (Journal{"s:awake", "s:enable"}));
    engine.step(kFrame);
    EXPECT_EQ(j, (Journal{"s:awake", "s:enable", "s:start", "s:update"}));
}

TEST(Lifecycle, EnableAndDisableRunOnEverySwitchAndRedundantSwitchesFireNothing) {
    Journal j;
    Engine engine;
    auto& parent = GameObject::create("parent");
    auto& child = GameObject::create("child");
    child.setParent(&parent);
    auto& r = addRecorder(child, j, "c");
    engine.step(kFrame);
    // Clears the wake and start entries, so the comparisons below begin from an empty journal and
    // a later start would show.
    j.clear();

    parent.setActive(true);  // already active: nothing
    child.setActive(true);
    r.setEnabled(true);
    EXPECT_TRUE(j.empty());

    parent.setActive(false);
    EXPECT_EQ(j, (Journal{"c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    child.setActive(false);  // hidden already through the parent: no handler
    EXPECT_EQ(j.size(), 1u);
    // An object is active in the hierarchy only if it and its parent both are. With the parent
    // off, switching the child changes nothing in effect, so no hook runs until the parent
    // returns.
    child.setActive(true);
    EXPECT_EQ(j.size(), 1u);
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"c:disable", "c:enable"}));
    r.setEnabled(false);
    r.setEnabled(true);
    EXPECT_EQ(j, (Journal{"c:disable", "c:enable", "c:disable", "c:enable"}));
    engine.step(kFrame);
    EXPECT_EQ(count(j, "c:start"), 0);  // started once, long ago
    EXPECT_EQ(count(j, "c:update"), 1);
}

TEST(Lifecycle, DisabledComponentDoesNotUpdate) {
    Journal j;
    Engine engine;
    auto& r = addRecorder(GameObject::create("o"), j, "o");
    // Switched off before its first step, so start is put off too. It runs once, in the first step
    // after the component is enabled again.
    r.setEnabled(false);
    engine.runFrames(2);
    EXPECT_EQ(count(j, "o:update"), 0);
    EXPECT_EQ(count(j, "o:start"), 0);
    r.setEnabled(true);
    engine.step(kFrame);
    EXPECT_EQ(count(j, "o:start"), 1);
    EXPECT_EQ(count(j, "o:update"), 1);
}

TEST(Destruction, TakesEffectAtTheEndOfTheFrameOnceAndEmptiesHandles) {
    Journal j;
    Engine engine;
    auto& o = GameObject::create("doomed");
    auto& child = GameObject::create("child");
    child.setParent(&o);
    auto& r = addRecorder(o, j, "o");
    addRecorder(child, j, "k");
    engine.step(kFrame);
    // The checks after the step go through handles, because the plain references o, child and r no
    // longer refer to living objects by then.
    const Handle<GameObject> ho(o);
    const Handle<Recorder> hr(r);
    const Handle<GameObject> hc(child);

    struct Killer : Component {
        Handle<GameObject> victim;
        bool seenAliveAfterDestroy = false;
        void update() override {
            if (!victim) return;
            destroy(*victim);
            destroy(*victim);  // twice is harmless
            // Noted during the update, after both requests, to show that the victim lasts until
            // the frame ends.
            seenAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto& killer = GameObject::create("killer").addComponent<Killer>();
    killer.victim = ho;
    engine.step(kFrame);  // killer starts, updates, destroys
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    // The child was never destroyed by name; it goes with its parent, and its own recorder gets a
    // destroy entry.
    EXPECT_FALSE(hc);
    EXPECT_EQ(count(j, "o:destroy"), 1);
    EXPECT_EQ(count(j, "k:destroy"), 1);
    EXPECT_LT(indexOf(j, "o:disable"), indexOf(j, "o:destroy"));
    engine.runFrames(2);
    EXPECT_EQ(count(j, "o:destroy"), 1);
}

TEST(Destruction, DelayedDestroyWaitsScaledGameTime) {
    Engine engine;
    auto& o = GameObject::create("later");
    const Handle<GameObject> h(o);
    destroy(o, 0.5f);
    // 0.5 s is 30 frames of 1/60 s, so after 29 the object must still be there.
    engine.runFrames(29);
    EXPECT_TRUE(h);
    engine.step(kFrame);  // 30 frames = 0.5 s
    EXPECT_FALSE(h);

    auto& p = GameObject::create("paused");
    const Handle<GameObject> hp(p);
    destroy(p, 0.1f);
    // The delay counts scaled time: 60 frames at scale 0 use up none of the 0.1 s, and after the
    // game resumes it takes the full 6 frames.
    Time::setTimeScale(0.0f);
    engine.runFrames(60);
    EXPECT_TRUE(hp);
    Time::setTimeScale(1.0f);
    engine.runFrames(6);
    EXPECT_FALSE(hp);
}

TEST(Destruction, DestroyingAComponentAloneKeepsTheObject) {
    Journal j;
    Engine engine;
    auto& o = GameObject::create("o");
    auto& r = addRecorder(o, j, "r");
    const Handle<Recorder> hr(r);
    // Passing the component and not its object removes only that component, again at the end of
    // the frame.
    destroy(r);
    engine.step(kFrame);
    EXPECT_FALSE(hr);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(count(j, "r:destroy"), 1);
}

namespace {
struct Paw final : Component {};
struct Tail final : Component {};
}  // namespace

// Final types are found without looking into the other components: a destroyed one in the
// middle of the list must leave every other one findable, and a second of the same type
// takes over once the first is gone.
TEST(Destruction, ComponentsAroundADestroyedOneAreStillFound) {
    Engine engine;
    auto& o = GameObject::create("o");
    auto& paw = o.addComponent<Paw>();
    auto& tail = o.addComponent<Tail>();
    auto& spare = o.addComponent<Tail>();
    auto& last = o.addComponent<Paw>();
    // The list is Paw, Tail, Tail, Paw, and this takes out its second entry. The entries behind it
    // must still be found, so spare becomes the first Tail.
    destroy(tail);
    EXPECT_EQ(o.getComponent<Tail>(), &tail) << "until the frame ends";
    engine.step(kFrame);
    EXPECT_EQ(o.getComponent<Tail>(), &spare);
    EXPECT_EQ(o.getComponent<Paw>(), &paw);
    // Removing two in one frame leaves last as the only component of the two types, so looking for
    // a Tail gives null.
    destroy(paw);
    destroy(spare);
    engine.step(kFrame);
    EXPECT_EQ(o.getComponent<Paw>(), &last);
    EXPECT_EQ(o.getComponent<Tail>(), nullptr);
}
