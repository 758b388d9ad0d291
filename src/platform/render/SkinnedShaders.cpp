#include "platform/render/SkinnedShaders.h"

namespace apex::shaders {

// The skinning both variants share: joint rows read from the uniform block, blended by
// weight. The rows carry each joint all the way into the world (the animal's own placement
// folded in on the CPU), and each vertex names its own animal's rows.
#define APEX_SKINNING                                                                           \
    "layout(location = 0) in vec3 aPosition;\n"                                                \
    "layout(location = 1) in vec3 aNormal;\n"                                                  \
    "layout(location = 2) in vec2 aUv;\n"                                                      \
    "layout(location = 6) in uvec4 aJoints;\n"                                                 \
    "layout(location = 7) in vec4 aWeights;\n"                                                 \
    "layout(std140) uniform Joints { vec4 uJoints[JOINT_ROWS]; };\n"                          \
    "vec4 jointRow(int i) { return uJoints[i]; }\n"                                           \
    "void skin(out vec4 world, out vec3 normal) {\n"                                          \
    "    ivec4 j = ivec4(aJoints) * 3;\n"                                                     \
    "    vec4 r0 = aWeights.x * jointRow(j.x) + aWeights.y * jointRow(j.y) +\n"                \
    "              aWeights.z * jointRow(j.z) + aWeights.w * jointRow(j.w);\n"                 \
    "    vec4 r1 = aWeights.x * jointRow(j.x + 1) + aWeights.y * jointRow(j.y + 1) +\n"        \
    "              aWeights.z * jointRow(j.z + 1) + aWeights.w * jointRow(j.w + 1);\n"         \
    "    vec4 r2 = aWeights.x * jointRow(j.x + 2) + aWeights.y * jointRow(j.y + 2) +\n"        \
    "              aWeights.z * jointRow(j.z + 2) + aWeights.w * jointRow(j.w + 2);\n"         \
    "    vec4 p = vec4(aPosition, 1.0);\n"                                                     \
    "    world = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);\n"                             \
    "    normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));\n"   \
    "}\n"

// Joints are rigid and animals are scaled evenly, so the rows turn normals as they turn
// positions; the lighting normalises them.
const char* const kSkinnedVertex = APEX_SKINNING R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec2 uTextureScale;
out vec4 vNormalFog;
out vec2 vUv;
void main() {
    vec4 world;
    vec3 normal;
    skin(world, normal);
    float fog = uFog.z * clamp((length(world.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vNormalFog = vec4(normal, fog);
    vUv = aUv * uTextureScale;
    shadowCoordinates(world.xyz, normal);
    gl_Position = uViewProjection * world;
}
)";

const char* const kSkinnedDepthVertex = APEX_SKINNING R"(
uniform mat4 uLightViewProjection;
void main() {
    vec4 world;
    vec3 normal;
    skin(world, normal);
    gl_Position = uLightViewProjection * world;
}
)";

#undef APEX_SKINNING

}  // namespace apex::shaders
