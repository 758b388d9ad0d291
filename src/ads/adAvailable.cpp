#include "ads/adAvailable.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace apex::ads {

bool adAvailable::OrrinRewardLoaded = false;
bool adAvailable::AdmobRewardLoaded = false;
bool adAvailable::FbRewardLoaded = false;

void adAvailable::update() {
    // Offline the button keeps whatever state its screen gave it.
    if (AdsSequence::instance && AdsSequence::instance->NoInternet) return;
    if (Button* button = gameObject().getComponent<Button>()) button->interactable = AdsSequence::rewardedAdAvailable();
}

}  // namespace apex::ads
