#pragma once
// The bodies of the game's shaders, without their version header (see GlProgram). A
// program is put together from pieces: kCommon first in both stages, then the shadow
// pieces where a shader takes the sun's shadows, then its own body.

namespace apex::shaders {

// Linear light and the tone curve every world pixel leaves through.
extern const char* const kCommon;
// The sun's shadow maps: coordinates in the vertex stage, soft lookups in the fragment stage.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The lit world: instanced meshes, parts merged per vertex, the terrain's layers.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the sun, for the shadow maps.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky: gradient, sun and clouds, behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Rippling, see-through water with a shoreline.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
// Grass and bush cards.
extern const char* const kGrassVertex;
extern const char* const kGrassFragment;
// Screen-space quads: UI images, panels and text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace apex::shaders
