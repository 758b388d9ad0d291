#pragma once
// On the clan's group: when the clan is called (its group shown), every ally in it takes
// the animal in play as its master. The snow world offers several animals, and the clan
// must follow whichever one the player roams with.

#include "platform/core/core.h"

namespace apex::content {

class ClanMaster final : public Component {
public:
    void onEnable() override;
};

}  // namespace apex::content
