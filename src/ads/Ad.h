#pragma once
// A button that shows an interstitial advert at its placement slot when pressed.

#include "ads/AdvertButton.h"

namespace apex::ads {

class Ad : public AdvertButton {
public:
    int argu = 0;  // placement slot, 0 to 4

    void onClick() override;
};

}  // namespace apex::ads
