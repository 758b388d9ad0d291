#pragma once
// The bodies of the game's shaders, without their version header (see GlProgram).

namespace apex::shaders {

// The lit world: instanced meshes, terrain, with sun, ambient, one shadow map and fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// A vertical sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Rippling, see-through water.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
// Screen-space quads: UI images, panels and text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace apex::shaders
