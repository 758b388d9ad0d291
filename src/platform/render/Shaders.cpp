/*
 * Shader source text held as constant strings, joined piece by piece into whole programs before
 * the driver sees them. GLSL needs a function to appear before its first call, so toLinear and
 * finish come ahead of the bodies that call them, and shadowCoordinates and sunlit come ahead of
 * the lit world's main functions. Vertex stages place the geometry and work out the fog amount
 * where there is one; fragment stages mix the fog in while the colour is still linear, then call
 * finish once. Varyings sit behind defines such as SHADOWS and TEXTURED, so both stages of a
 * program need the same set. Grass looks up its own shadow per corner and takes neither shadow
 * piece.
 */
#include "platform/render/Shaders.h"

namespace apex::shaders {

// Light is added up in linear terms: colours reach the shaders linear (the renderer turns
// the scene's display colours into light before it sets them), and every lit pixel leaves
// through one filmic tone curve and back to display gamma. The sky, fog, water and grass
// share the curve, so a hill fading into the haze meets the sky's own colour.
const char* const kCommon = R"(
uniform float uExposure;
// Gamma 2: a square root back is far cheaper per pixel than a power on a software renderer.
vec3 toLinear(vec3 c) { return c * c; }
vec3 finish(vec3 light) {
    vec3 x = light * uExposure;
    // A filmic shoulder: bright snow and glints roll off instead of clipping to white.
    x = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return sqrt(x);
}
)";

// The sun's two shadow maps, layers of one texture: a sharp one around the camera's focus
// and a wide one for the rest of the shadowed stretch. A pixel picks its map by arithmetic
// (a software renderer runs both sides of a branch) and takes two lookups, each blending
// four texels by the hardware's comparison filter, for an edge a few texels soft.
const char* const kShadowFragment = R"(
#ifdef SHADOWS
#ifndef SHADOW_WIDE_ONLY
in vec3 vNearLight;
#endif
in vec3 vFarLight;
uniform sampler2DArrayShadow uShadows;
uniform vec2 uShadowTexel;  // one texel of each map, in map coordinates
uniform float uShadowStrength;
uniform float uShadowBias;
// 1 in full sun, down to 1 - strength in shadow.
#ifdef SHADOW_WIDE_ONLY
// What lies wholly outside the sharp map reads only the wide one: one lookup, not two.
float sunlit(float facing) {
    float bias = uShadowBias * (1.0 + 3.0 * (1.0 - facing));
    vec3 f = vFarLight;
    bool wide = f.x > 0.0 && f.y > 0.0 && f.x < 1.0 && f.y < 1.0 && f.z < 1.0;
    float lit = texture(uShadows, vec4(f.xy, 1.0, f.z - bias * 2.0));
    return mix(1.0, wide ? lit : 1.0, uShadowStrength);
}
#else
float sunlit(float facing) {
    float bias = uShadowBias * (1.0 + 3.0 * (1.0 - facing));
    vec3 n = vNearLight;
    vec3 f = vFarLight;
    bool sharp = n.x > 0.01 && n.y > 0.01 && n.x < 0.99 && n.y < 0.99 && n.z < 1.0;
    bool wide = f.x > 0.0 && f.y > 0.0 && f.x < 1.0 && f.y < 1.0 && f.z < 1.0;
    // The wide map's texels are soft enough on their own: both its lookups take the same
    // spot, so a small animal's shadow far off keeps its strength. Its bias is larger.
    vec4 p = sharp ? vec4(n.xy, 0.0, n.z - bias) : vec4(f.xy, 1.0, f.z - bias * 2.0);
    float t = sharp ? uShadowTexel.x * 0.9 : 0.0;
    float lit = texture(uShadows, p + vec4(-t, -t * 0.5, 0.0, 0.0));
    lit += texture(uShadows, p + vec4(t, t * 0.5, 0.0, 0.0));
    lit = sharp || wide ? lit * 0.5 : 1.0;
    return mix(1.0, lit, uShadowStrength);
}
#endif
#else
float sunlit(float facing) { return 1.0; }
#endif
)";

