// The order of the per-frame hooks across types, and systems that appear mid-frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace apex {
namespace {

using Journal = std::vector<std::string>;
// Where the hooks write. It is set only while frame() steps the engine; with null the hooks record
// nothing.
Journal* gJournal = nullptr;

// Every letter makes a separate component type, which lets a test control the order in which an
// engine meets types. The number n tells instances of one type apart, so "b2" is instance 2 of
// type b.
template <char Kind>
struct Ticks : Component {
    int n = 0;
    void update() override {
        if (gJournal) gJournal->push_back(std::string(1, Kind) + std::to_string(n));
    }
    void lateUpdate() override {
        if (gJournal) gJournal->push_back(std::string("late ") + Kind + std::to_string(n));
    }
};

template <class T>
T& add(const char* name, const int n) {
    // The component is attached first and numbered afterwards, so n is still 0 while
    // addComponent() runs.
    T& t = GameObject::create(name).addComponent<T>();
    t.n = n;
    return t;
}

// One frame's journal.
Journal frame(Engine& engine) {
    Journal j;
    gJournal = &j;
    engine.step(1.0 / 60.0);
    // Cleared before returning, because the pointer refers to this function's local journal.
    gJournal = nullptr;
    return j;
}

TEST(HookOrder, TypesRunInTheOrderThisEngineFirstCreatedThem) {
    using A = Ticks<'a'>;
    using B = Ticks<'b'>;
    {
        Engine first;
        add<A>("a", 1);
        add<B>("b", 1);
        frame(first);
        EXPECT_EQ(frame(first), (Journal{"a1", "b1", "late a1", "late b1"}));
    }
    Engine second;  // the process has seen A first; this engine meets B first
    add<B>("b", 1);
    add<A>("a", 1);
    add<B>("b", 2);
    frame(second);
    // Instances are grouped by type: b2 was made after a1 yet runs before it, since its type came
    // first. The late hooks start once all the updates are done.
    EXPECT_EQ(frame(second), (Journal{"b1", "b2", "a1", "late b1", "late b2", "late a1"}));
}

TEST(HookOrder, ASceneRunsTheSameWhetherLoadedFirstOrReachedFromAnother) {
    using Menu = Ticks<'m'>;
    using Kept = Ticks<'k'>;
    using Enemy = Ticks<'e'>;
    using Player = Ticks<'p'>;
    auto scenes = [](Engine& engine) {
        engine.registerScene("Menu", [](Scene&) {
            add<Menu>("menu", 1);
            // Makes the menu meet Player before any Enemy exists. If that order carried over into
            // the world, p1 would run ahead of e1 and e2 in the last check.
            add<Player>("preview", 9);
            Engine::current().keepAcrossScenes(add<Kept>("kept", 1).gameObject());
        });
        engine.registerScene("World", [](Scene&) {
            add<Enemy>("boar", 1);
            add<Player>("player", 1);
            add<Enemy>("boar", 2);
        });
    };
    Engine direct;
    scenes(direct);
    direct.loadSceneNow("World");
    frame(direct);
    EXPECT_EQ(frame(direct), (Journal{"e1", "e2", "p1", "late e1", "late e2", "late p1"}));

    Engine routed;
    scenes(routed);
    routed.loadSceneNow("Menu");
    frame(routed);
    EXPECT_EQ(frame(routed), (Journal{"m1", "p9", "k1", "late m1", "late p9", "late k1"}));
    // Only requests the load. The next frame still belongs to the menu and ends with the switch,
    // the one after is the world's first, and the third is compared.
    routed.loadScene("World");
    frame(routed);
    frame(routed);
    // The object kept from the menu runs first and once; the world's own types keep the
    // order they have when the world is loaded directly.
    EXPECT_EQ(frame(routed), (Journal{"k1", "e1", "e2", "p1", "late k1", "late e1", "late e2", "late p1"}));
}

TEST(HookOrder, AReenabledComponentJoinsTheEndOfItsType) {
    using A = Ticks<'a'>;
    Engine engine;
    A& first = add<A>("a", 1);
    add<A>("a", 2);
    frame(engine);
    // Turned off for a whole frame and then on again, the older component loses its place at the
    // front and runs after a2.
    first.setEnabled(false);
    frame(engine);
    first.setEnabled(true);
    EXPECT_EQ(frame(engine), (Journal{"a2", "a1", "late a2", "late a1"}));
}

struct Counted : EngineSystem {
    int frames = 0;
    void beginFrame() override { ++frames; }
};
// Asking for a system that does not exist yet creates it, here in the middle of the beginFrame
// phase. In later frames the same call finds the existing one.
struct Spawning : EngineSystem {
    void beginFrame() override { Engine::current().system<Counted>(); }
};
struct Idle : EngineSystem {};
TEST(Systems, ASystemCreatedByAnotherSystemsHookJoinsFromTheNextPhase) {
    Engine engine;
    engine.system<Spawning>();
    engine.system<Idle>();  // after the spawner, in a vector that is full when Counted arrives
    engine.step(1.0 / 60.0);
    ASSERT_NE(engine.findSystem<Counted>(), nullptr);
    // Counted was made while beginFrame hooks were running, so it misses that phase and first
    // counts in the next step.
    EXPECT_EQ(engine.findSystem<Counted>()->frames, 0);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(engine.findSystem<Counted>()->frames, 1);
}

}  // namespace
}  // namespace apex
