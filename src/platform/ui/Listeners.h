#pragma once
// The functions a button or field calls when the player uses it.

#include <functional>
#include <utility>
#include <vector>

namespace apex {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { list_.push_back(std::move(listener)); }
    void removeAllListeners() { list_.clear(); }
    std::size_t count() const { return list_.size(); }

    // Runs a copy of the list: a listener may add or clear listeners, or destroy the
    // button it hangs on, without cutting the others short.
    void invoke(Args... args) const {
        const auto listeners = list_;
        for (const auto& l : listeners)
            if (l) l(args...);
    }

private:
    std::vector<Listener> list_;
};

}  // namespace apex
