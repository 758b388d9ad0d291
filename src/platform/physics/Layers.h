#pragma once
// Layers sort colliders for collisions and queries: every object is on one of 32 layers
// (GameObject::layer), and a mask picks the layers a query or a collision should see.

#include <cstdint>
#include <limits>

namespace apex {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr LayerMask layerBit(const int layer) { return LayerMask(1) << layer; }

// Whether a ray or an overlap query sees trigger volumes.
enum class QueryTriggers : std::uint8_t { Hit, Ignore };

}  // namespace apex
