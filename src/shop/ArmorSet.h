#pragma once
// One armor set of the shop: pieces on the display model that always show together.
// Set 0 is "no armor" and has no pieces.

#include <vector>

#include "platform/core/GameObject.h"

namespace apex::shop {

struct ArmorSet {
    std::vector<Handle<GameObject>> armoreParts;
    int Price = 0;
    bool available = true;  // false: a catalogue entry that could not be read; it cannot be picked
};

}  // namespace apex::shop
