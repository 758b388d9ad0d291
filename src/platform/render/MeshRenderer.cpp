/*
 * Enters a renderer in the current registry's mesh list while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

void MeshRenderer::onEnable() { RenderRegistry::current().meshes.add(*this, slot_); }
void MeshRenderer::onDisable() { RenderRegistry::current().meshes.remove(slot_); }

}  // namespace apex
