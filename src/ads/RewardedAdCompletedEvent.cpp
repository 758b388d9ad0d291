#include "ads/RewardedAdCompletedEvent.h"

#include <algorithm>

namespace apex::ads {

void RewardedAdCompletedEvent::subscribe(const Object& screen, std::function<void()> handler) {
    if (isSubscribed(screen)) return;
    entries_.push_back({screen.id(), nextSerial_++, std::move(handler)});
}

void RewardedAdCompletedEvent::unsubscribe(const Object& screen) {
    std::erase_if(entries_, [&](const Entry& e) { return e.screen == screen.id(); });
}

bool RewardedAdCompletedEvent::isSubscribed(const Object& screen) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.screen == screen.id(); });
}

std::size_t RewardedAdCompletedEvent::subscriberCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return Object::lookup(e.screen) != nullptr; }));
}

void RewardedAdCompletedEvent::raise() {
    std::erase_if(entries_, [](const Entry& e) { return Object::lookup(e.screen) == nullptr; });
    // A handler may close its screen (unsubscribing it or another one) or open a new one;
    // only those still subscribed, and subscribed before this advert ended, hear it.
    const auto snapshot = entries_;
    for (const Entry& e : snapshot) {
        const bool stillSubscribed = std::any_of(entries_.begin(), entries_.end(),
                                                 [&](const Entry& now) { return now.serial == e.serial; });
        if (stillSubscribed && Object::lookup(e.screen) && e.handler) e.handler();
    }
}

}  // namespace apex::ads
