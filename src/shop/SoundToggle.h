#pragma once
// The sound toggle of the main menu and the shop: the global listener volume goes between
// 0 and 1 and the button shows the new state (sprite 0 sound off, sprite 1 sound on).
// The volume is not stored: every launch starts with the platform's volume.

#include <array>

#include "platform/ui/ui.h"

namespace apex::shop {

void toggleSound(const Handle<Button>& volumeBtn, const std::array<Sprite, 2>& volImg);

}  // namespace apex::shop
