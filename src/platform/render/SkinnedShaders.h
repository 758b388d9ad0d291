#pragma once
// The vertex shaders of skinned animals. Each vertex follows up to four joints whose
// matrices come from a uniform block (three rows a joint, the joints of every animal of the
// draw in turn; JOINT_ROWS is defined to the block's length), so a herd of one species is
// a handful of instanced draws. The camera's variant feeds
// the world's lit fragment shader; the sun's feeds its depth-only one.

namespace apex::shaders {

extern const char* const kSkinnedVertex;       // TEXTURED always; SHADOWS optional
extern const char* const kSkinnedDepthVertex;

}  // namespace apex::shaders
