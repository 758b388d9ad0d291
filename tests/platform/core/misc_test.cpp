/*
 * Checks the small services of the core that game code leans on: messages, lookups by tag, type
 * and path, time, random numbers, the log and object handles. Tests that need objects first make a
 * local Engine, and GameObject::create and the free lookup functions then work without being
 * handed it. Changes such as a new tag or a hidden object are expected to show in the next lookup,
 * while the tests step the engine once after a destroy before they look again. The log, the time
 * scale and the shared random stream are reached through static calls, so several tests clear,
 * seed or restore them.
 */
#include <gtest/gtest.h>

#include <set>

#include "Recorder.h"

using namespace apex;
using namespace apex::test;

namespace {
// Counts the "Flinch" messages that reach it. The handler is registered in awake(), and the tests
// send without stepping the engine first, so awake() has to have run by the time of the first
// send.
struct Listener : Component {
    int heard = 0;
    void awake() override {
        onMessage("Flinch", [this] { ++heard; });
    }
};
struct Other : Component {};
}  // namespace

TEST(Messages, ReachRegisteredHandlersAndNeedNoReceiver) {
    Engine engine;
    auto& root = GameObject::create("root");
    auto& child = GameObject::create("child");
    child.setParent(&root);
    auto& a = root.addComponent<Listener>();
    auto& b = child.addComponent<Listener>();
    // A component with no handler on the same object: the send has to pass over it.
    root.addComponent<Other>();
    root.send("Flinch");
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 0);
    // send() stayed on the root's own components; broadcast() covers the root and its children.
    // That is why a goes from 1 to 2 while b hears its first message.
    root.broadcast("Flinch");
    EXPECT_EQ(a.heard, 2);
    EXPECT_EQ(b.heard, 1);
    root.send("NobodyListens");  // harmless
}

TEST(Lookups, TagIndexReturnsActiveObjectsOnlyIncludingOnesSpawnedThisFrame) {
    Engine engine;
    auto& p = GameObject::create("p");
    p.setTag("Player");
    auto& hidden = GameObject::create("hidden");
    hidden.setTag("Enemy");
    // Hidden but still tagged, so the "Enemy" lookup below must return e alone.
    hidden.setActive(false);
    auto& e = GameObject::create("e");
    e.setTag("Enemy");
    EXPECT_EQ(findWithTag("Player"), &p);
    EXPECT_EQ(findAllWithTag("Enemy"), std::vector<GameObject*>{&e});
    const auto spawned = Prefab::make("Boar", [](GameObject& o) { o.setTag("Enemy"); });
    GameObject* boar = instantiate(spawned, {}, glm::quat(1, 0, 0, 0));
    // No step lies between instantiate() and this lookup: e and the new boar make 2 at once.
    EXPECT_EQ(findAllWithTag("Enemy").size(), 2u);
    // Changing the tag must drop the object from its old tag's results immediately, without
    // waiting for a frame.
    p.setTag("Untagged");
    EXPECT_EQ(findWithTag("Player"), nullptr);
    destroy(*boar);
    // The destroy is carried through by the time this step ends, which brings the count from 2
    // back to 1.
    engine.step(1 / 60.f);
    EXPECT_EQ(findAllWithTag("Enemy").size(), 1u);
    EXPECT_EQ(findWithTag("Nothing"), nullptr);
}

TEST(Lookups, ComponentsByTypeInChildrenAndParentsAndByPath) {
    Engine engine;
    auto& root = GameObject::create("Canvas");
    auto& panel = GameObject::create("Panel");
    panel.setParent(&root);
    auto& button = GameObject::create("Button");
    button.setParent(&panel);
    auto& l = button.addComponent<Listener>();
    EXPECT_EQ(root.getComponentInChildren<Listener>(), &l);
    EXPECT_EQ(button.getComponentInParent<Listener>(), &l);
    EXPECT_EQ(engine.findFirst<Listener>(), &l);
    EXPECT_EQ(engine.findByPath("Canvas/Panel/Button"), &button);
    EXPECT_EQ(button.path(), "Canvas/Panel/Button");
    // Only the panel is switched off. The button below it counts as hidden too, because its parent
    // is inactive.
    panel.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Listener>(), nullptr);
    // Passing true includes inactive objects, so the same search finds the listener again.
    EXPECT_EQ(root.getComponentInChildren<Listener>(true), &l);
    EXPECT_EQ(engine.findByPath("Canvas/Panel/Button"), &button);  // paths find hidden objects too
    EXPECT_EQ(engine.findFirst<Listener>(), nullptr);
    EXPECT_EQ(engine.findByPath("Canvas/Nope"), nullptr);
}

