// The routine scheduler: routines resume once a frame, after update, in the order they started.

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineEntry.h"

namespace apex {

namespace {
// A wait ends on the first frame whose elapsed time reaches it within this margin, so
// that waits of a tenth of a second at 1/60 s frames last exactly 6 frames.
constexpr double kWaitSlack = 1e-5;
}  // namespace

void WaitFor::await_suspend(const std::coroutine_handle<Routine::promise_type> h) {
    RoutineEntry* entry = h.promise().entry;
    if (!entry) return;  // a routine nobody started never resumes
    const Clock& clock = Engine::current().clock();
    entry->leaf = h;
    entry->kind = kind;
    entry->startFrame = clock.frameCount;
    entry->until = (kind == WaitKind::RealSeconds ? clock.unscaledTime : clock.time) + seconds;
    entry->condition = std::move(until);
}

RoutineId Engine::startRoutine(Component& owner, Routine routine, const Name invokeName) {
    if (!routine.valid()) return {};
    if (owner.destroyed_ || !owner.owner_ || !owner.owner_->activeInHierarchy_) {
        logDebug("Routine not started: '" + (owner.owner_ ? owner.owner_->name() : std::string("?")) +
                 "' is inactive or destroyed.");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry& e = *entry;
    e.owner = &owner;
    e.serial = nextRoutineSerial_++;
    e.invokeName = invokeName;
    e.root = routine.release();
    e.root.promise().entry = &e;
    e.leaf = e.root;
    e.startFrame = clock_.frameCount;
    routines_.push_back(std::move(entry));
    owner.routines_.push_back(&e);
    const RoutineId id{e.serial};
    resume(e);  // the first steps run now, in the caller's frame
    return id;
}

void Engine::resume(RoutineEntry& e) {
    e.running = true;
    e.leaf.resume();
    e.running = false;
    if (e.stopped || e.root.done()) finishRoutine(e);
}

void Engine::stopRoutine(RoutineEntry* e) {
    if (!e || e->finished) return;
    e->stopped = true;
    // A routine that stops itself keeps running to its next wait and ends there.
    if (!e->running) finishRoutine(*e);
}

void Engine::finishRoutine(RoutineEntry& e) {
    if (e.finished) return;
    e.finished = true;
    e.stopped = true;
    if (e.owner) std::erase(e.owner->routines_, &e);
    routinesDirty_ = true;
    if (auto root = std::exchange(e.root, {})) root.destroy();  // runs the routine's destructors
    e.condition = nullptr;
}

bool Engine::due(const RoutineEntry& e) {
    if (clock_.frameCount <= e.startFrame) return false;  // every wait lasts at least one frame
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return clock_.time + kWaitSlack >= e.until;
        case WaitKind::RealSeconds: return clock_.unscaledTime + kWaitSlack >= e.until;
        case WaitKind::Until: return !e.condition || e.condition();
    }
    return true;
}

void Engine::resumeRoutines() {
    // Routines started during this pass have already run up to their first wait.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || e.stopped || e.running) continue;
        if (due(e)) resume(e);
    }
    if (routinesDirty_) compactRoutines();
}

void Engine::compactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
    routinesDirty_ = false;
}

std::size_t Engine::activeRoutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

}  // namespace apex
