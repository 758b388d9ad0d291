/*
 * Keeps the material list in step with what is drawn: setMaterial repaints whatever wears the
 * slot's old material, compared by reference, so a part given another material elsewhere is left
 * alone.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex {

void SkinnedMeshRenderer::setMaterial(const std::size_t index, MaterialRef material) {
    if (index >= materials.size() || !material) return;
    const MaterialRef old = materials[index];
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (r->material == old) r->material = material;
    if (SkinnedAnimal* animal = gameObject().getComponent<SkinnedAnimal>(); animal && animal->material == old)
        animal->material = material;
    materials[index] = std::move(material);
}

void SkinnedMeshRenderer::setMainTexture(const std::size_t index, TextureRef texture) {
    if (index >= materials.size() || !materials[index]) return;
    // Changes the material itself, so everything that shares it takes the new texture, with
    // nothing to repaint.
    materials[index]->mainTexture = std::move(texture);
}

MaterialRef SkinnedMeshRenderer::material(const std::size_t index) const {
    return index < materials.size() ? materials[index] : nullptr;
}

}  // namespace apex