TEST(Lookup, PathsTellSameNamedSiblingsApartByIndex) {
    Engine engine;
    auto& quests = GameObject::create("Quests");
    GameObject* quest[3];
    // The loop variable is a reference to the array's pointer, so each new object is stored in
    // quest[] before it is parented. The order of parenting decides the index: quest[0] is
    // "Quest[0]".
    for (auto*& q : quest) (q = &GameObject::create("Quest"))->setParent(&quests);
    // An object whose real name looks like an index. With only three objects named "Quest", index
    // 9 matches none of them, so "Quests/Quest[9]" must resolve to this literal name.
    auto& literal = GameObject::create("Quest[9]");
    literal.setParent(&quests);
    auto& secondRoot = GameObject::create("Quests");
    // The index counts from 0 among siblings of the same name, and no index means the first. An
    // index past the end ("Quest[3]"), one that is not a number ("[x]") or an empty one finds
    // nothing. Roots follow the same rule: "Quests[1]" is the second root of that name.
    const struct {
        const char* path;
        GameObject* found;
    } cases[] = {
        {"Quests/Quest", quest[0]},    {"Quests/Quest[0]", quest[0]}, {"Quests/Quest[2]", quest[2]},
        {"Quests/Quest[3]", nullptr},  {"Quests/Quest[9]", &literal}, {"Quests[1]", &secondRoot},
        {"Quests[0]/Quest[1]", quest[1]}, {"Quests/Quest[x]", nullptr}, {"Quests/Quest[]", nullptr},
        {"Quests[2]", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.findByPath(c.path), c.found) << c.path;
}

TEST(Time, FixedStepsRunAtFiftyHertzAndDeltaTimeFollowsTimeScale) {
    Engine engine;
    struct Counter : Component {
        int fixed = 0;
        float fixedDt = 0;
        void fixedUpdate() override {
            ++fixed;
            // Read inside fixedUpdate(), deltaTime() must give the fixed step of 0.02 s and not
            // the length of the frame.
            fixedDt = Time::deltaTime();
        }
    };
    auto& c = GameObject::create("c").addComponent<Counter>();
    engine.runFrames(60);
    // 50 steps of 0.02 s make up one second. The tolerance of one allows for a step that falls
    // just before or after the last frame's end.
    EXPECT_NEAR(c.fixed, 50, 1);
    EXPECT_FLOAT_EQ(c.fixedDt, 0.02f);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::setTimeScale(0.5f);
    engine.step(1 / 60.f);
    // The scale applies to deltaTime() alone: 0.5 times 1/60 s, with the unscaled value still 1/60
    // s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1 / 60.f);
}

TEST(RandomRanges, IntegersAreHalfOpenFloatsInclusiveAndSeedsRepeat) {
    Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(75, 150);
        ASSERT_GE(v, 75);
        ASSERT_LT(v, 150);
        seen.insert(v);
        const float f = Random::range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // The range 75 to 149 holds 150 - 75 = 75 integers, and 2000 draws are plenty to meet them
    // all. The fixed seed makes the outcome the same on each run.
    EXPECT_EQ(seen.size(), 75u);
    // An empty range has no value to draw, so the lower bound comes back.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::seed(7);
    const int a = Random::range(0, 1000000);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000000), a);
}

TEST(LogSink, IsBoundedAndReadable) {
    Log::clear();
    Log::setCapacity(3);
    for (int i = 0; i < 10; ++i) logDebug("line " + std::to_string(i));
    // Ten lines went into room for three, so the oldest seven were dropped; totalWritten() goes on
    // counting those as well.
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"line 7", "line 8", "line 9"}));
    EXPECT_EQ(Log::totalWritten(), 10u);
    // The capacity belongs to the shared log, so it is put back for the tests that follow.
    Log::setCapacity(Log::kDefaultCapacity);
}

TEST(LogSink, LinesCarryTheFrameAndGameTimeTheyWereWrittenIn) {
    Engine engine;
    Log::clear();
    Time::setTimeScale(0.5f);
    engine.runFrames(3, 0.1);
    logDebug("third frame over");
    engine.step(0.1);
    logDebug("in the fourth");
    const auto entries = Log::entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].frame, 3);
    // Three frames of 0.1 s at half speed make 3 * 0.1 * 0.5 = 0.15 s of game time.
    EXPECT_NEAR(entries[0].time, 0.15, 1e-9);
    EXPECT_EQ(entries[1].frame, 4);
    EXPECT_EQ(entries[1].text, "in the fourth");
    Time::setTimeScale(1.0f);
}

TEST(Handles, ReadEmptyAfterTheSlotIsReused) {
    Engine engine;
    auto& a = GameObject::create("a");
    // Taken while the object is alive. If b gets the same storage later, this handle must still
    // read empty and must not turn into a handle to b.
    const Handle<GameObject> ha(a);
    destroy(a);
    engine.step(1 / 60.f);
    auto& b = GameObject::create("b");  // likely reuses a's slot
    EXPECT_FALSE(ha);
    EXPECT_EQ(Handle<GameObject>(b).get(), &b);
}

