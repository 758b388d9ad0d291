#include "platform/render/SkinnedShaders.h"

namespace apex::shaders {

// The skinning both variants share: joint rows read from the uniform block, blended by weight.
#define APEX_SKINNING                                                                           \
    "layout(location = 0) in vec3 aPosition;\n"                                                \
    "layout(location = 1) in vec3 aNormal;\n"                                                  \
    "layout(location = 2) in vec2 aUv;\n"                                                      \
    "layout(location = 3) in vec4 iRow0;\n"                                                    \
    "layout(location = 4) in vec4 iRow1;\n"                                                    \
    "layout(location = 5) in vec4 iRow2;\n"                                                    \
    "layout(location = 6) in uvec4 aJoints;\n"                                                 \
    "layout(location = 7) in vec4 aWeights;\n"                                                 \
    "layout(location = 8) in float iPalette;\n"                                                \
    "layout(std140) uniform Joints { vec4 uJoints[JOINT_ROWS]; };\n"                          \
    "vec4 jointRow(int i) { return uJoints[i]; }\n"                                           \
    "void skin(out vec4 world, out vec3 normal) {\n"                                          \
    "    int base = int(iPalette + 0.5);\n"                                                    \
    "    ivec4 j = ivec4(aJoints) * 3 + base;\n"                                               \
    "    vec4 r0 = aWeights.x * jointRow(j.x) + aWeights.y * jointRow(j.y) +\n"                \
    "              aWeights.z * jointRow(j.z) + aWeights.w * jointRow(j.w);\n"                 \
    "    vec4 r1 = aWeights.x * jointRow(j.x + 1) + aWeights.y * jointRow(j.y + 1) +\n"        \
    "              aWeights.z * jointRow(j.z + 1) + aWeights.w * jointRow(j.w + 1);\n"         \
    "    vec4 r2 = aWeights.x * jointRow(j.x + 2) + aWeights.y * jointRow(j.y + 2) +\n"        \
    "              aWeights.z * jointRow(j.z + 2) + aWeights.w * jointRow(j.w + 2);\n"         \
    "    vec4 p = vec4(aPosition, 1.0);\n"                                                     \
    "    vec4 local = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);\n"                        \
    "    vec3 n = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));\n"   \
    "    world = vec4(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local), 1.0);\n"        \
    "    vec3 a = vec3(iRow0.x, iRow1.x, iRow2.x);\n"                                          \
    "    vec3 b = vec3(iRow0.y, iRow1.y, iRow2.y);\n"                                          \
    "    vec3 c = vec3(iRow0.z, iRow1.z, iRow2.z);\n"                                          \
    "    normal = cross(b, c) * n.x + cross(c, a) * n.y + cross(a, b) * n.z;\n"                \
    "}\n"

// What the camera's variants hand the world's lit fragment shader for a vertex in the world:
// its normal and fog, its texture coordinates, its places in the sun's maps.
#define APEX_LIT_OUTPUTS                                                                        \
    "uniform mat4 uViewProjection;\n"                                                          \
    "uniform vec3 uEye;\n"                                                                     \
    "uniform vec3 uFog;\n" /* start, end, on */                                                \
    "uniform vec2 uTextureScale;\n"                                                            \
    "out vec4 vNormalFog;\n"                                                                   \
    "out vec2 vUv;\n"                                                                          \
    "void shadeAt(vec4 world, vec3 normal) {\n"                                               \
    "    float fog = uFog.z * clamp((length(world.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
    "    vNormalFog = vec4(normal, fog);\n"                                                    \
    "    vUv = aUv * uTextureScale;\n"                                                         \
    "    shadowCoordinates(world.xyz, normal);\n"                                              \
    "    gl_Position = uViewProjection * world;\n"                                             \
    "}\n"

// Joints are rigid, so their rotation turns normals as it turns positions; the object's
// own matrix may be scaled, and its normals go through cofactors as in the world's shader.
const char* const kSkinnedVertex = APEX_SKINNING APEX_LIT_OUTPUTS R"(
void main() {
    vec4 world;
    vec3 normal;
    skin(world, normal);
    shadeAt(world, normal);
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

// The animals' vertices arrive already placed in the world (the renderer blends their
// joints on the CPU), so both variants read them as they are.
const char* const kPlacedVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n" APEX_LIT_OUTPUTS R"(
void main() {
    shadeAt(vec4(aPosition, 1.0), aNormal);
}
)";

#undef APEX_LIT_OUTPUTS

const char* const kPlacedDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
}
)";

}  // namespace apex::shaders
