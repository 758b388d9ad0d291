/*
 * Rounds a wanted letter size to a fixed one and lists the text in the registry while enabled.
 */
#include "platform/render/FloatingText.h"

#include "platform/render/RenderRegistry.h"

namespace apex {

int FloatingText::pixelSizeFor(const float wanted) {
    static constexpr int kSizes[] = {12, 16, 20, 26, 34, 44, 58, 76};
    int best = kSizes[0];
    // Wanting 30 allows 34.5, so 34 wins; tiny wishes keep 12.
    for (const int s : kSizes)
        if (static_cast<float>(s) <= wanted * 1.15f) best = s;
    return best;
}

void FloatingText::onEnable() { RenderRegistry::current().floatingTexts.add(*this, slot_); }
void FloatingText::onDisable() { RenderRegistry::current().floatingTexts.remove(slot_); }

}  // namespace apex
