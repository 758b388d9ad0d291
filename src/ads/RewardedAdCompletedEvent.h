#pragma once
// "A rewarded advert was watched to the end": every screen that pays for adverts listens.
// A screen subscribes when it is enabled and unsubscribes when disabled; subscribing again
// while subscribed changes nothing, so a screen hears each advert once. Raised on the main
// thread only; subscribers are called in the order they subscribed, and one that has been
// destroyed is skipped and forgotten.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace apex::ads {

class RewardedAdCompletedEvent {
public:
    void subscribe(const Object& screen, std::function<void()> handler);
    void unsubscribe(const Object& screen);
    bool isSubscribed(const Object& screen) const;
    std::size_t subscriberCount() const;
    void raise();

private:
    struct Entry {
        ObjectId screen;
        std::uint64_t serial;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace apex::ads
