#pragma once
// The looks of a scene, as game folders include them: meshes, materials, textures,
// cameras, the sun, terrain, water, floating texts, and built animals with their poses.
// (The window itself, WindowApp, is the app's business.)

#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/Camera.h"
#include "platform/render/FloatingText.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WaterSurface.h"

namespace apex {
// Makes the folder's components known to scene files by their type names.
void registerSceneTypes();
}  // namespace apex
