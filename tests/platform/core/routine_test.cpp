/*
 * Exercises coroutines that run on a component and are resumed by the engine's frames. A test
 * makes a host, starts a routine on it and steps the engine, then compares what the routine wrote
 * with the frames that have passed. The body runs up to its first wait inside startRoutine(), and
 * later parts run during steps. The lambdas here take what they use as parameters, because a
 * coroutine keeps its parameters alive but not the captures of the lambda it came from.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Recorder.h"

using namespace apex;
using namespace apex::test;

namespace {

// The tests count in these frames: 0.1 s is six of them, 0.05 s is three.
constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {
    std::vector<std::string> log;
    long long frame() const { return Time::frameCount(); }
};

// The text is taken by value so that the suspended coroutine owns its copy; the host is a
// reference and has to outlive the wait.
Routine waitThenNote(Host& h, double seconds, std::string what) {
    co_await wait(seconds);
    h.log.push_back(what);
}

Host& makeHost(Engine& engine) {
    auto& h = GameObject::create("host").addComponent<Host>();
    // Runs one frame so that the host is past its first frame before a routine starts on it.
    engine.step(kFrame);
    return h;
}

}  // namespace

TEST(Routines, StartingRunsTheFirstStepsAtOnceInTheCallersFrame) {
    Engine engine;
    Host& h = makeHost(engine);
    auto routine = [](Host& host) -> Routine {
        host.log.push_back("first");
        co_await nextFrame();
        host.log.push_back("second");
    };
    h.startRoutine(routine(h));
    EXPECT_EQ(h.log, (std::vector<std::string>{"first"}));
    engine.step(kFrame);
    EXPECT_EQ(h.log, (std::vector<std::string>{"first", "second"}));
}

TEST(Routines, WaitsAreFrameExact) {
    Engine engine;
    Host& h = makeHost(engine);
    // A tenth of a second at 1/60 s frames lasts exactly six frames.
    long long endedAt = 0;
    auto tenth = [](Host&, long long& at) -> Routine {
        co_await wait(0.1);
        at = Time::frameCount();
    };
    const long long started = Time::frameCount();
    h.startRoutine(tenth(h, endedAt));
    engine.runFrames(10);
    // The result must be exact. Rounding in the sum of six 1/60 s steps must not push the end to a
    // seventh frame.
    EXPECT_EQ(endedAt - started, 6);

    // 248 such waits back to back last exactly 24.8 s.
    int done = 0;
    double endTime = 0;
    auto many = [](int& n, double& t) -> Routine {
        for (int i = 0; i < 248; ++i) {
            co_await wait(0.1);
            ++n;
        }
        t = Time::timeAsDouble();
    };
    const double t0 = Time::timeAsDouble();
    h.startRoutine(many(done, endTime));
    // 248 waits of six frames are 1488 frames, or 24.8 s; five more are run so that a late finish
    // would show in the end time and not as an unfinished loop.
    engine.runFrames(248 * 6 + 5);
    EXPECT_EQ(done, 248);
    EXPECT_NEAR(endTime - t0, 24.8, 1e-6);
}

TEST(Routines, EveryWaitLastsAtLeastOneFrameAndTimeScaleZeroHoldsThem) {
    Engine engine;
    Host& h = makeHost(engine);
    h.startRoutine(waitThenNote(h, 0.0, "zero"));
    // Even a wait of zero seconds suspends, so nothing is noted until the next frame.
    EXPECT_TRUE(h.log.empty());
    engine.step(kFrame);
    EXPECT_EQ(h.log.size(), 1u);

    h.startRoutine(waitThenNote(h, 0.05, "held"));
    Time::setTimeScale(0.0f);
    // 120 frames are far more than the three this wait needs, but at scale zero no game time
    // passes and it stays held.
    engine.runFrames(120);
    EXPECT_EQ(h.log.size(), 1u);
    auto real = [](Host& host) -> Routine {
        co_await waitRealtime(0.05);
        host.log.push_back("real");
    };
    h.startRoutine(real(h));
    engine.runFrames(3);
    EXPECT_EQ(h.log.back(), "real");  // real seconds pass while paused
    Time::setTimeScale(1.0f);
    // The held wait had used up none of its time, so it needs its full 0.05 s, three frames, once
    // the scale is back.
    engine.runFrames(3);
    EXPECT_EQ(h.log.back(), "held");
}

TEST(Routines, ResumeInStartOrder) {
    Engine engine;
    Host& h = makeHost(engine);
    // The three waits end in the same frame, so only the order of starting can decide which note
    // comes first.
    for (const char* n : {"a", "b", "c"}) h.startRoutine(waitThenNote(h, 0.1, n));
    engine.runFrames(6);
    EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Routines, StopAllFromInsideEndsTheCallerAtItsNextWait) {
    Engine engine;
    Host& h = makeHost(engine);
    auto other = [](Host& host) -> Routine {
        co_await wait(0.1);
        host.log.push_back("other ran");
    };
    auto stopper = [](Host& host) -> Routine {
        co_await nextFrame();
        // Stops the routine that makes this call as well. It cannot be destroyed while it is
        // running, so it keeps going up to its next wait and ends there.
        host.stopAllRoutines();
        host.log.push_back("after stop");  // still runs: ends at the next wait
        co_await nextFrame();
        host.log.push_back("never");
    };
    // Started first and due after six frames, so it would leave its note within the 20 frames if
    // the stop had missed it.
    h.startRoutine(other(h));
    h.startRoutine(stopper(h));
    engine.runFrames(20);
    EXPECT_EQ(h.log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(h.routineCount(), 0u);
}

TEST(Routines, StoppingRunsDestructorsAndEndsWithDeactivationOrDestructionButNotDisabling) {
    Engine engine;
    Host& h = makeHost(engine);
    // Its use count shows whether a coroutine still exists: one reference is held here and one by
    // the suspended routine's parameter.
    auto sentinel = std::make_shared<int>(0);
    auto holder = []([[maybe_unused]] std::shared_ptr<int> keep) -> Routine {
        for (;;) co_await nextFrame();
    };
    h.startRoutine(holder(sentinel));
    EXPECT_EQ(sentinel.use_count(), 2);

    h.setEnabled(false);  // a disabled component keeps its routines
    engine.runFrames(2);
    EXPECT_EQ(h.routineCount(), 1u);
    h.setEnabled(true);

    h.gameObject().setActive(false);
    // Checked with no step in between: deactivating the object has to end its routines at once.
    EXPECT_EQ(sentinel.use_count(), 1);  // destructors ran
    h.gameObject().setActive(true);

    h.startRoutine(holder(sentinel));
    // A second routine on the same host shows that stopRoutine() ends only the one whose id it
    // gets; the holder remains.
    const RoutineId id = h.startRoutine(waitThenNote(h, 5, "x"));
    h.stopRoutine(id);
    EXPECT_EQ(h.routineCount(), 1u);
    destroy(h.gameObject());
    engine.step(kFrame);
    EXPECT_EQ(sentinel.use_count(), 1);
    EXPECT_EQ(engine.activeRoutines(), 0u);
}

TEST(Routines, AwaitingAnotherRoutineRunsItToTheEndFirst) {
    Engine engine;
    Host& h = makeHost(engine);
    auto inner = [](Host& host) -> Routine {
        host.log.push_back("inner begins");
        co_await wait(0.1);
        host.log.push_back("inner ends");
    };
    auto outer = [inner](Host& host) -> Routine {
        co_await inner(host);
        host.log.push_back("outer goes on");
    };
    h.startRoutine(outer(h));
    EXPECT_EQ(h.log, (std::vector<std::string>{"inner begins"}));
    engine.runFrames(6);
    // Both last lines come from the sixth frame: the outer routine goes on in the frame its inner
    // one ends and does not wait for another.
    EXPECT_EQ(h.log, (std::vector<std::string>{"inner begins", "inner ends", "outer goes on"}));
}

TEST(Routines, InvokeAndRepeatByName) {
    Engine engine;
    Host& h = makeHost(engine);
    int ticks = 0, once = 0;
    // invoke() and repeat() find their target by message name, so these handlers are what they end
    // up calling.
    h.onMessage("Tick", [&] { ++ticks; });
    h.onMessage("Once", [&] { ++once; });
    h.invoke("Once", 0.5f);
    h.repeat("Tick", 0.1f, 0.2f);
    EXPECT_TRUE(h.isInvoking("Tick"));
    engine.runFrames(30);  // 0.5 s: ticks at 0.1, 0.3, 0.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 3);
    h.cancelInvoke("Tick");
    // Without the cancel, this half second would have brought more ticks, at 0.7 s and 0.9 s.
    engine.runFrames(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.isInvoking("Tick"));
}

TEST(Routines, WaitUntilChecksFromTheNextFrame) {
    Engine engine;
    Host& h = makeHost(engine);
    bool open = false;
    auto gate = [](Host& host, bool& flag) -> Routine {
        // The condition refers to the test's own flag, which outlives the routine's wait. The
        // routine sees the change at the first frame after it is set.
        co_await waitUntil([&flag] { return flag; });
        host.log.push_back("through");
    };
    h.startRoutine(gate(h, open));
    engine.runFrames(3);
    EXPECT_TRUE(h.log.empty());
    open = true;
    engine.step(kFrame);
    EXPECT_EQ(h.log.size(), 1u);
}
