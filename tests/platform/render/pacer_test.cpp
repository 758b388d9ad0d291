// How a window holds its frames to a rate, on a made-up clock.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/FramePacer.h"

namespace apex {
namespace {

using Clock = FramePacer::Clock;
using Seconds = std::chrono::duration<double>;

Clock::duration seconds(const double s) { return std::chrono::duration_cast<Clock::duration>(Seconds(s)); }

// Frames that each take `work` seconds (drawing, plus any wait for vertical sync), then
// sleep as the pacer says. Returns the frames shown in `total` seconds.
int framesIn(FramePacer& pacer, const double total, const double work) {
    Clock::time_point now{};
    const Clock::time_point end = now + seconds(total);
    int frames = 0;
    while (now < end) {
        now += seconds(work);
        ++frames;
        if (const auto due = pacer.shown(now); due && *due > now) now = *due;
    }
    return frames;
}

TEST(FramePacer, HoldsFramesToTheCapTheRefreshOrNothing) {
    struct Case {
        int frameCap;
        bool vsync;
        int refreshHz;
        double work;      // seconds a frame takes on its own
        int framesIn10s;  // what ten seconds show
    };
    const Case cases[] = {
        {30, false, 60, 0.002, 300},   // the cap
        {30, true, 60, 0.002, 300},    // the cap, even with vertical sync asked for
        {0, false, 144, 0.002, 1440},  // no vertical sync: the display's refresh
        {0, false, 0, 0.002, 600},     // a display that does not say: 60
        {0, true, 60, 1.0 / 60, 600},  // vertical sync that waits: left alone
        {0, true, 60, 0.002, 600},     // vertical sync accepted and ignored: the refresh takes over
        {-1, false, 60, 0.002, 5000},  // no cap: as fast as it goes
        {60, false, 60, 0.025, 400},   // slower than the cap: every frame begins at once
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.frameCap, c.vsync, c.refreshHz);
        const int frames = framesIn(pacer, 10.0, c.work);
        // The first frames of an ignored vertical sync run free while it is judged.
        EXPECT_NEAR(frames, c.framesIn10s, 40) << "cap " << c.frameCap << " vsync " << c.vsync << " refresh "
                                               << c.refreshHz << " work " << c.work;
    }
}

TEST(FramePacer, OversleepingNowAndThenKeepsTheRate) {
    FramePacer pacer(60, false, 60);
    Clock::time_point now{};
    const Clock::time_point end = now + seconds(10.0);
    int frames = 0;
    while (now < end) {
        now += seconds(0.004);
        ++frames;
        // The system wakes the game 1.5 ms late on every sleep.
        if (const auto due = pacer.shown(now); due && *due > now) now = *due + seconds(0.0015);
    }
    EXPECT_NEAR(frames, 600, 3);
}

}  // namespace
}  // namespace apex
