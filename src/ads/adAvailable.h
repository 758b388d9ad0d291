#pragma once
// Keeps a "watch an advert" button pressable only while some rewarded network has an
// advert ready. The flags are the whole game's, written by the networks' adapters when
// the refresh timer asks them.

#include "platform/core/Component.h"

namespace apex::ads {

class adAvailable : public Component {
public:
    static bool OrrinRewardLoaded;
    static bool AdmobRewardLoaded;
    static bool FbRewardLoaded;

    void update() override;
};

}  // namespace apex::ads
