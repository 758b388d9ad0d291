#pragma once
// The vertex shaders of skinned animals, whose vertices the renderer has already placed in
// the world. The camera's variant feeds the world's lit fragment shader; the sun's feeds its
// depth-only one.

namespace apex::shaders {

extern const char* const kSkinnedVertex;       // TEXTURED always; SHADOWS optional
extern const char* const kSkinnedDepthVertex;

}  // namespace apex::shaders
