#include "platform/render/SkinnedShaders.h"

namespace apex::shaders {

// The animals' vertices arrive already placed in the world (the renderer blends their
// joints on the CPU), so both variants read them as they are.
const char* const kSkinnedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec2 uTextureScale;
out vec4 vNormalFog;
out vec2 vUv;
void main() {
    vec4 world = vec4(aPosition, 1.0);
    float fog = uFog.z * clamp((length(world.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vNormalFog = vec4(aNormal, fog);
    vUv = aUv * uTextureScale;
    shadowCoordinates(world.xyz, aNormal);
    gl_Position = uViewProjection * world;
}
)";

const char* const kSkinnedDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
}
)";

}  // namespace apex::shaders