// Fills the varyings that sunlit reads, so SHADOWS and SHADOW_WIDE_ONLY must be defined alike in
// both stages, or the fragment stage has an input that nothing writes. Scaling by 0.5 and adding
// 0.5 takes light clip space from -1..1 to the 0..1 that both texture coordinates and stored depth
// use: a clip x of -0.5 becomes 0.25. The normal may have any length but zero, since it is
// normalized here; kLitVertex passes it unscaled. Without SHADOWS an empty function remains,
// because kLitVertex calls it in every variant.
const char* const kShadowVertex = R"(
#ifdef SHADOWS
uniform mat4 uNearLightViewProjection;
uniform mat4 uFarLightViewProjection;
uniform vec2 uShadowNormalOffset;  // world units, per map
#ifndef SHADOW_WIDE_ONLY
out vec3 vNearLight;
#endif
out vec3 vFarLight;
// Looked up a little off the surface, along its normal, so a surface never shadows
// itself (no striped acne on slopes). The sun's boxes are orthographic: no divide needed.
void shadowCoordinates(vec3 world, vec3 normal) {
    vec3 n = normalize(normal);
#ifndef SHADOW_WIDE_ONLY
    vNearLight = (uNearLightViewProjection * vec4(world + n * uShadowNormalOffset.x, 1.0)).xyz * 0.5 + 0.5;
#endif
    vFarLight = (uFarLightViewProjection * vec4(world + n * uShadowNormalOffset.y, 1.0)).xyz * 0.5 + 0.5;
}
#else
void shadowCoordinates(vec3 world, vec3 normal) {}
#endif
)";

// Per-instance attributes: the rows of the affine model matrix in 3..5. Variants are
// made by defining TEXTURED, SHADOWS, VERTEX_COLOR (parts merged on the CPU carry their
// paint per vertex, in 6) and GROUND (the terrain, painted by slope and height); fewer
// varyings make each triangle cheaper to set up on a software renderer, which sets up
// whole four-wide slots: the fog amount rides in the normal's spare fourth lane.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, on
uniform vec2 uTextureScale;
out vec4 vNormalFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef GROUND
// The ground's layers change over metres: weighed at the vertices, not at every pixel.
uniform sampler2D uNoise;
uniform vec4 uLayers;  // rock below this normal height, snow line, snow blend, dirt amount
out vec4 vLayers;      // rock, dirt, snow, tint
out vec2 vGrain;       // brightness, rock's own tint
#endif
#ifdef VERTEX_COLOR
layout(location = 6) in vec4 aColor;
out vec3 vColor;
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
#ifdef GROUND
    vec4 broad = textureLod(uNoise, world.xz * 0.021, 0.0);
    // The grain, at a scale the ground's vertices (a unit apart up close) can follow.
    vec4 fine = textureLod(uNoise, world.zx * 0.09, 0.0);
    float up = normalize(normal).y;
    float rock = smoothstep(uLayers.x + 0.06, uLayers.x - 0.06, up + (broad.g - 0.5) * 0.1);
    float dirt = smoothstep(0.66, 0.8, broad.r + (fine.b - 0.5) * 0.1) * uLayers.w;
    float snow = smoothstep(-uLayers.z, uLayers.z, world.y - uLayers.y + (broad.b - 0.5) * uLayers.z * 2.0);
    vLayers = vec4(rock, dirt, snow, broad.a);
    vGrain = vec2(0.86 + 0.28 * fine.g, 0.8 + 0.4 * fine.r);
#endif
#ifdef VERTEX_COLOR
    vColor = toLinear(aColor.rgb);
#endif
    shadowCoordinates(world.xyz, normal);
    gl_Position = uViewProjection * world;
}
)";

// Colour is settled first: vertex paint replaces uColor's rgb but keeps its alpha, the ground's
// layers replace that, and a texture multiplies whatever stands. Each ground mix covers the ones
// before it, so their order matters; on full rock, full snow reaches only 1 - 0.6 = 0.4. Unlit
// surfaces leave early with a plain square root, skipping sun, fog and tone curve, so a texel of
// 0.5 under a white uColor goes to 0.25 and back to 0.5. uLightDirection is the way the light
// travels and must be unit length. Faces turned from the sun skip the shadow lookup, having no
// sunlight to lose.
const char* const kLitFragment = R"(
in vec4 vNormalFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef VERTEX_COLOR
in vec3 vColor;
#endif
#ifdef GROUND
in vec4 vLayers;
in vec2 vGrain;
uniform vec3 uGrass;
uniform vec3 uDirt;
uniform vec3 uRock;
uniform vec3 uSnow;
#endif
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
out vec4 fragColor;

