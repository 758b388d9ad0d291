#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Chest::openSlowly() {
//       co_await wait(1.5f);          // scaled game seconds: pause holds it
//       lid->setActive(false);
//   }
//   startRoutine(openSlowly());       // runs at once up to its first wait
//
// A routine may also `co_await` another Routine; the inner one runs to its end first.

#include <coroutine>
#include <functional>
#include <utility>

namespace apex {

struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto c = h.promise().continuation) return c;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from inside another runs it in the same owner.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle_.promise().entry = parent.promise().entry;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// What a suspended routine waits for.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until };

struct WaitFor {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Scaled game seconds; time scale 0 holds the routine. Always at least one frame.
inline WaitFor wait(const double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Unscaled, real seconds (pause does not hold it).
inline WaitFor waitRealtime(const double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitFor nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
// Checked once a frame from the next frame on.
inline WaitFor waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }

// Names a started routine so it can be stopped alone.
struct RoutineId {
    unsigned long long serial = 0;
    explicit operator bool() const { return serial != 0; }
};

}  // namespace apex
