/*
 * Ties component classes to text names. The strings are independent of the class names, so
 * renaming a class leaves its registered name, and data that uses it, intact.
 */
#include "platform/core/ComponentTypes.h"
#include "platform/render/render.h"

namespace apex {

void registerSceneTypes() {
    ComponentTypes::add<Camera>("Camera");
    ComponentTypes::add<Light>("Light");
    ComponentTypes::add<MeshRenderer>("MeshRenderer");
    ComponentTypes::add<PrimitiveMesh>("PrimitiveMesh");
    ComponentTypes::add<WaterSurface>("WaterSurface");
    ComponentTypes::add<TerrainRenderer>("TerrainRenderer");
    ComponentTypes::add<AnimalPose>("AnimalPose");
    ComponentTypes::add<AnimalRig>("AnimalRig");
    ComponentTypes::add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

}  // namespace apex
