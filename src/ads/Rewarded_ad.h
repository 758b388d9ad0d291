#pragma once
// A button that asks for a rewarded advert at its placement slot. It pays nothing itself:
// the screen that wants the reward listens for the completion.

#include "ads/AdvertButton.h"

namespace apex::ads {

class Rewarded_ad : public AdvertButton {
public:
    int argu = 3;  // placement slot; the configuration fills only slot 3

    void onClick() override;
};

}  // namespace apex::ads
