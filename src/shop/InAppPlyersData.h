#pragma once
// A holder for the catalogues of every animal. The shop carries its own catalogue and does
// not read this one; it is kept for layouts that list more animals.

#include <vector>

#include "platform/core/Component.h"
#include "shop/playerSetting.h"

namespace apex::shop {

class InAppPlyersData : public Component {
public:
    std::vector<playerSetting> playerData = std::vector<playerSetting>(3);
};

}  // namespace apex::shop
