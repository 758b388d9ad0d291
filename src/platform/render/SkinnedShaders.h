#pragma once
// The vertex shaders of skinned animals, in two sets. The skinning set: each vertex follows
// up to four joints whose matrices come from a uniform block (three rows a joint, the joints
// of every animal of the draw in turn; JOINT_ROWS is defined to the block's length), so a
// herd of one species is a handful of instanced draws. The placed set reads vertices the
// renderer has already skinned into the world on the CPU. In each, the camera's variant
// feeds the world's lit fragment shader; the sun's feeds its depth-only one.

namespace apex::shaders {

extern const char* const kSkinnedVertex;       // TEXTURED always; SHADOWS optional
extern const char* const kSkinnedDepthVertex;
extern const char* const kPlacedVertex;        // TEXTURED always; SHADOWS optional
extern const char* const kPlacedDepthVertex;

}  // namespace apex::shaders