void main() {
    vec4 base = uColor;
#ifdef VERTEX_COLOR
    base.rgb = vColor;
#endif
    vec3 n = normalize(vNormalFog.xyz);
#ifdef GROUND
    // Grass on the flat, dirt in patches, rock on the steep and snow above the snow line.
    vec3 ground = mix(uGrass * (0.82 + 0.36 * vLayers.w), uDirt, vLayers.y);
    ground = mix(ground, uRock * vGrain.y, vLayers.x);
    ground = mix(ground, uSnow, vLayers.z * (1.0 - vLayers.x * 0.6));
    base.rgb = ground * vGrain.x;
#endif
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    base *= vec4(toLinear(t.rgb), t.a);
#endif
    if (uUnlit > 0.5) {
        fragColor = vec4(sqrt(base.rgb), base.a);
        return;
    }
    float facing = dot(n, -uLightDirection);
    float sun = max(facing, 0.0);
    if (sun > 0.0) sun *= sunlit(sun);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 colour = base.rgb * (ambient + uLightColor * sun);
    fragColor = vec4(finish(mix(colour, uFogColor, vNormalFog.w)), base.a);
}
)";

// Places casters with the same three matrix rows and attribute slots as kLitVertex, so a mesh's
// instances land in the shadow map exactly where they are drawn in the world. Each row's dot
// product gives one coordinate: row (1, 0, 0, 5) with x = 2 gives 2 + 5 = 7. uLightViewProjection
// has to be the matrix that the lookup later uses for that layer, or the depths compared belong to
// different places. No bias or normal offset is added here; both are applied on the lookup side,
// in shadowCoordinates and sunlit.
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

// Nothing to compute: the depth stored comes from the rasterizer, out of the position kDepthVertex
// wrote, and no colour is output. The empty body is still needed, as OpenGL ES does not link a
// drawing program without a fragment stage. With no texture read and no discard, a caster throws
// the shadow of its whole triangles, even where its texture is see-through.
const char* const kDepthFragment = R"(
void main() {}
)";

// Needs no vertex buffer, only a draw of three vertices: gl_VertexID 0, 1 and 2 give the corners
// (-1, -1), (3, -1) and (-1, 3), whose triangle covers the whole -1..1 square. Its depth comes out
// as 1, so over a depth buffer cleared to 1 it passes a less-or-equal test but not a strict less.
// Both points are divided by w because undoing a perspective projection leaves w other than 1.
// Subtracting them cancels the camera's position, so no eye uniform is needed. vRay goes out at
// its full length, since normalizing at the corners would bend the blend; kSkyFragment normalizes
// it per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle that covers the screen, on the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // From the near plane to the far one through this corner. Across the screen the ray
    // changes linearly, so the corners' rays blend into each pixel's own exactly.
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// A gradient from the horizon (the fog's colour) up to the zenith, the sun's disc and
// glow, and a drifting layer of clouds lit from the sun's side.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunTravel;
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uTime;
out vec4 fragColor;
uniform sampler2D uClouds;  // random values on a wrapping lattice, 256 a side
// Smooth value noise: the lattice's filter blends the four corners around p, and moving
// the lookup within its cell along the smooth curve makes that blend the curve's.
float noise(vec2 p) {
    vec2 i = floor(p), f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    return textureLod(uClouds, (i + u + 0.5) * (1.0 / 256.0), 0.0).r;
}
void main() {
    vec3 dir = normalize(vRay);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 colour = mix(uHorizon, uTop, pow(up, 0.45));
    vec3 toSun = -uSunTravel;
    float s = max(dot(dir, toSun), 0.0);
    // The glow fades out toward the horizon, where the sky meets the fog.
    float aboveHaze = smoothstep(0.0, 0.12, dir.y);
    // Whole powers by squaring: a software renderer's pow is a log and an exp per pixel.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s12 = s8 * s4, s120 = s64 * s32 * s16 * s8;
    colour += uSunColor * (s12 * 0.35 + s120 * 0.6) * aboveHaze;
    if (uCloudCover > 0.0 && dir.y > 0.01) {
        vec2 uv = dir.xz / (dir.y + 0.12) * 1.6 + vec2(uTime * 0.012, uTime * 0.004);
        float d = noise(uv) * 0.5 + noise(uv * 2.1 + 3.7) * 0.3 + noise(uv * 4.3 + 9.1) * 0.2;
        float cloud = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, d) * smoothstep(0.01, 0.25, dir.y);
        vec3 lit = uCloudColor * (0.75 + 0.45 * s4) * mix(0.8, 1.1, d);
        colour = mix(colour, lit, cloud * 0.85);
    }
    colour += uSunColor * smoothstep(0.9994, 0.9997, s) * 6.0 * aboveHaze;
    fragColor = vec4(finish(colour), 1.0);
}
)";

