#pragma once
// The vertex shaders of skinned animals. Each vertex follows up to four joints whose
// matrices come from a float texture (three texels a joint, every drawn animal's joints in
// turn), so a whole herd of one species is one instanced draw. The camera's variant feeds
// the world's lit fragment shader; the sun's feeds its depth-only one.

namespace apex::shaders {

extern const char* const kSkinnedVertex;       // TEXTURED always; SHADOWS optional
extern const char* const kSkinnedDepthVertex;

}  // namespace apex::shaders
