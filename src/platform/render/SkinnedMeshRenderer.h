#pragma once
// The skin of a built animal: the list of materials its parts are painted with.
// The shop swaps a skin by giving a material a new main texture, or by putting a new
// material in a slot, which repaints every part below this object that wore the old one.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace apex {

class SkinnedMeshRenderer : public Component {
public:
    std::vector<MaterialRef> materials;

    // Index 0 is the main skin (body, head, legs); out-of-range indices are ignored.
    void setMaterial(std::size_t index, MaterialRef material);
    void setMainTexture(std::size_t index, TextureRef texture);
    MaterialRef material(std::size_t index = 0) const;
};

}  // namespace apex