// Two sine waves, one along x and one along z, lift the surface by at most twice uWaveHeight
// either way: 0.1 gives a swing of 0.2 up and down. Their phase comes from world coordinates, so
// neighbouring sheets with the same uniforms move together at a shared edge. The height changes
// before the position is handed on, so the depth kWaterFragment measures follows the waves and the
// foam line creeps in and out. No normal is passed, as the ripples make their own. Fog running
// from 50 to 150 gives half of uFog.z at distance 100; the 0.001 floor avoids dividing by zero
// when start and end are equal.
const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform float uTime;
uniform float uWaveHeight;
uniform vec3 uEye;
uniform vec3 uFog;
out vec4 vWorldFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float a = world.x * 0.35 + uTime * 1.1;
    float b = world.z * 0.28 + uTime * 0.8;
    world.y += uWaveHeight * (sin(a) + sin(b));
    float fog = uFog.z * clamp((length(world.xyz - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vWorldFog = vec4(world.xyz, fog);
    gl_Position = uViewProjection * world;
}
)";

// Ripples from three travelling wave trains; the sky and the sun mirrored by the fresnel
// term; shallows clearer and tinted, with foam where the water meets the ground (the
// ground's heights come in a texture).
const char* const kWaterFragment = R"(
in vec4 vWorldFog;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uTime;
uniform sampler2D uHeights;
uniform vec4 uHeightGrid;  // origin x, origin z, 1 / spacing, origin y
uniform ivec2 uHeightSize; // 0: no ground under the water
out vec4 fragColor;
float groundAt(vec2 xz) {
    vec2 g = clamp((xz - uHeightGrid.xy) * uHeightGrid.z, vec2(0.0), vec2(uHeightSize - 1) - 0.001);
    ivec2 i = ivec2(floor(g));
    vec2 f = g - vec2(i);
    float h00 = texelFetch(uHeights, i, 0).r;
    float h10 = texelFetch(uHeights, i + ivec2(1, 0), 0).r;
    float h01 = texelFetch(uHeights, i + ivec2(0, 1), 0).r;
    float h11 = texelFetch(uHeights, i + ivec2(1, 1), 0).r;
    return uHeightGrid.w + mix(mix(h00, h10, f.x), mix(h01, h11, f.x), f.y);
}
void main() {
    vec3 world = vWorldFog.xyz;
    vec2 p = world.xz;
    float t = uTime;
    vec2 slope = vec2(0.0);
    slope += vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 1.3 + t * 1.9) * 0.08;
    slope += vec2(-0.5, 0.86) * cos(dot(p, vec2(-0.5, 0.86)) * 2.7 + t * 2.6) * 0.05;
    slope += vec2(0.2, -0.98) * cos(dot(p, vec2(0.2, -0.98)) * 5.1 + t * 3.7) * 0.03;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(uEye - world);
    float cosine = max(dot(n, toEye), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - cosine, 5.0);
    vec3 r = reflect(-toEye, n);
    vec3 sky = mix(uHorizon, uTop, pow(clamp(r.y, 0.0, 1.0), 0.6));
    float glint = pow(max(dot(r, -uLightDirection), 0.0), 180.0);
    float depth = 4.0;
    if (uHeightSize.x > 1) depth = world.y - groundAt(p);
    float shallow = 1.0 - smoothstep(0.0, 2.5, depth);
    vec3 body = uColor.rgb * (uAmbientSky + uLightColor * max(-uLightDirection.y, 0.0) * 0.6);
    body = mix(body, body * vec3(0.9, 1.35, 1.2) + vec3(0.02, 0.05, 0.04), shallow);
    vec3 colour = mix(body, sky, fresnel) + uLightColor * glint * 3.0;
    float foam = 1.0 - smoothstep(0.0, 0.22, depth + 0.06 * sin(p.x * 3.1 + t * 1.7) * sin(p.y * 2.7 - t * 1.3));
    colour = mix(colour, vec3(0.9, 0.95, 1.0) * (uAmbientSky + uLightColor * 0.8), foam * 0.8);
    float alpha = clamp(mix(uColor.a, 1.0, fresnel) * (1.0 - shallow * 0.55) + glint + foam * 0.8, 0.0, 1.0);
    if (depth < 0.0) alpha = 0.0;
    fragColor = vec4(finish(mix(colour, uFogColor, vWorldFog.w)), alpha);
}
)";

