#include "platform/render/FramePacer.h"

namespace apex {
namespace {

// Vertical sync is judged over this many frames, after the first few (which carry the
// first uploads and compilations) have passed.
constexpr int kSettleFrames = 10;
constexpr int kJudgedFrames = 30;
// Frames that come this much faster than the refresh on average are not waiting for it.
constexpr double kPacedShare = 0.75;

}  // namespace

FramePacer::FramePacer(const int frameCap, const bool vsync, const int refreshHz)
    : refreshHz_(refreshHz > 0 ? refreshHz : 60.0) {
    if (frameCap > 0) capHz_ = frameCap;
    else if (frameCap == 0 && !vsync) capHz_ = refreshHz_;
    else if (frameCap == 0) watching_ = true;
}

std::optional<FramePacer::Clock::time_point> FramePacer::shown(const Clock::time_point now) {
    if (lastShown_ && watching_) watchVsync(now - *lastShown_);
    lastShown_ = now;
    if (capHz_ <= 0.0) return std::nullopt;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / capHz_));
    // Each frame is due one interval after the last one was due, so oversleeping now and
    // then does not lower the rate. A frame that ran late lets the next one begin at once
    // and starts the schedule afresh, rather than hurrying the ones after it.
    if (!started_ || next_ + interval < now) {
        started_ = true;
        next_ = now;
        return std::nullopt;
    }
    next_ += interval;
    return next_;
}

void FramePacer::watchVsync(const Clock::duration interval) {
    if (++watched_ <= kSettleFrames) return;
    watchedTotal_ += interval;
    if (watched_ < kSettleFrames + kJudgedFrames) return;
    const double mean = std::chrono::duration<double>(watchedTotal_).count() / kJudgedFrames;
    if (mean < kPacedShare / refreshHz_) {
        watching_ = false;
        vsyncIgnored_ = true;
        capHz_ = refreshHz_;
        return;
    }
    // Paced so far; keep judging, since a driver may stop waiting later (a hidden window).
    watched_ = kSettleFrames;
    watchedTotal_ = {};
}

}  // namespace apex
