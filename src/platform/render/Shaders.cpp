#include "platform/render/Shaders.h"

namespace apex::shaders {

// Per-instance attributes: the rows of the affine model matrix in 3..5. Variants are
// made by defining TEXTURED, SHADOWS and VERTEX_COLOR (parts merged on the CPU carry their
// paint per vertex, in 6); fewer varyings make each triangle cheaper to set up
// on a software renderer, which sets up whole four-wide slots: the fog amount rides in the
// normal's spare fourth lane.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec2 uTextureScale;
uniform float uShadowNormalOffset;
out vec4 vNormalFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vLight;
#endif
#ifdef VERTEX_COLOR
layout(location = 6) in vec4 aColor;
out vec4 vColor;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
    // Normals go through the inverse transpose: built from cofactors of the 3x3 part.
    vec3 a = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 b = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 normal = cross(b, c) * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z;
    float fog = uFog.z * clamp((length(world.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vNormalFog = vec4(normal, fog);
#ifdef TEXTURED
    vUv = aUv * uTextureScale;
#endif
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
#ifdef SHADOWS
    // Looked up a little off the surface, along its normal, so a surface never shadows
    // itself (no striped acne on slopes). The sun's box is orthographic: no divide needed.
    vec3 lifted = world.xyz + normalize(normal) * uShadowNormalOffset;
    vLight = (uLightViewProjection * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vNormalFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec3 vLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
#endif
#ifdef VERTEX_COLOR
in vec4 vColor;
#endif
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 fragColor;

void main() {
    vec4 base = uColor;
#ifdef VERTEX_COLOR
    base = vColor;
#endif
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 colour = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormalFog.xyz);
        float sun = max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
        vec3 p = vLight;
        if (sun > 0.0 && p.x > 0.0 && p.y > 0.0 && p.x < 1.0 && p.y < 1.0 && p.z < 1.0) {
            // Surfaces that face the sun at a grazing angle need more bias against acne.
            float bias = uShadowBias * (1.0 + 3.0 * (1.0 - sun));
            sun *= mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)), uShadowStrength);
        }
#endif
        colour = base.rgb * (uAmbient + uLightColor * sun);
    }
    fragColor = vec4(mix(colour, uFogColor, vNormalFog.w), base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uLightViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uLightViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, on the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, sqrt(up)), 1.0);
}
)";

const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform float uTime;
uniform float uWaveHeight;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float a = world.x * 0.35 + uTime * 1.1;
    float b = world.z * 0.28 + uTime * 0.8;
    world.y += uWaveHeight * (sin(a) + sin(b));
    vNormal = normalize(vec3(-uWaveHeight * 0.35 * cos(a), 1.0, -uWaveHeight * 0.28 * cos(b)));
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float facing = max(dot(n, -uLightDirection), 0.0);
    vec3 h = normalize(toEye - uLightDirection);
    float glint = pow(max(dot(n, h), 0.0), 64.0);
    // Water seen edge-on reflects more of the sky.
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 colour = uColor.rgb * (uAmbient + uLightColor * facing) + uLightColor * glint * 0.6;
    colour = mix(colour, uFogColor, fresnel * 0.35);
    float alpha = clamp(uColor.a + fresnel * 0.3 + glint, 0.0, 1.0);
    if (uFog.z > 0.5) {
        float d = length(vWorld - uEye);
        colour = mix(colour, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
    }
    fragColor = vec4(colour, alpha);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top-left corner
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace apex::shaders
