#pragma once
// The player's animal dressed up from the shop catalogue: a built animal whose hair and body
// materials take the skins' generated textures, with every hat and armor piece made from
// primitives, attached to its head and body and switched off until the shop shows it.
// The quest worlds dress the player's animal from the same catalogue.
//
//   PlayerBody [AnimalRig, SkinnedMeshRenderer (0 hair, 1 body)]
//     ... HatPoint / HatCrown, HatHorns ...     (named after the catalogue: ownership keys)
//     ... ArmorPoint / Armor1_chest ...

#include <vector>

#include "platform/core/GameObject.h"
#include "shop/ArmorSet.h"
#include "shop/ShopCatalogue.h"
#include "shop/playerSetting.h"

namespace apex::shop {

struct DisplayModel {
    GameObject* root = nullptr;
    playerSetting setting;
    std::vector<ArmorSet> armor;
};

class DisplayModelBuilder {
public:
    // Builds in the active scene, under `parent` when given. Hats and armor start hidden.
    static DisplayModel build(const ShopCatalogue& catalogue, GameObject* parent = nullptr);
    // The generated textures of a skin (the body one carries the skin's name).
    static TextureRef bodyTexture(const SkinItem& skin);
    static TextureRef hairTexture(const SkinItem& skin);
};

}  // namespace apex::shop
