/*
 * Counts interval down by frame time; once it is used up, resets it to 5 and calls the ad manager,
 * provided one exists and NoInternet is unset.
 */
#include "ads/LoadRewarded.h"

#include "ads/AdsSequence.h"
#include "platform/core/Engine.h"

namespace apex::ads {

void LoadRewarded::start() { interval = 5.0f; }

void LoadRewarded::update() {
    if (interval > 0) {
        interval -= Time::deltaTime();
        return;
    }
    interval = 5.0f;
    if (AdsSequence::instance && !AdsSequence::instance->NoInternet) AdsSequence::instance->LoadRewarded();
}

}  // namespace apex::ads
