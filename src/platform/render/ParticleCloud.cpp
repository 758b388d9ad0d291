/*
 * Joins the live particle clouds on enable and leaves through the same slot on disable.
 */
#include "platform/render/ParticleCloud.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

void ParticleCloud::onEnable() { RenderRegistry::current().particleClouds.add(*this, slot_); }
void ParticleCloud::onDisable() { RenderRegistry::current().particleClouds.remove(slot_); }

}  // namespace apex
