#pragma once
// The player's animal dressed up from the shop catalogue: the rigged cat (or, when its model
// is missing, the primitive stand-in) whose hair and body materials take the skins' textures,
// with every hat and armor piece attached to its head, neck and back and switched off until the
// shop shows it. Hats are shaped pieces (turned bands, curved horns, a flopping cone); armor is
// plates with bevels, rivets and ridges, bent to the animal's measured skin so that it sits on
// the body.
// The quest worlds dress the player's animal from the same catalogue.
//
//   PlayerBody [AnimalRig, SkinnedMeshRenderer (0 hair, 1 body)]
//     ... HatPoint / HatCrown, HatHorns ...     (named after the catalogue: ownership keys)
//     ... ArmorPoint / Armor1_chest ...

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/SkinnedModel.h"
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
    // The generated textures of a skin (the body one carries the skin's name). Given the
    // cat's model, the body texture is the model's own coat repainted in the skin's colours.
    static TextureRef bodyTexture(const SkinItem& skin, const SkinnedModel* model = nullptr);
    static TextureRef hairTexture(const SkinItem& skin);
};

}  // namespace apex::shop
