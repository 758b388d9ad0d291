/*
 * Sets an image's fill, testing for NaN first because it compares false with both limits and would
 * slip through the clamp.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace apex {

void Image::setFillAmount(const float amount) { fill_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace apex
