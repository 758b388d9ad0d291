#pragma once
// A plain tree built in code: a trunk and a cone of leaves, for the screens that lay out
// their scenery by hand (the menu's clearing, the render bench). Worlds use the Tree prefab.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace apex::content {

struct CrownShape {
    float radius = 1.5f;
    float height = 4.0f;
    float lift = 3.0f;  // of the cone's middle above the tree's foot, in the tree's units
};

GameObject& buildPlainTree(std::string name, const MaterialRef& bark, const MaterialRef& leaves,
                           const CrownShape& crown = {});

}  // namespace apex::content
