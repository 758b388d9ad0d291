/*
 * Keeps the surface listed in the current registry's waters while enabled, slot_ marking its
 * entry.
 */
#include "platform/render/WaterSurface.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

void WaterSurface::onEnable() { RenderRegistry::current().waters.add(*this, slot_); }
void WaterSurface::onDisable() { RenderRegistry::current().waters.remove(slot_); }

}  // namespace apex