// Grass and bushes: crossed cards standing on the ground, one instance each (where, size,
// turn, tint), swaying in the wind at their tips. Cards overlap many times over near the
// camera, so the sun's shadow is looked up once per corner, not once per pixel.
const char* const kGrassVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iPlace;  // x, y, z, size
layout(location = 4) in vec4 iLook;   // cos, sin of the turn, tint, atlas column (0 grass, 1 bush)
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uTime;
uniform float uFadeDistance;
uniform vec3 uLightDirection;
out vec4 vUvShade;
out vec2 vFogSun;
#ifdef SHADOWS
#ifdef GL_ES
precision highp sampler2DArrayShadow;
#endif
uniform mat4 uNearLightViewProjection;
uniform mat4 uFarLightViewProjection;
uniform sampler2DArrayShadow uShadows;
uniform float uShadowStrength;
uniform float uShadowBias;
#endif
void main() {
    vec3 local = aPosition * iPlace.w;
    vec3 world = iPlace.xyz + vec3(iLook.x * local.x - iLook.y * local.z, local.y, iLook.y * local.x + iLook.x * local.z);
    float tip = aUv.y * aUv.y;
    float gust = sin(uTime * 1.6 + iPlace.x * 0.31 + iPlace.z * 0.17) + 0.4 * sin(uTime * 3.7 + iPlace.x * 1.3);
    world.xz += vec2(0.7, 0.4) * gust * tip * 0.09 * iPlace.w;
    float distance = length(world - uEye);
    // Far cards sink into the ground instead of popping out of sight.
    world.y -= smoothstep(uFadeDistance * 0.75, uFadeDistance, distance) * iPlace.w * 1.2;
    float fog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    float sun = max(-uLightDirection.y, 0.0);
#ifdef SHADOWS
    vec3 probe = world + vec3(0.0, 0.08, 0.0);
    vec3 n = (uNearLightViewProjection * vec4(probe, 1.0)).xyz * 0.5 + 0.5;
    vec3 f = (uFarLightViewProjection * vec4(probe, 1.0)).xyz * 0.5 + 0.5;
    bool sharp = n.x > 0.01 && n.y > 0.01 && n.x < 0.99 && n.y < 0.99 && n.z < 1.0;
    bool wide = f.x > 0.0 && f.y > 0.0 && f.x < 1.0 && f.y < 1.0 && f.z < 1.0;
    vec4 p = sharp ? vec4(n.xy, 0.0, n.z - uShadowBias * 2.0) : vec4(f.xy, 1.0, f.z - uShadowBias * 4.0);
    float lit = sharp || wide ? texture(uShadows, p) : 1.0;
    sun *= mix(1.0, lit, uShadowStrength);
#endif
    vFogSun = vec2(fog, sun);
    vUvShade = vec4((aUv.x + iLook.w) * 0.5, 1.0 - aUv.y, iLook.z, aUv.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kGrassFragment = R"(
in vec4 vUvShade;
in vec2 vFogSun;
uniform sampler2D uTexture;
uniform vec3 uGrass;
uniform vec3 uBush;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUvShade.xy);
    if (t.a < 0.5) discard;
    vec3 base = (vUvShade.x < 0.5 ? uGrass : uBush) * toLinear(t.rgb) * vUvShade.z;
    // Darker at the root, where the blades shade each other.
    base *= mix(0.85, 1.3, vUvShade.w);
    vec3 colour = base * (mix(uAmbientGround, uAmbientSky, 0.6 + 0.4 * vUvShade.w) + uLightColor * vFogSun.y);
    fragColor = vec4(finish(mix(colour, uFogColor, vFogSun.x)), 1.0);
}
)";

// Turns pixels into clip space and flips y, since pixels count down from the top while clip space
// counts up. On a 1280 by 720 screen the point (320, 180) becomes (-0.5, 0.5). uScreen must be in
// the same pixels as the positions, and neither side may be zero. Every corner gets depth 0, so
// depth cannot tell overlapping quads apart and the drawing order has to.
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

// Texture and vertex colour multiply in display gamma, with neither toLinear nor finish, so
// interface colours reach the screen as given and ignore the scene's exposure. An opaque white
// texel leaves the vertex colour unchanged, which lets a flat panel use the same program as an
// image. Alpha multiplies too, so 0.5 on 0.5 gives 0.25; it is not multiplied into rgb here, which
// leaves that to the blending.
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