TEST(RandomStreams, AreIndependentAndTestsCanForceTheNextDraws) {
    // Two streams with the same seed, so b shows where a's generator would stand if nothing
    // disturbed it.
    RandomStream a(5), b(5);
    Random::scatter().nextBits();  // drawing from one stream leaves the others where they were
    EXPECT_EQ(a.nextBits(), b.nextBits());
    // Forced values queue up and are used in the order given, each fitted to the range of the draw
    // that takes it: 12 becomes 9, the highest integer of range(0, 10), and -2.5 becomes 0.
    a.force(3);
    a.force(12);   // beyond the range: its top
    a.force(-2.5);
    a.force(0.25);
    EXPECT_EQ(a.range(0, 10), 3);
    EXPECT_EQ(a.range(0, 10), 9);
    EXPECT_FLOAT_EQ(a.range(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(a.value(), 0.25f);
    EXPECT_EQ(a.forcedLeft(), 0u);
    // Both streams had drawn once before the forced values. They still agree after four forced
    // draws on a, so those took nothing from its generator.
    EXPECT_EQ(a.nextBits(), b.nextBits()) << "forced draws do not move the generator";
}

// Paw derives from Limb, so a search for Limb may return a Paw; Claw is unrelated to both.
struct Limb : Component {};
struct Paw final : Limb {};
struct Claw final : Component {};

TEST(Lookups, FirstOfATypeComesFromTheIndexSkippingHiddenAndDestroyedAndSeesLaterTypes) {
    Engine engine;
    GameObject& a = GameObject::create("a");
    Paw& paw = a.addComponent<Paw>();
    GameObject& b = GameObject::create("b");
    Limb& limb = b.addComponent<Limb>();
    EXPECT_EQ(engine.findFirst<Limb>(), &paw) << "a derived type counts, first made first";
    EXPECT_EQ(engine.findFirst<Paw>(), &paw);
    // Asked for before any Claw exists. The empty answer must not stick, as the check after the
    // first Claw is added shows.
    EXPECT_EQ(engine.findFirst<Claw>(), nullptr);
    a.setActive(false);
    EXPECT_EQ(engine.findFirst<Limb>(), &limb);
    EXPECT_EQ(engine.findFirst<Paw>(), nullptr);
    engine.destroy(b);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(engine.findFirst<Limb>(), nullptr);
    Claw& claw = GameObject::create("c").addComponent<Claw>();
    EXPECT_EQ(engine.findFirst<Claw>(), &claw) << "a type first met after the cache was made";
    a.setActive(true);
    // Destroys the component and leaves its object alive. Object a is active again by now, so only
    // the loss of the Paw can explain the empty result after the step.
    engine.destroy(paw);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(engine.findFirst<Limb>(), nullptr);
    Paw& later = a.addComponent<Paw>();
    EXPECT_EQ(engine.findFirst<Limb>(), &later);
}

TEST(Lookups, TagVisitorSeesActiveObjectsAndCanStopEarly) {
    Engine engine;
    for (int i = 0; i < 4; ++i) GameObject::create("e" + std::to_string(i)).setTag("Enemy");
    engine.findByPath("e1")->setActive(false);
    EXPECT_EQ(engine.countWithTag("Enemy"), 3u);
    int seen = 0;
    // The visitor returns true to go on and false to stop. The first call gives 1 < 2 and
    // continues, the second gives 2 < 2 and stops, so the third active object is not visited.
    engine.forEachWithTag("Enemy", [&](GameObject&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

TEST(Messages, CarryTheirDeclaredArgumentAndRefuseAnotherKindByName) {
    static const Message<glm::vec3> Shove{"Shove"};
    Engine engine;
    Log::clear();
    GameObject& bear = GameObject::create("Bear");
    struct Ear : Component {};
    auto& c = bear.addComponent<Ear>();
    // Starts at a value no send delivers, so the zero vector of a send without an argument can be
    // told from a handler that did not run.
    glm::vec3 got(-1.0f);
    int plain = 0;
    c.onMessage(Shove, [&](const glm::vec3& d) { got = d; });
    c.onMessage("Growl", [&] { ++plain; });
    bear.send(Shove, glm::vec3(1, 0, 0));
    EXPECT_EQ(got, glm::vec3(1, 0, 0));
    bear.send("Shove");
    EXPECT_EQ(got, glm::vec3(0)) << "sent without an argument: the default";
    // The name is right but the argument is text where a vector was declared: got keeps its value
    // and the log names both kinds.
    bear.send("Shove", MessageArg(std::string("left")));
    EXPECT_EQ(got, glm::vec3(0));
    EXPECT_TRUE(Log::contains("The message Shove was sent with a text, but it carries a vector"));
    bear.broadcast("Growl", MessageArg(3.0f));
    EXPECT_EQ(plain, 1) << "a handler without an argument ignores one";
    // The kind is looked up by name alone: "Shove" was declared with a vector, "Growl" has no
    // declared argument.
    EXPECT_EQ(messageArgKind("Shove"), MessageArgKind::Vector);
    EXPECT_EQ(messageArgKind("Growl"), MessageArgKind::None);
}
