#include "platform/render/FloatingText.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

void FloatingText::onEnable() { RenderRegistry::current().floatingTexts.add(*this, slot_); }
void FloatingText::onDisable() { RenderRegistry::current().floatingTexts.remove(slot_); }

}  // namespace apex
