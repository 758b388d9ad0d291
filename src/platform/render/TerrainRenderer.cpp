/*
 * Lists the terrain in the current render registry while enabled; slot_ identifies the entry to
 * remove.
 */
#include "platform/render/TerrainRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

void TerrainRenderer::onEnable() { RenderRegistry::current().terrains.add(*this, slot_); }
void TerrainRenderer::onDisable() { RenderRegistry::current().terrains.remove(slot_); }

}  // namespace apex
