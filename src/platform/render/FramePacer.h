#pragma once
// Holds a window's frames to a rate, so a menu that has nothing to do does not spin a
// core: at most `window.frame_cap` frames a second, or, by default, the display's refresh
// whenever vertical sync does not hold the frames back by itself (turned off, refused by
// the driver, or accepted and ignored, as virtual displays do).

#include <chrono>
#include <optional>

namespace apex {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // frameCap > 0: at most that many frames a second; 0: the display's refresh unless
    // vertical sync paces the frames; < 0: as fast as the machine can (benchmarks).
    // refreshHz <= 0 means the display did not say (60 is assumed).
    FramePacer(int frameCap, bool vsync, int refreshHz);

    // Called as each frame has been shown. Returns when the next frame may begin, or
    // nullopt to begin it at once.
    std::optional<Clock::time_point> shown(Clock::time_point now);

    // The rate the frames are held to, in frames a second; 0 while they are not.
    double capHz() const { return capHz_; }
    // True once vertical sync was seen not to pace the frames (the display's refresh took over).
    bool vsyncIgnored() const { return vsyncIgnored_; }

private:
    void watchVsync(Clock::duration interval);

    double capHz_ = 0.0;
    double refreshHz_ = 60.0;
    bool watching_ = false;  // vertical sync is trusted, but checked
    bool vsyncIgnored_ = false;
    int watched_ = 0;
    Clock::duration watchedTotal_{};
    std::optional<Clock::time_point> lastShown_;
    bool started_ = false;
    Clock::time_point next_{};  // when the frame that was just shown was due
};

}  // namespace apex
