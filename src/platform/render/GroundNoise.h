#pragma once
// The grain of the ground: one small picture of smooth noise that tiles, four patterns in
// its four channels. The terrain's shader reads it to lay dirt, rock and snow over the
// grass; the grass scatter reads the same picture, so no blade grows on a dirt patch.

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace apex {

// Made once. Red: broad patches (dirt); green and blue: finer patterns; alpha: tint.
const TextureRef& groundNoiseTexture();
// The picture at texture coordinates (wrapping), filtered as the GPU's first level does.
glm::vec4 sampleGroundNoise(glm::vec2 uv);
// How far the terrain's shader stretches the picture over the world: the broad pattern
// repeats every 1 / kBroadScale units.
// The sky's clouds: a lattice of random values, kCloudLattice a side and wrapping (four
// independent ones in the four channels). Filtered between lattice points it makes smooth
// value noise with one lookup, where hashing every corner would cost four per layer.
const TextureRef& cloudLatticeTexture();
constexpr int kCloudLattice = 256;

constexpr float kGroundBroadScale = 0.021f;
constexpr float kGroundFineScale = 0.09f;

}  // namespace apex
