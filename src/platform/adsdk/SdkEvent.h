#pragma once
// An event of a stand-in advert SDK: handlers attached by the game, raised by the SDK,
// on the main thread or on the SDK's own thread. Removing handlers waits for a raise
// in progress on another thread, so an adapter that detaches can be destroyed safely.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace apex::adsdk {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler handler) {
        const std::lock_guard lock(mutex_);
        handlers_.emplace_back(next_, std::move(handler));
        return next_++;
    }
    void remove(const int id) {
        const std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // Each handler once, in the order they were attached. A handler may attach or
    // detach handlers of the same event; that takes effect from the next raise.
    void raise(Args... args) const {
        const std::lock_guard lock(mutex_);
        const auto current = handlers_;
        for (const auto& [id, handler] : current) handler(args...);
    }

private:
    mutable std::recursive_mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

}  // namespace apex::adsdk
