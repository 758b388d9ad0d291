#pragma once
// What the shop sells for one animal: skins (a hair and a body texture each), hats and their
// prices. The name of a skin's body texture and the name of a hat object are the keys under
// which the save remembers that the player owns them. Index 0 is the starting item. A slot
// without a texture or hat object is an item the catalogue could not read: it cannot be picked.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"

namespace apex::shop {

struct playerSetting {
    // Material 0 shows the hair texture, material 1 the body texture.
    Handle<SkinnedMeshRenderer> PlayerBody;
    std::vector<TextureRef> P_BodyTexture;
    std::vector<TextureRef> P_HairTexture;
    std::vector<Handle<GameObject>> Hats;  // switched on while shown
    std::vector<int> texturePrices;
    std::vector<int> HatsPrices;
};

}  // namespace apex::shop
