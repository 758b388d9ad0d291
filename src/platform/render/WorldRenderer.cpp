/*
 * Draws the 3D world with OpenGL once per frame: pictures of single objects first, then cameras
 * that draw into textures, then the screen's cameras in order. For each camera, drawCamera stores
 * sun, air and exposure in members that the later passes read, builds a draw list, uploads its
 * placements, refreshes the shadow maps for the main view, and then draws solid things before
 * blended ones. Merged geometry, terrain index lists, still shadow layers and scattered grass are
 * rebuilt when a signature, key or version differs from the one they were built with. The passes
 * share GL state, so their order matters, and they expect texture unit 0 to be active on entry.
 * init must have succeeded before render is called, with the same GL context current.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraOrder.h"
#include "platform/render/GroundNoise.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Portraits.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

namespace apex {
namespace {

// Textures and meshes nobody drew for half a minute at 60 fps leave the GPU.
constexpr std::uint64_t kIdleFrames = 1800;
// Texture units: material textures use 0.
constexpr GLint kShadowUnit = 1, kNoiseUnit = 3, kHeightsUnit = 4;
// Grass and bushes stand out to this distance from the eye and sink into the ground before it.
constexpr float kGrassDistance = 42.0f;

using WallClock = std::chrono::steady_clock;
double microsSince(const WallClock::time_point t) { return std::chrono::duration<double, std::micro>(WallClock::now() - t).count(); }

void setMat4(const GLint loc, const glm::mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }
void setVec3(const GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

// Display colours into light, the same curve the shaders' toLinear uses.
glm::vec3 linear(const glm::vec3& c) { return c * c; }

// The SplitMix64 step: it spreads small differences in the input over the whole word. Keys made
// from pointers, versions and rounded numbers can then be added or XORed together without
// near-equal inputs cancelling out. Different inputs give different outputs, since each stage can
// be reversed.
std::uint64_t mix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Where the camera looks at the ground: the middle of the sharp shadow map.
glm::vec3 focusOf(Engine& engine, const Camera& camera, const float reach) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 dir = camera.transform().forward();
    // Stays null when no terrain has data, and the ground then counts as height 0. With several
    // terrains the last one in the list that has data is used.
    const TerrainRenderer* ground = nullptr;
    for (const TerrainRenderer* t : RenderRegistry::of(engine).terrains.items())
        if (t->data) ground = t;
    const auto heightAt = [&](const glm::vec3& p) { return ground ? ground->data->sampleHeight(p.x, p.z) : 0.0f; };
    // A ray this flat (less than about 3 degrees downward) or pointing up would meet the ground
    // very far away or not at all. A spot straight ahead serves instead, 20 units out or nearer if
    // reach is shorter.
    if (dir.y > -0.05f) return eye + dir * std::min(20.0f, reach);
    glm::vec3 p = eye;
    float h = heightAt(eye);
    // Finds the ground by repeated guesses: meet the level plane at the last known height, sample
    // the ground there, and try again with that height. Over flat ground the first guess is
    // already right: an eye 10 above it with dir.y -0.5 gives t = 20 in each round.
    for (int i = 0; i < 4; ++i) {
        // The early return above keeps dir.y away from zero here. The lower limit of 1 keeps the
        // spot in front of the camera even when the sampled ground is higher than the eye.
        const float t = glm::clamp((eye.y - h) / -dir.y, 1.0f, reach);
        p = eye + dir * t;
        h = heightAt(p);
    }
    return p;
}

// The grass cards' one mesh: three crossed quads a unit wide and a unit tall.
struct CardVertex {
    // init points attribute 0 at the position and attribute 2 at the uv through offsetof, so the
    // fields may move but must stay three and two floats.
    glm::vec3 position;
    glm::vec2 uv;
};

}  // namespace

// Records the layout of MergedVertex in the vertex array once, so upload and draw need only bind
// it. The index buffer binding is part of the vertex array's state too, which is why it is bound
// while vao is. Attributes 3 to 5 stay switched off; draw relies on that.
void WorldRenderer::MergedBuffer::create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, normal)));
    // Four bytes per colour, normalized: 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, color)));
    glBindVertexArray(0);
}

// Names go back to zero, so a second release does nothing.
void WorldRenderer::MergedBuffer::release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

// Replaces both buffers' whole contents, so create must have run first. An empty merger is fine:
// indexCount becomes 0 and draw then does nothing. The vertex array is left bound.
void WorldRenderer::MergedBuffer::upload(const PartMerger& merger, const GLenum usage) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merger.vertices().size() * sizeof(MergedVertex)),
                 merger.vertices().data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(merger.indices().size() * sizeof(std::uint32_t)),
                 merger.indices().data(), usage);
    indexCount = merger.indices().size();
}

void WorldRenderer::MergedBuffer::draw() const {
    if (indexCount == 0) return;
    glBindVertexArray(vao);
    // Placement rows are switched off in this vertex array: their constant values (context
    // state), the identity, apply.
    glVertexAttrib4f(3, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(4, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(5, 0.0f, 0.0f, 1.0f, 0.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

// The names are tested because init may have stopped halfway, and the portrait framebuffer is made
// only when a first picture is asked for. Deleting GL objects needs the context that made them to
// be current.
WorldRenderer::~WorldRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (MergedBuffer* b : {&mergedBuffer_, &stillMerged_[0], &stillMerged_[1], &casterBuffer_, &stillCasterBuffer_})
        b->release();
    if (grassVao_) glDeleteVertexArrays(1, &grassVao_);
    if (portraitFbo_) glDeleteFramebuffers(1, &portraitFbo_);
    for (GLuint* r : {&portraitColor_, &portraitDepth_})
        if (*r) glDeleteRenderbuffers(1, r);
    for (GLuint* b : {&grassCardVbo_, &grassIbo_, &grassInstances_})
        if (*b) glDeleteBuffers(1, b);
    // A terrain entry holds its two GL names as plain numbers, so whoever drops an entry must
    // delete them. The eviction in render does the same.
    for (auto& [key, t] : terrains_) {
        if (t.heights) glDeleteTextures(1, &t.heights);
        if (t.drawnIndices) glDeleteBuffers(1, &t.drawnIndices);
    }
}

// Builds the shader variants, the shared buffers and the grass card. It stops at the first program
// that fails and returns false, with the reason left in error by the failing step.
bool WorldRenderer::init(std::string& error) {
    const GlDialect d = currentDialect();
    const std::string common = shaders::kCommon;
    const std::string litVertex = common + shaders::kShadowVertex + shaders::kLitVertex;
    const std::string litFragment = common + shaders::kShadowFragment + shaders::kLitFragment;
    // Which unit a sampler reads is stored in the program and lasts, so it is set once here rather
    // than per draw. glUniform acts on the program in use, hence the use() first.
    const auto samplers = [](GlProgram& p) {
        p.use();
        glUniform1i(p.uniform("uTexture"), 0);
        glUniform1i(p.uniform("uShadows"), kShadowUnit);
        glUniform1i(p.uniform("uNoise"), kNoiseUnit);
        glUniform1i(p.uniform("uHeights"), kHeightsUnit);
    };
    // Builds one variant of the lit shader and looks up the uniforms that change from material to
    // material. The uniforms that change per view are handled by setFrame.
    const auto lit = [&](LitProgram& p, const std::string& defines) {
        if (!p.program.build("world", litVertex, litFragment, d, error, defines)) return false;
        samplers(p.program);
        p.color = p.program.uniform("uColor");
        p.unlit = p.program.uniform("uUnlit");
        p.textureScale = p.program.uniform("uTextureScale");
        return true;
    };
    for (int t = 0; t < 2; ++t)
        for (int sh = 0; sh < 2; ++sh) {
            // The first index says textured, the second shadowed. For t = 1 and sh = 0 the defines
            // are TEXTURED alone, giving lit_[1][0], and with GROUND added, ground_[1][0].
            const std::string defines = std::string(t ? "#define TEXTURED 1\n" : "") + (sh ? "#define SHADOWS 1\n" : "");
            if (!lit(lit_[t][sh], defines) || !lit(ground_[t][sh], defines + "#define GROUND 1\n")) return false;
        }
    // A third kind of ground program, for chunks that lie in the wide shadow map but outside the
    // sharp one. drawTerrains picks between the three for each group of chunks.
    for (int t = 0; t < 2; ++t)
        if (!lit(groundWide_[t], std::string(t ? "#define TEXTURED 1\n" : "") +
                                     "#define SHADOWS 1\n#define SHADOW_WIDE_ONLY 1\n#define GROUND 1\n"))
            return false;
    for (int sh = 0; sh < 2; ++sh) {
        if (!lit(painted_[sh], std::string("#define VERTEX_COLOR 1\n") + (sh ? "#define SHADOWS 1\n" : ""))) return false;
        if (!grass_[sh].build("grass", common + shaders::kGrassVertex, common + shaders::kGrassFragment, d, error,
                              sh ? "#define SHADOWS 1\n" : ""))
            return false;
        samplers(grass_[sh]);
    }
    if (!depth_.build("shadow", shaders::kDepthVertex, shaders::kDepthFragment, d, error)) return false;
    if (!sky_.build("sky", shaders::kSkyVertex, common + shaders::kSkyFragment, d, error)) return false;
    // The sky reads its cloud texture from unit 0, the unit that drawSky finds active.
    sky_.use();
    glUniform1i(sky_.uniform("uClouds"), 0);
    if (!water_.build("water", shaders::kWaterVertex, common + shaders::kWaterFragment, d, error)) return false;
    samplers(water_);
    if (!particles_.init(d, error)) return false;
    if (!skinned_.init(error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    // The sky is drawn without vertex attributes, but a core profile context still wants a vertex
    // array bound for a draw.
    glGenVertexArrays(1, &emptyVao_);
    for (MergedBuffer* b : {&mergedBuffer_, &stillMerged_[0], &stillMerged_[1], &casterBuffer_, &stillCasterBuffer_})
        b->create();

    // The grass card: three quads crossed at 60 degrees, each seen from both sides.
    std::vector<CardVertex> card;
    std::vector<std::uint32_t> indices;
    // Each quad adds four corners and two triangles, so the card ends with 12 vertices and 18
    // indices. The angle steps by 60 degrees in radians: q = 1 gives across = (0.25, 0, 0.433),
    // half the width to either side of the middle.
    for (int q = 0; q < 3; ++q) {
        const float a = static_cast<float>(q) * 1.0471976f;
        const glm::vec3 across(std::cos(a) * 0.5f, 0.0f, std::sin(a) * 0.5f);
        const auto base = static_cast<std::uint32_t>(card.size());
        card.push_back({-across, {0, 0}});
        card.push_back({across, {1, 0}});
        card.push_back({across + glm::vec3(0, 1, 0), {1, 1}});
        card.push_back({-across + glm::vec3(0, 1, 0), {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    grassIndexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &grassVao_);
    glGenBuffers(1, &grassCardVbo_);
    glGenBuffers(1, &grassIbo_);
    glGenBuffers(1, &grassInstances_);
    glBindVertexArray(grassVao_);
    glBindBuffer(GL_ARRAY_BUFFER, grassCardVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(card.size() * sizeof(CardVertex)), card.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CardVertex), reinterpret_cast<const void*>(offsetof(CardVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(CardVertex), reinterpret_cast<const void*>(offsetof(CardVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grassIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // glVertexAttribPointer captures the buffer bound at that moment, so the instance buffer has
    // to be bound before the loop. Attributes 0 and 2 keep pointing at the card's own buffer.
    glBindBuffer(GL_ARRAY_BUFFER, grassInstances_);
    // GrassCard is read as two vec4 in a row: attribute 3 at byte 0 and attribute 4 at byte 16. A
    // change to that struct has to be matched here.
    for (GLuint a = 3; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(GrassCard),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(a - 3) * sizeof(glm::vec4)));
        // A divisor of 1 moves to the next GrassCard per card drawn instead of per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void WorldRenderer::render(Engine& engine, const int width, const int height, RenderStats& stats) {
    // Counted up before anything is drawn, because every mesh, texture and terrain used below is
    // stamped with this number for the eviction at the end.
    ++frame_;
    stats.drawCalls = 0;
    stats.shadowDrawCalls = 0;
    stats.objectsDrawn = 0;
    stats.triangles = 0;
    stats.shadowTriangles = 0;
    stats.keptShadowTriangles = 0;
    stats.buildMicros = 0.0;
    stats.camerasDrawn = 0;
    // Pictures and picture cameras bind framebuffers of their own and change viewport and scissor.
    // They run first and go back to the screen's framebuffer; the viewport is set for the screen
    // after them.
    drawPortraits(engine, stats);
    drawIntoPictures(engine, stats);
    RenderRegistry& registry = RenderRegistry::of(engine);
    const std::vector<Camera*> cameras = camerasToDraw(registry.cameras.items(), Camera::main());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (cameras.empty() || !cameras.front()->coversWholeScreen()) {
        // Nothing fills the screen: show black rather than last frame's leftovers.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Only the first camera can be the main view, and only if it covers the whole screen. That is
    // what allows it shadows and mainList_; the others draw on top without shadows, using
    // cornerList_.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        drawCamera(engine, *cameras[i], i == 0 && cameras[i]->coversWholeScreen(), width, height, stats);
    // drawCamera leaves the scissor test on and the viewport at its own rectangle, so whatever
    // draws next would be cut off without this.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Checked once in 600 frames, so things live a little longer than kIdleFrames. A terrain last
    // used in frame 100 may go after frame 1900 and does go at frame 2400.
    if (frame_ % 600 == 0) {
        meshes_.evict(frame_, kIdleFrames);
        textures_.evict(frame_, kIdleFrames);
        std::erase_if(terrains_, [&](auto& t) {
            if (frame_ <= t.second.lastUsed + kIdleFrames) return false;
            if (t.second.heights) glDeleteTextures(1, &t.second.heights);
            if (t.second.drawnIndices) glDeleteBuffers(1, &t.second.drawnIndices);
            return true;
        });
    }
}

namespace {

// Walks an object and its children and adds to both lists without clearing them, so several
// subjects can share one picture. The root is taken even when it is inactive, which lets a hidden
// object be pictured; an inactive child is skipped with everything below it.
void gatherParts(const GameObject& o, const bool root, std::vector<const MeshRenderer*>& out,
                 std::vector<const SkinnedAnimal*>& rigged) {
    if (!root && !o.activeSelf()) return;
    // These tests are what lets drawPortraits use mesh and material later without checking for
    // null.
    for (const MeshRenderer* r : o.getComponents<MeshRenderer>())
        if (r->enabled() && r->mesh && r->material && !r->mesh->indices.empty()) out.push_back(r);
    for (const SkinnedAnimal* a : o.getComponents<SkinnedAnimal>())
        if (a->enabled() && a->model) rigged.push_back(a);
    for (const GameObject* child : o.children()) gatherParts(*child, false, out, rigged);
}

}  // namespace

// Draws each requested picture offscreen, reads it back and stores it in the request's texture. A
// request's bounding box is gathered first, a camera is placed to fit it, and then parts and
// rigged animals are drawn with their own studio light.
void WorldRenderer::drawPortraits(Engine& engine, RenderStats& stats) {
    Portraits* portraits = engine.findSystem<Portraits>();
    if (!portraits) return;
    std::vector<PortraitRequest> pending = portraits->takePending();
    if (pending.empty()) return;
    // Drawn at twice the picture's size and averaged down, for smooth edges.
    constexpr int kSize = Portraits::kSize * 2;
    // Made at the first request and kept for later ones. The size is a constant, so the storage
    // never has to be made again.
    if (!portraitFbo_) {
        glGenFramebuffers(1, &portraitFbo_);
        glGenRenderbuffers(1, &portraitColor_);
        glGenRenderbuffers(1, &portraitDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, portraitColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, portraitDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
        glBindFramebuffer(GL_FRAMEBUFFER, portraitFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, portraitColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, portraitDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            logDebug("Pictures of the shop's items cannot be drawn on this graphics driver; the menus show their colours.");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, portraitFbo_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // setFrame takes its light, air and exposure from members, so the studio's values have to be
    // written into them. The old ones are put back after the loop.
    const Sun keptSun = sun_;
    const Air keptAir = air_;
    const float keptExposure = exposure_;
    std::vector<const MeshRenderer*> parts;
    std::vector<InstanceData> placed;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (PortraitRequest& request : pending) {
        // Drops handles whose object no longer exists. If none is left, the request is forgotten
        // and neither of its two callbacks runs.
        std::erase_if(request.subjects, [](const Handle<GameObject>& h) { return !h; });
        if (request.subjects.empty()) {
            portraits->forget(request.name);
            continue;
        }
        // Runs before the parts are gathered, so changes it makes to the subjects show in both the
        // bounds and the picture. The matching after() runs even if nothing was found to draw.
        if (request.before) request.before();
        // An inside-out box: the first min and max replace both ends. It is read only once a part
        // or an animal has been found, since otherwise its centre and size mean nothing.
        glm::vec3 lo(1e30f), hi(-1e30f);
        parts.clear();
        std::vector<const SkinnedAnimal*> rigged;
        for (const Handle<GameObject>& subject : request.subjects) gatherParts(*subject, true, parts, rigged);
        for (const SkinnedAnimal* a : rigged) {
            const glm::mat4 m = a->gameObject().transform().localToWorld();
            const glm::vec3 c = glm::vec3(m * glm::vec4(a->model->boundsCentre, 1.0f));
            // The lengths of the matrix's first three columns are its scales along the axes. The
            // largest one scales the sphere, so uneven scaling cannot make it too small.
            const float r = a->model->boundsRadius * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                                               glm::length(glm::vec3(m[2]))});
            // A rigged animal counts with 0.6 of its bounding radius on each axis, so it fills
            // more of the picture: radius 2 adds a box reaching 1.2 each way from the centre.
            lo = glm::min(lo, c - r * 0.6f);
            hi = glm::max(hi, c + r * 0.6f);
        }
        placed.clear();
        for (const MeshRenderer* r : parts) {
            const glm::mat4 m = r->gameObject().transform().localToWorld();
            InstanceData in;
            // glm indexes matrices by column first, so a row is picked out of the four columns.
            // Its last number is the translation along that axis.
            for (int row = 0; row < 3; ++row) in.rows[row] = glm::vec4(m[0][row], m[1][row], m[2][row], m[3][row]);
            placed.push_back(in);
            // The three bits of c choose the low or the high end per axis: c = 5 means high x, low
            // y, high z. All eight corners are needed because a turned box can have its extremes
            // at any of them.
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner((c & 1) ? r->mesh->boundsMax.x : r->mesh->boundsMin.x,
                                       (c & 2) ? r->mesh->boundsMax.y : r->mesh->boundsMin.y,
                                       (c & 4) ? r->mesh->boundsMax.z : r->mesh->boundsMin.z);
                const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
        if (!parts.empty() || !rigged.empty()) {
            // The camera is placed relative to this object's rotation, so the picture shows the
            // same side however the object stands in the world. Without an explicit choice the
            // first subject decides.
            const GameObject& facing = request.facing ? *request.facing : *request.subjects.front();
            const glm::quat turn = facing.transform().rotation();
            const glm::vec3 centre = (lo + hi) * 0.5f;
            const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
            const glm::vec3 toCamera = glm::normalize(turn * glm::vec3(-0.55f, 0.35f, -1.0f));
            // The box's corners lie outside the model: a closer camera still keeps it whole.
            const float fov = glm::radians(30.0f), distance = 0.72f * radius / std::sin(fov * 0.5f);
            const glm::vec3 eye = centre + toCamera * distance;
            // The near and far planes lie 1.5 radii before and behind the centre, which spends the
            // depth buffer's precision on the subject. The limit of 0.01 keeps the near plane in
            // front of the eye.
            const glm::mat4 viewProjection =
                glm::perspective(fov, 1.0f, std::max(distance - radius * 1.5f, 0.01f), distance + radius * 1.5f) *
                glm::lookAt(eye, centre, glm::vec3(0, 1, 0));
            // A studio: a warm key light from above the camera's left, soft fill from all round.
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toCamera));
            // The last value turns shadows off, so setFrame skips the shadow uniforms and the
            // shadow maps are not needed here.
            sun_ = Sun{glm::normalize(-toCamera * 0.6f - glm::vec3(0, 1, 0) + right * 0.5f), glm::vec3(1.25f, 1.18f, 1.08f), 0.0f, false};
            air_.ambientSky = linear(glm::vec3(0.72f, 0.76f, 0.88f)) * 0.75f;
            air_.ambientGround = air_.ambientSky * 0.55f;
            // The third number is the fog switch, as drawCamera fills it, so zero means no haze in
            // a picture.
            air_.fogRange = glm::vec3(0.0f);
            exposure_ = 1.05f;
            glViewport(0, 0, kSize, kSize);
            glDisable(GL_SCISSOR_TEST);
            // Cleared with alpha 0, so a pixel nothing covers stays transparent and weighs nothing
            // in the averaging below.
            glClearColor(0, 0, 0, 0);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glDisable(GL_BLEND);
            // Instance i belongs to parts[i], which is how the loop below finds its row with
            // pointInstances. This overwrites the shared instance buffer; each camera fills it
            // again in uploadInstances before drawing.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placed.size() * sizeof(InstanceData)), placed.data(), GL_STREAM_DRAW);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const Material& mat = *parts[i]->material;
                LitProgram& lp = litFor(mat.mainTexture != nullptr, false);
                setFrame(lp.program, viewProjection, eye, 0.0f);
                GpuMesh& m = meshes_.get(*parts[i]->mesh, frame_);
                glBindVertexArray(m.vao);
                pointInstances(static_cast<std::uint32_t>(i));
                const glm::vec3 c = linear(glm::vec3(mat.color));
                glUniform4f(lp.color, c.r, c.g, c.b, 1.0f);
                glUniform1f(lp.unlit, mat.unlit ? 1.0f : 0.0f);
                if (mat.mainTexture) {
                    glBindTexture(GL_TEXTURE_2D, textures_.get(*mat.mainTexture, frame_));
                    glUniform2f(lp.textureScale, mat.textureScale.x, mat.textureScale.y);
                }
                glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, 1);
                ++stats.drawCalls;
            }
            if (!rigged.empty()) {
                // The rigged animals in the picture's view; only the subject stands there.
                const float pixels = static_cast<float>(kSize) / (2.0f * std::tan(fov * 0.5f));
                // prepare chooses the animals and draw sends them out, so they run in this order.
                // There are no shadow maps here, and the mask ~0u lets every layer through.
                skinned_.prepare(engine, Frustum::fromMatrix(viewProjection), nullptr, ~0u, eye, pixels, false);
                skinned_.draw(false, textures_, frame_, stats, [&](GlProgram& p) { setFrame(p, viewProjection, eye, 0.0f); });
            }
            // glReadPixels waits until the drawing above has finished. Rows of four-byte pixels
            // are multiples of 4 long, so no padding comes between them.
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            // Four texels to one, weighted by how much of each is covered; the bottom row
            // read first goes last.
            Texture& out = *request.picture;
            const int n = Portraits::kSize;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float rgb[3] = {0, 0, 0}, alpha = 0;
                    for (int k = 0; k < 4; ++k) {
                        // k walks the 2 by 2 block: k % 2 picks the column and k / 2 the row. For
                        // x = 3, y = 0 and k = 3 that is column 7 of row 1.
                        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y * 2 + k / 2) * kSize + x * 2 + k % 2) * 4];
                        const float a = p[3] / 255.0f;
                        for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                        alpha += a;
                    }
                    std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(n - 1 - y) * n + x) * 4];
                    // Dividing by the summed alpha keeps the clear colour from darkening the
                    // edges. If two of four texels are covered with red 200, the sum is 400, alpha
                    // is 2, red stays 200 and the stored alpha is 128. With no coverage the colour
                    // is 0, which also avoids dividing by zero.
                    for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(alpha > 0 ? rgb[c] / alpha + 0.5f : 0);
                    q[3] = static_cast<std::uint8_t>(alpha / 4.0f * 255.0f + 0.5f);
                }
            ++out.version;
        }
        if (request.after) request.after();
    }
    sun_ = keptSun;
    air_ = keptAir;
    exposure_ = keptExposure;
    // Leaves the screen's framebuffer bound with depth test and culling off. The viewport still
    // has the picture's size and is set again by the code that draws next.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// Cameras that draw into a picture (the minimap) go first, so the UI shows this frame's.
void WorldRenderer::drawIntoPictures(Engine& engine, RenderStats& stats) {
    for (Camera* c : RenderRegistry::of(engine).cameras.items()) {
        if (!c->targetTexture) continue;
        // A result of 0 has to be skipped, because binding framebuffer 0 would send this camera's
        // view to the screen.
        const GLuint fbo = textures_.framebuffer(*c->targetTexture, frame_);
        if (!fbo) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        const glm::ivec4 r = c->pixelRect();
        glViewport(0, 0, r.z, r.w);
        glDisable(GL_SCISSOR_TEST);
        // Not a main view, so no shadows are drawn for it. That matters here: shadowPass ends by
        // binding framebuffer 0, which would take the rest of the drawing away from the picture.
        drawCamera(engine, *c, false, r.z, r.w, stats);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void WorldRenderer::fitShadows(Engine& engine, const Camera& camera, const glm::mat4& view, const Sun& sun) {
    const RenderSettings& settings = RenderSettings::of(engine);
    const float reach = glm::min(camera.farClipPlane, settings.shadowDistance);
    // The wide map covers the stretch from the near plane to the shadow distance; it moves in
    // steps of 16 texels, so its still layer is redrawn only now and then as the camera travels.
    const glm::mat4 shadowed = camera.projectionMatrix(reach);
    const ShadowBox wide = fitShadowBox(shadowed * view, sun.direction, shadows_.size(), shadowHeights(engine), 16.0f);
    shadows_.map(1).viewProjection = wide.viewProjection;
    shadows_.map(1).texel = wide.texelWorldSize;
    // The focus point is searched no farther out than 0.6 of the shadow distance, so the sharp
    // map's box stays around ground that is fairly near.
    const ShadowBox sharp = fitFocusBox(focusOf(engine, camera, reach * 0.6f), sun.direction, settings.focusShadowSize,
                                        shadows_.size(), 16.0f);
    shadows_.map(0).viewProjection = sharp.viewProjection;
    shadows_.map(0).texel = sharp.texelWorldSize;
    // Kept in a member because shadowPass, drawCamera and drawTerrains later decide by it whether
    // map 1 counts.
    wideShadows_ = settings.wideShadows;
    if (!wideShadows_) {
        // Every point lands outside the wide map, so nothing is shadowed by it.
        glm::mat4 nowhere(0.0f);
        // With the other columns zero, every point lands on x = y = -10, far outside the range of
        // -1 to 1 that a map covers. Shaders that read both maps therefore work unchanged.
        nowhere[3] = glm::vec4(-10.0f, -10.0f, 0.0f, 1.0f);
        shadows_.map(1).viewProjection = nowhere;
    }
}

// Draws one camera's view into the framebuffer the caller has bound. The order is fixed by what
// feeds what: light and air, draw list, instance upload, animals' preparation, shadow maps, then
// the visible passes from solid to blended. Height is that of the whole target, needed to turn the
// camera's rectangle over.
void WorldRenderer::drawCamera(Engine& engine, const Camera& camera, const bool mainView, const int width, const int height,
                               RenderStats& stats) {
    ++stats.camerasDrawn;
    const RenderSettings& settings = RenderSettings::of(engine);
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 eye = camera.transform().position();
    const float time = static_cast<float>(engine.clock().time);

    Sun sun;
    if (Light* light = Light::sun()) {
        sun.direction = light->direction();
        sun.color = linear(light->color) * light->intensity;
        sun.shadowStrength = light->shadowStrength;
        // ensure stands last so the maps are asked for only if this view will use them. If it
        // fails, the frame goes on without shadows.
        sun.shadows = mainView && settings.shadows && light->castShadows && shadows_.ensure(settings.shadowMapSize);
        if (sun.shadows) fitShadows(engine, camera, view, sun);
    }
    sun_ = sun;
    // The air: ambient light from the sky above and the ground below, haze in the horizon's colour.
    const glm::vec3 sky = linear(settings.ambientColor) * settings.ambientIntensity;
    air_.ambientSky = sky;
    air_.ambientGround = sky * glm::vec3(0.5f, 0.47f, 0.4f);
    air_.top = linear(camera.skyTop);
    air_.horizon = linear(camera.skyHorizon);
    // With a sky, distant land fades into the horizon's own colour, so no edge shows where the two
    // meet.
    air_.fog = camera.clearFlags == CameraClear::Sky ? air_.horizon : linear(settings.fogColor);
    // Start, end and a switch: fog needs both the scene's setting and the camera's.
    air_.fogRange = {settings.fogStart, settings.fogEnd, settings.fog && camera.fog ? 1.0f : 0.0f};
    exposure_ = settings.exposure;

    // The main view and the other cameras each have their own list, so building a corner view
    // leaves the main view's list as it was.
    DrawList& list = mainView ? mainList_ : cornerList_;
    DrawView dv;
    dv.viewProjection = viewProjection;
    dv.eye = eye;
    // Size in pixels of one world unit at distance 1; for a perspective camera users divide it by
    // the distance. A rectangle 1080 high gives about 935 at a 60 degree view, and 54 for an
    // orthographic size of 10, where distance plays no part.
    const float pixelsPerUnit = camera.orthographic
                                    ? static_cast<float>(camera.pixelRect().w) / (2.0f * camera.orthographicSize)
                                    : static_cast<float>(camera.pixelRect().w) /
                                          (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    dv.pixelsPerUnit = pixelsPerUnit;
    dv.orthographic = camera.orthographic;
    dv.cullingMask = camera.cullingMask;
    dv.shadows = sun.shadows;
    // Casters are picked against the larger map in use: the wide one, or the sharp one if the wide
    // one is switched off.
    dv.shadowViewProjection = shadows_.map(wideShadows_ ? 1 : 0).viewProjection;
    const auto t0 = WallClock::now();
    // Has to come before any drawing: batches refer to rows of this list's instances by number,
    // and uploadInstances puts exactly these rows into the buffer.
    list.build(RenderRegistry::of(engine).meshes.items(), dv);
    uploadInstances(list);
    stats.buildMicros += microsSince(t0);
    stats.objectsDrawn += list.visibleObjects();

    SkinnedRenderer::SunMaps sunMaps;
    sunMaps.count = wideShadows_ ? 2 : 1;
    for (int i = 0; i < SunShadows::kMaps; ++i) {
        sunMaps.viewProjection[i] = shadows_.map(i).viewProjection;
        sunMaps.texel[i] = shadows_.map(i).texel;
    }
    // Comes before shadowPass, which asks skinned_ which maps its animals fall on. Passing null
    // for the sun's maps leaves shadows out.
    skinned_.prepare(engine, Frustum::fromMatrix(viewProjection), sun.shadows ? &sunMaps : nullptr, camera.cullingMask, eye,
                     pixelsPerUnit, camera.orthographic);
    // The shadow pass changes framebuffer, culling and scissor, so it has to finish before the
    // camera's own viewport and clears are set up below.
    if (sun.shadows) shadowPass(engine, list, stats);

    // The camera's rectangle, with y from the bottom as GL counts it.
    (void)width;
    const glm::ivec4 r = camera.pixelRect();
    // The camera counts y from the top and GL from the bottom. In a target 720 high, a rectangle
    // at y = 20 with height 200 starts at 720 - 220 = 500.
    const int glY = height - (r.y + r.w);
    glViewport(r.x, glY, r.z, r.w);
    // The viewport does not limit glClear, the scissor does. Without it a small camera would wipe
    // the whole screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, glY, r.z, r.w);
    // glClear leaves depth alone while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::Color) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colours already in the target stay: a sky covers them later in this function, and
        // without one they show wherever nothing is drawn.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Gives the frame's values to the shared programs up front, so the passes below need only
    // switch programs.
    setLitFrame(viewProjection, eye, time);
    drawBatches(list.opaque(), list.instances(), false, stats);
    drawStillMerged(list, stats);
    // The ground and the sky, the most pixels and few vertices, go out on their own: a
    // software renderer then fills them on its worker threads while this thread places the
    // rigged animals' vertices, the most vertices and few pixels, instead of doing one after
    // the other. The sky goes in after the land, on the pixels nothing covered (most of a
    // view looking down at the land never pays for its shading), and before the animals,
    // which seldom stand against it.
    drawTerrains(engine, viewProjection, eye, pixelsPerUnit, camera.orthographic, stats);
    if (camera.clearFlags == CameraClear::Sky) drawSky(camera, viewProjection, time, stats);
    glFlush();
    // The animals are drawn with programs that setLitFrame does not know, so the frame's uniforms
    // reach them through this callback.
    skinned_.draw(sun.shadows, textures_, frame_, stats, [&](GlProgram& p) { setFrame(p, viewProjection, eye, time); });
    drawGrass(engine, viewProjection, eye, stats);
    // Blended things come after everything solid. Water and transparent batches test against the
    // depth buffer but do not write to it, so solid things drawn afterwards would paint over them.
    drawWater(engine, eye, pixelsPerUnit, camera.orthographic, stats);
    drawBatches(list.transparent(), list.instances(), true, stats);
    particles_.draw(engine, view, viewProjection, camera.cullingMask, stats);
    // The transparent batches leave blending on and depth writes off, so the state is reset here
    // for the next camera or whatever draws next.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Empties the extra texture units and ends on unit 0, which the material code binds to without
    // choosing a unit.
    for (const GLint unit : {kNoiseUnit, kHeightsUnit}) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glActiveTexture(GL_TEXTURE0);
}

glm::vec2 WorldRenderer::shadowHeights(Engine& engine) {
    // From a little under the lowest ground to tree-top height over the highest.
    glm::vec2 band(1e30f, -1e30f);
    for (TerrainRenderer* t : RenderRegistry::of(engine).terrains.items()) {
        if (!t->data || t->data->heights.empty()) continue;
        const glm::vec2 h = terrainFor(t->data, t->version).heightBand;
        // Ground between heights 0 and 30 gives a band from -2 to 45. Several terrains widen one
        // common band.
        band.x = std::min(band.x, h.x - 2.0f);
        band.y = std::max(band.y, h.y + 15.0f);
    }
    // If no terrain had heights the band is still inside out, and a range wide enough not to
    // matter replaces it.
    return band.x <= band.y ? band : glm::vec2(-1e6f, 1e6f);
}

void WorldRenderer::uploadInstances(const DrawList& list) {
    const std::vector<InstanceData>& instances = list.instances();
    // One more at the end: the identity placement terrain chunks are drawn with.
    const std::size_t count = instances.size() + 1;
    // Terrain and water are drawn with this row number. It changes with each list, so it holds
    // only until the next upload.
    identityInstance_ = static_cast<std::uint32_t>(instances.size());
    InstanceData identity;
    const glm::mat4 one(1.0f);
    // These are columns written into rows, which works only because the identity matrix is its own
    // transpose.
    for (int i = 0; i < 3; ++i) identity.rows[i] = one[i];
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = count * sizeof(InstanceData);
    // Half as much again is reserved, so a slowly growing scene does not change the size each
    // time: a need of 1000 bytes reserves 1500. The capacity never shrinks.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Orphan last frame's storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    // After the new storage is made its contents are undefined, so both the instances and the
    // identity row behind them have to be written again.
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instances.size() * sizeof(InstanceData)),
                    sizeof(InstanceData), &identity);
}

// Aims the placement attributes 3 to 5 at row first of the instance buffer, so an ordinary
// instanced draw starts there. The pointers are stored in the bound vertex array, so the mesh's
// array must be bound before the call, and the call repeated for each draw that needs another row.
void WorldRenderer::pointInstances(const std::uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, rows) + i * sizeof(glm::vec4)));
}

// Changes when a shadow-casting terrain is added, removed or gets a new version. The parts are
// summed, so the order of the list does not matter. It looks at address and version, not at the
// heights themselves, so an edit to the heights shows up only through the version.
std::uint64_t WorldRenderer::groundKey(Engine& engine) {
    std::uint64_t key = 0;
    for (const TerrainRenderer* t : RenderRegistry::of(engine).terrains.items())
        if (t->data && t->castShadows) key += mix64(reinterpret_cast<std::uintptr_t>(t->data.get()) ^ mix64(t->version));
    return key;
}

// Draws what seldom moves, still casters and ground, into the still layer of one map. It relies on
// shadowPass having set the depth program, this map's light matrix, front-face culling and the
// polygon offset.
void WorldRenderer::drawStillShadows(Engine& engine, const int map, RenderStats& stats) {
    shadows_.beginStill(map);
    const std::size_t before = stats.shadowTriangles;
    stillCasterBuffer_.draw();
    if (stillCasterBuffer_.indexCount) {
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += stillCasterBuffer_.indexCount / 3;
    }
    // The ground, culled like every caster: only slopes turned from the sun go in, and those
    // are what throw a hill's shadow over the valley behind it.
    const Frustum box = Frustum::fromMatrix(shadows_.map(map).viewProjection);
    for (TerrainRenderer* t : RenderRegistry::of(engine).terrains.items()) {
        if (!t->data || !t->castShadows) continue;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        groundIndices_.clear();
        for (std::size_t k = 0; k < entry.chunks.size(); ++k) {
            const TerrainChunk& c = entry.chunks[k];
            if (!box.containsSphere(c.centre, c.radius)) continue;
            // levelBase has three entries per chunk, one per detail level, saying where that
            // level's vertices start in the merged mesh. Shadows use level 1: for chunk k = 2 that
            // is entry 7.
            const std::uint32_t base = entry.levelBase[k * 3 + 1];
            // The first gridIndexCount indices are the surface itself; the skirt's triangles
            // follow them and are left out of the shadow.
            for (std::uint32_t i = 0; i < c.gridIndexCount[1]; ++i) groundIndices_.push_back(base + c.levels[1].indices[i]);
        }
        if (groundIndices_.empty()) continue;
        // No statistics are passed, because the draw is counted as a shadow draw just below and
        // would otherwise count twice.
        drawGroundIndices(*entry.levels, nullptr);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += groundIndices_.size() / 3;
    }
    // Remembers what this layer cost, so frames that reuse it can report the triangles as kept.
    keptTriangles_[map] = stats.shadowTriangles - before;
}

// Updates the shadow maps in two rounds. The first decides which maps are due, redraws still
// layers whose contents changed and restores them under the moving casters; the second draws the
// moving casters on top.
void WorldRenderer::shadowPass(Engine& engine, const DrawList& list, RenderStats& stats) {
    // The casters placed in the world on the CPU, so the software rasterizer pays its
    // per-instance cost not once per animal part but once: the moving ones every frame,
    // the still ones when they change.
    const auto t0 = WallClock::now();
    // The flag covers the first frame, when there is no signature yet to compare with. After that
    // the still casters are merged again only when their signature changes.
    if (!stillCastersValid_ || list.stillCasterSignature() != stillCasterSignature_) {
        stillCasters_.clear();
        for (const DrawBatch& b : list.stillCasters()) stillCasters_.add(b, list.instances());
        stillCasterBuffer_.upload(stillCasters_, GL_STATIC_DRAW);
        stillCasterSignature_ = list.stillCasterSignature();
        stillCastersValid_ = true;
    }
    casters_.clear();
    for (const DrawBatch& b : list.shadowCasters()) casters_.add(b, list.instances());
    casterBuffer_.upload(casters_, GL_STREAM_DRAW);
    stats.buildMicros += microsSince(t0);

    // An earlier camera may have left the scissor test on, and its rectangle would cut into the
    // shadow maps.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Drawing back faces into the maps keeps lit fronts from shadowing themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so surfaces are
    // less likely to shade themselves through rounding.
    glPolygonOffset(1.0f, 1.0f);
    depth_.use();
    // One key for the whole still layer: it changes if either the still casters or the ground
    // change.
    const std::uint64_t stillKey = stillCasterSignature_ ^ mix64(groundKey(engine));
    const int maps = wideShadows_ ? SunShadows::kMaps : 1;
    bool due[SunShadows::kMaps] = {false, false};
    for (int i = 0; i < maps; ++i) {
        SunShadows::Map& map = shadows_.map(i);
        const bool still = shadows_.stillNeedsDrawing(i, stillKey);
        // The wide map's moving casters are drawn every other frame: what it shadows is far
        // from the camera, where a frame's step of an animal is less than one of its texels.
        // It is drawn at once when its box moved or its still layer changed.
        due[i] = i == 0 || frame_ % 2 == 0 || still || map.movingViewProjection != map.viewProjection;
        // A skipped map keeps its light matrix and the moving casters from the frame before; its
        // box has not moved, or it would be due.
        if (!due[i]) continue;
        // Set before the still layer is drawn, since drawStillShadows uses the depth program as it
        // finds it.
        setMat4(depth_.uniform("uLightViewProjection"), map.viewProjection);
        if (still) {
            drawStillShadows(engine, i, stats);
            shadows_.finishStill(i, stillKey);
        }
        // Where in this map the moving casters fall, from each one's bounding sphere.
        const int size = shadows_.size();
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const DrawBatch& b : list.shadowCasters()) {
            const float r = b.mesh->boundsRadius();
            for (std::uint32_t k = b.first; k < b.first + b.count; ++k) {
                const InstanceData& in = list.instances()[k];
                const glm::vec3 c = b.mesh->boundsCentre();
                // Places the bounding sphere's centre in the world: each dot product with a
                // placement row gives one coordinate.
                const glm::vec4 p(glm::dot(in.rows[0], glm::vec4(c, 1.0f)), glm::dot(in.rows[1], glm::vec4(c, 1.0f)),
                                  glm::dot(in.rows[2], glm::vec4(c, 1.0f)), 1.0f);
                const float scale = std::max({glm::length(glm::vec3(in.rows[0])), glm::length(glm::vec3(in.rows[1])),
                                              glm::length(glm::vec3(in.rows[2]))});
                // From -1..1 to texels: 0 lands on texel 1024 of a 2048 map. There is no division
                // by w, because the light's box is a parallel projection.
                const glm::vec2 at = (glm::vec2(map.viewProjection * p) * 0.5f + 0.5f) * static_cast<float>(size);
                // The sphere's radius in texels with two spare ones for rounding: radius 1 at 0.05
                // units per texel reaches 22 texels. The lower limit guards against a texel size
                // of zero.
                const float reach = r * scale / std::max(map.texel, 1e-6f) + 2.0f;
                lo = glm::min(lo, at - reach);
                hi = glm::max(hi, at + reach);
            }
        }
        glm::ivec4 rect(0);
        // The rigged animals are placed on the GPU; their bounding spheres tell where they fall.
        if (skinned_.castsShadows(i)) {
            const SkinnedRenderer::Reach& reach = skinned_.shadowReach(i);
            lo = glm::min(lo, (reach.lo * 0.5f + 0.5f) * static_cast<float>(size) - 2.0f);
            hi = glm::max(hi, (reach.hi * 0.5f + 0.5f) * static_cast<float>(size) + 2.0f);
        }
        // False when no moving caster was found; the box is then still inside out and the
        // rectangle stays empty.
        if (lo.x <= hi.x) {
            // Rounded outward, then cut to the map. Casters wholly beside the map collapse to no
            // width: texels -50 to -10 both become 0.
            const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo)), glm::ivec2(0), glm::ivec2(size));
            const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi)), glm::ivec2(0), glm::ivec2(size));
            rect = {a.x, a.y, b.x, b.y};
        }
        shadows_.restoreStill(i, rect);
    }
    for (int i = 0; i < maps; ++i) {
        if (!due[i]) {
            // Still in the map from last frame.
            stats.keptShadowTriangles += movingTriangles_[i];
            continue;
        }
        const SunShadows::Map& map = shadows_.map(i);
        const glm::ivec4 rect = map.lastMoving;
        const std::size_t before = stats.shadowTriangles;
        depth_.use();
        // Both maps share one depth program, and the first round leaves the matrix of the last map
        // it handled, so it is set again per map.
        setMat4(depth_.uniform("uLightViewProjection"), map.viewProjection);
        shadows_.beginMoving(i);
        // With an empty rectangle no moving caster touches this map, so the merged casters are not
        // drawn for it. The rigged animals have their own test below.
        if (casterBuffer_.indexCount > 0 && rect.z > rect.x && rect.w > rect.y) {
            casterBuffer_.draw();
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
            stats.shadowTriangles += casterBuffer_.indexCount / 3;
        }
        if (skinned_.castsShadows(i)) {
            skinned_.drawShadows(i, map.viewProjection, stats);
            stats.shadowTriangles += skinned_.shadowTriangles();
        }
        shadows_.endMoving();
        // Kept for the frames in which this map is skipped, where the count is reported as kept
        // triangles.
        movingTriangles_[i] = stats.shadowTriangles - before;
    }
    stats.keptShadowTriangles += keptTriangles_[0] + keptTriangles_[1];
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    // Returns to the screen, not to whatever was bound before, so this pass is usable only for
    // cameras that draw to the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The chunks of ground chosen this frame go out as one draw of their indices.
void WorldRenderer::drawGroundIndices(const Mesh& mesh, RenderStats* stats) {
    // The merged mesh holds the vertices of all chunks and levels once, and the list in
    // groundIndices_ chooses among them. That list is streamed into the mesh's own index buffer
    // and replaces what it held, so drawTerrains keeps a separate buffer for its lists.
    GpuMesh& m = meshes_.get(mesh, frame_);
    glBindVertexArray(m.vao);
    // The identity row: terrain vertices are already in world positions.
    pointInstances(identityInstance_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(groundIndices_.size() * sizeof(std::uint32_t)),
                 groundIndices_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(groundIndices_.size()), GL_UNSIGNED_INT, nullptr, 1);
    if (stats) ++stats->drawCalls;
}

void WorldRenderer::drawSky(const Camera& camera, const glm::mat4& viewProjection, const float time, RenderStats& stats) {
    (void)camera;
    // Drawn at the far plane: it shows only where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth, and GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    // Without writes the depth buffer stays as the land left it, so what is drawn later can still
    // appear in front of the sky.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    setMat4(sky_.uniform("uInverseViewProjection"), glm::inverse(viewProjection));
    setVec3(sky_.uniform("uTop"), air_.top);
    setVec3(sky_.uniform("uHorizon"), air_.horizon);
    setVec3(sky_.uniform("uSunTravel"), sun_.direction);
    setVec3(sky_.uniform("uSunColor"), sun_.color);
    const RenderSettings& s = RenderSettings::current();
    // Clouds follow the sun's brightness, read from its green channel: 1.0 gives a factor of 0.95,
    // and a dark sun 0.35. The upper limit of 1.2 keeps a very strong sun from bleaching them.
    setVec3(sky_.uniform("uCloudColor"), linear(s.cloudColor) * glm::clamp(0.35f + 0.6f * sun_.color.g, 0.3f, 1.2f));
    glUniform1f(sky_.uniform("uCloudCover"), glm::clamp(s.cloudCover, 0.0f, 1.0f));
    glUniform1f(sky_.uniform("uTime"), time);
    glUniform1f(sky_.uniform("uExposure"), exposure_);
    glBindTexture(GL_TEXTURE_2D, textures_.get(*cloudLatticeTexture(), frame_));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

// Makes p the current program and gives it the values one view shares: matrices, light, air, time
// and shadows. The uniform locations are looked up at the first call and then found by the
// program's address, so a program must neither move nor be built again without clearing
// frameUniforms_.
void WorldRenderer::setFrame(GlProgram& p, const glm::mat4& viewProjection, const glm::vec3& eye, const float time) {
    p.use();
    auto [it, added] = frameUniforms_.try_emplace(&p);
    FrameUniforms& u = it->second;
    // Filled by position, so this list has to keep the same order as the fields of FrameUniforms.
    if (added)
        u = {p.uniform("uViewProjection"), p.uniform("uLightDirection"), p.uniform("uLightColor"), p.uniform("uAmbientSky"),
             p.uniform("uAmbientGround"), p.uniform("uEye"), p.uniform("uFogColor"), p.uniform("uFog"),
             p.uniform("uExposure"), p.uniform("uTime"), p.uniform("uNearLightViewProjection"),
             p.uniform("uFarLightViewProjection"), p.uniform("uShadowNormalOffset"), p.uniform("uShadowTexel"),
             p.uniform("uShadowStrength"), p.uniform("uShadowBias")};
    setMat4(u.viewProjection, viewProjection);
    setVec3(u.lightDirection, sun_.direction);
    setVec3(u.lightColor, sun_.color);
    setVec3(u.ambientSky, air_.ambientSky);
    setVec3(u.ambientGround, air_.ambientGround);
    setVec3(u.eye, eye);
    setVec3(u.fogColor, air_.fog);
    setVec3(u.fog, air_.fogRange);
    glUniform1f(u.exposure, exposure_);
    glUniform1f(u.time, time);
    // Programs drawn without shadows do not need the rest. The shadow uniforms of the others
    // simply keep their old values until a view with shadows sets them.
    if (!sun_.shadows) return;
    const SunShadows::Map& sharp = shadows_.map(0);
    const SunShadows::Map& wide = shadows_.map(1);
    setMat4(u.nearLight, sharp.viewProjection);
    setMat4(u.farLight, wide.viewProjection);
    // How far off the surface the shadow lookup is shifted, 1.2 texels in world units. The wide
    // map's texels have their own size, so it gets its own offset.
    glUniform2f(u.normalOffset, sharp.texel * 1.2f, wide.texel * 1.2f);
    const float texel = 1.0f / static_cast<float>(std::max(shadows_.size(), 1));
    glUniform2f(u.texel, texel, texel);
    glUniform1f(u.strength, sun_.shadowStrength);
    glUniform1f(u.bias, 0.0004f);
}

// Uniform values stay with their program, so one round here per view is enough for every batch,
// ground, grass and water draw that follows. A new world program has to be added to this list, or
// it will draw with an old camera.
void WorldRenderer::setLitFrame(const glm::mat4& viewProjection, const glm::vec3& eye, const float time) {
    std::vector<GlProgram*> programs{&painted_[0].program, &painted_[1].program, &grass_[0], &grass_[1], &water_};
    for (auto* set : {&lit_, &ground_})
        for (auto& row : *set)
            for (LitProgram& lp : row) programs.push_back(&lp.program);
    for (LitProgram& lp : groundWide_) programs.push_back(&lp.program);
    for (GlProgram* p : programs) setFrame(*p, viewProjection, eye, time);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, sun_.shadows ? shadows_.sampled() : 0);
    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.get(*groundNoiseTexture(), frame_));
    // Later code binds material textures without choosing a unit, so unit 0 has to be active
    // again.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one list of batches. Solid parts that can be merged are collected on the CPU and sent out
// together at the end; the rest go out as one instanced draw per batch. With blended set, blending
// stays on and depth writes stay off afterwards, and drawCamera resets them.
void WorldRenderer::drawBatches(const std::vector<DrawBatch>& batches, const std::vector<InstanceData>& instances,
                                const bool blended, RenderStats& stats) {
    if (batches.empty()) return;
    // Cleared in the blended case too, so the drawMerged calls at the end find empty lists there
    // and not the parts of an earlier pass.
    for (PartMerger& m : merged_) m.clear();
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha is blended with its own factors so a solid picture stays solid: 0.5 over 1.0 gives
        // 0.5 + 0.5 = 1. The colour factors would give 0.25 + 0.5 = 0.75, and the UI would show
        // through the minimap.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const LitProgram* current = nullptr;
    double mergeMicros = 0.0;
    for (const DrawBatch& b : batches) {
        const Material& mat = *b.material;
        // Merging changes the drawing order, which the depth test makes harmless for solid parts.
        // Blended parts have to keep the order of the list, so they are never merged.
        if (!blended && PartMerger::mergeable(b)) {
            const auto t0 = WallClock::now();
            merged_[sun_.shadows && b.receiveShadows ? 1 : 0].add(b, instances);
            mergeMicros += microsSince(t0);
            continue;
        }
        // An unlit material takes no light, so it gets the program without shadows.
        const LitProgram& lp = litFor(mat.mainTexture != nullptr, sun_.shadows && b.receiveShadows && !mat.unlit);
        if (&lp != current) {
            lp.program.use();
            current = &lp;
        }
        GpuMesh& m = meshes_.get(*b.mesh, frame_);
        glBindVertexArray(m.vao);
        pointInstances(b.first);
        const glm::vec3 c = linear(glm::vec3(mat.color));
        glUniform4f(lp.color, c.r, c.g, c.b, mat.color.a);
        if (mat.mainTexture) {
            glBindTexture(GL_TEXTURE_2D, textures_.get(*mat.mainTexture, frame_));
            glUniform2f(lp.textureScale, mat.textureScale.x, mat.textureScale.y);
        }
        glUniform1f(lp.unlit, mat.unlit ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(m.indexCount / 3) * b.count;
    }
    stats.buildMicros += mergeMicros;
    for (int sh = 0; sh < 2; ++sh) drawMerged(merged_[sh], sh == 1, stats);
}

// Merged parts carry their colour per vertex; the material colour's white and full alpha
// keep them solid in a picture (the minimap), where the alpha is what the UI blends with.
void WorldRenderer::usePaint(const LitProgram& lp) {
    glUniform4f(lp.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(lp.unlit, 0.0f);
}

// Both calls in a pass go through the same mergedBuffer_. That works because GL runs commands in
// order: the first draw still uses the old contents when the second upload replaces them.
void WorldRenderer::drawMerged(PartMerger& merger, const bool shadowed, RenderStats& stats) {
    if (merger.indices().empty()) return;
    const LitProgram& lp = painted_[shadowed ? 1 : 0];
    lp.program.use();
    usePaint(lp);
    mergedBuffer_.upload(merger, GL_STREAM_DRAW);
    mergedBuffer_.draw();
    ++stats.drawCalls;
    stats.triangles += merger.indices().size() / 3;
}

// Still parts are merged into two buffers, one per receiveShadows value, and stay on the GPU until
// the list's signature changes. In an unchanged frame this costs at most two draws and no upload.
void WorldRenderer::drawStillMerged(const DrawList& list, RenderStats& stats) {
    if (!stillMergedValid_ || list.stillMergedSignature() != stillMergedSignature_) {
        const auto t0 = WallClock::now();
        for (int receive = 0; receive < 2; ++receive) {
            // One merger serves both rounds, so it is emptied before each.
            stillMerger_.clear();
            for (const DrawBatch& b : list.stillMerged())
                if (b.receiveShadows == (receive == 1)) stillMerger_.add(b, list.instances());
            stillMerged_[receive].upload(stillMerger_, GL_STATIC_DRAW);
        }
        stillMergedSignature_ = list.stillMergedSignature();
        stillMergedValid_ = true;
        stats.buildMicros += microsSince(t0);
    }
    for (int receive = 0; receive < 2; ++receive) {
        const MergedBuffer& buffer = stillMerged_[receive];
        if (buffer.indexCount == 0) continue;
        // Whether the sun casts shadows is decided here and not while merging, so switching
        // shadows does not rebuild the buffers.
        const LitProgram& lp = painted_[sun_.shadows && receive ? 1 : 0];
        lp.program.use();
        usePaint(lp);
        buffer.draw();
        ++stats.drawCalls;
        stats.triangles += buffer.indexCount / 3;
    }
}

// Returns the GPU-side data of one terrain, building it if it is new or its version changed, and
// marks it as used in this frame. The version is all that tells of an edit in place, so it has to
// change with the heights.
WorldRenderer::TerrainEntry& WorldRenderer::terrainFor(const std::shared_ptr<const TerrainData>& data,
                                                       const unsigned version) {
    TerrainEntry& e = terrains_[data.get()];
    e.lastUsed = frame_;
    // The map is keyed by address, and a new terrain may get the address of a freed one. The weak
    // pointer catches that: once the old data is gone, lock() returns null and does not match.
    if (e.data.lock() != data || e.version != version) {
        e.chunks = buildTerrainChunks(*data);
        e.levels = std::make_shared<Mesh>(mergeLevelVertices(e.chunks, e.levelBase));
        // A terrain without heights keeps the band 0 to 0; shadowHeights skips such terrains
        // itself.
        e.heightBand = glm::vec2(0.0f);
        if (!data->heights.empty()) {
            const auto [lo, hi] = std::minmax_element(data->heights.begin(), data->heights.end());
            e.heightBand = glm::vec2(*lo, *hi) + data->origin.y;
        }
        if (!e.heights) glGenTextures(1, &e.heights);
        glBindTexture(GL_TEXTURE_2D, e.heights);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // One 32-bit float per height sample. Linear filtering of such textures is not guaranteed
        // on every GL version, hence the nearest filter.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, data->samplesX, data->samplesZ, 0, GL_RED, GL_FLOAT, data->heights.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Everything derived from the old heights is marked as out of date: the grass is scattered
        // again, and the empty lists no longer match what the next frame chooses.
        e.grassKey = 0;
        e.drawnLevels.clear();
        e.shownCells.clear();
        e.data = data;
        e.version = version;
    }
    return e;
}

// Picks a detail level and the needed shadow maps per chunk, turns the choice into one index list
// sorted by shadow maps, and draws it in at most three calls per terrain. The list stays on the
// GPU while the choice is the same as last time.
void WorldRenderer::drawTerrains(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                                 const float pixelsPerUnit, const bool orthographic, RenderStats& stats) {
    const auto& terrains = RenderRegistry::of(engine).terrains.items();
    if (terrains.empty()) return;
    const Frustum view = Frustum::fromMatrix(viewProjection);
    // Which of the sun's maps each chunk can read, from its box (the maps' boxes lie across
    // the ground at a slant, which a chunk's sphere would overlap far sooner). The shaders
    // look a little off the surface and filter around the spot, hence the margin.
    const Frustum sharpBox = Frustum::fromMatrix(shadows_.map(0).viewProjection);
    const Frustum wideBox = Frustum::fromMatrix(shadows_.map(1).viewProjection);
    const auto mapsReadBy = [&](const TerrainChunk& c) {
        if (!sun_.shadows) return MapsRead::None;
        // Widened by one unit on each side, as the margin spoken of above.
        const glm::vec3 lo = c.levels[0].boundsMin - 1.0f, hi = c.levels[0].boundsMax + 1.0f;
        if (sharpBox.containsBox(lo, hi)) return MapsRead::Both;
        return wideShadows_ && wideBox.containsBox(lo, hi) ? MapsRead::Wide : MapsRead::None;
    };
    for (TerrainRenderer* t : terrains) {
        if (!t->data) continue;
        const TerrainData& d = *t->data;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        const int textured = t->groundTexture ? 1 : 0;
        // The order matches the numbers of MapsRead, since the run number below picks the program:
        // 0 reads no map, 1 the wide one, 2 both.
        LitProgram* programs[3] = {&ground_[textured][0], &groundWide_[textured], &ground_[textured][1]};
        // Colours and layers belong to the terrain but are stored per program, so they are set
        // each time a program takes over a run.
        const auto use = [&](LitProgram& lp) {
            GlProgram& p = lp.program;
            p.use();
            glUniform1f(lp.unlit, 0.0f);
            glUniform4f(lp.color, 1.0f, 1.0f, 1.0f, 1.0f);
            const GroundLayers& g = t->layers;
            setVec3(p.uniform("uGrass"), linear(t->color));
            setVec3(p.uniform("uDirt"), linear(g.dirt));
            setVec3(p.uniform("uRock"), linear(g.rock));
            setVec3(p.uniform("uSnow"), linear(g.snow));
            glUniform4f(p.uniform("uLayers"), g.rockSlope, g.snowLine, std::max(g.snowBlend, 0.01f), g.dirtAmount);
            if (t->groundTexture) {
                // Chunk uvs run 0..1 over the whole grid; repeat the texture every textureTile units.
                const float tile = glm::max(t->textureTile, 0.01f);
                // Ground 200 units wide with a tile of 4 repeats the texture 50 times.
                glUniform2f(lp.textureScale, d.sizeX() / tile, d.sizeZ() / tile);
            }
        };
        if (t->groundTexture) glBindTexture(GL_TEXTURE_2D, textures_.get(*t->groundTexture, frame_));
        // Each chunk's level and the maps it reads first (-1: not drawn), then its triangles,
        // with the skirt only where a drawn neighbour has another level.
        const std::vector<TerrainChunk>& chunks = entry.chunks;
        chunkLevels_.assign(chunks.size(), -1);
        // The grid's width, from the largest column number. levelAt relies on the chunks being
        // stored row by row without gaps.
        int columns = 0;
        for (const TerrainChunk& c : chunks) columns = std::max(columns, c.column + 1);
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            const TerrainChunk& c = chunks[k];
            if (!view.containsSphere(c.centre, c.radius)) continue;
            // Seen straight on, size on screen does not shrink with distance.
            const float distance = orthographic ? 1.0f : glm::max(glm::length(c.centre - eye) - c.radius, 0.0f);
            // Two choices in one number: level + 3 * maps. Level 2 with the wide map (1) gives 5,
            // and later 5 % 3 = 2 and 5 / 3 = 1 take it apart again.
            chunkLevels_[k] = terrainDetailFor(c, distance, pixelsPerUnit) + 3 * static_cast<int>(mapsReadBy(c));
        }
        GpuMesh& ground = meshes_.get(*entry.levels, frame_);
        if (!entry.drawnIndices) glGenBuffers(1, &entry.drawnIndices);
        // As long as every chunk keeps its level and maps, the index list on the GPU is still
        // right and only the draws are repeated.
        if (chunkLevels_ != entry.drawnLevels) {
            entry.drawnLevels = chunkLevels_;
            groundIndices_.clear();
            // Gives a neighbour's level, or -1 if it lies outside the grid or is not drawn. A
            // negative column or row makes k meaningless, but those tests come before k is used.
            const auto levelAt = [&](const int column, const int row) {
                const std::size_t k =
                    static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
                return column < 0 || row < 0 || column >= columns || k >= chunks.size() || chunkLevels_[k] < 0
                           ? -1
                           : chunkLevels_[k] % 3;
            };
            // One round per shadow choice puts chunks with the same program next to each other, so
            // each run can go out as a single draw.
            for (int read = 0; read < 3; ++read) {
                const std::size_t runStart = groundIndices_.size();
                for (std::size_t k = 0; k < chunks.size(); ++k) {
                    if (chunkLevels_[k] < 0 || chunkLevels_[k] / 3 != read) continue;
                    const int level = chunkLevels_[k] % 3;
                    const TerrainChunk& c = chunks[k];
                    bool skirt = false;
                    // Two levels have different points along a shared edge, which can leave
                    // cracks. The skirt hides them and is added only where a drawn neighbour
                    // differs, to save triangles.
                    for (const glm::ivec2 dir : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                        const int other = levelAt(c.column + dir.x, c.row + dir.y);
                        skirt = skirt || (other >= 0 && other != level);
                    }
                    const std::vector<std::uint32_t>& indices = c.levels[level].indices;
                    const std::size_t count = skirt ? indices.size() : c.gridIndexCount[level];
                    // A chunk's indices count from its own first vertex, so the start of this
                    // chunk and level in the merged mesh is added to each.
                    const std::uint32_t base = entry.levelBase[k * 3 + static_cast<std::size_t>(level)];
                    const std::size_t at = groundIndices_.size();
                    groundIndices_.resize(at + count);
                    for (std::size_t i = 0; i < count; ++i) groundIndices_[at + i] = base + indices[i];
                }
                entry.drawnRuns[read] = static_cast<GLsizei>(groundIndices_.size() - runStart);
            }
            entry.drawnCount = static_cast<GLsizei>(groundIndices_.size());
            // With nothing visible the buffer keeps its old contents, but drawnCount is 0 and the
            // terrain is skipped just below.
            if (!groundIndices_.empty()) {
                glBindVertexArray(ground.vao);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.drawnIndices);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(groundIndices_.size() * sizeof(std::uint32_t)),
                             groundIndices_.data(), GL_STATIC_DRAW);
            }
        }
        if (entry.drawnCount == 0) continue;
        glBindVertexArray(ground.vao);
        pointInstances(identityInstance_);
        // The index buffer binding belongs to the vertex array, so the array has to be bound
        // first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.drawnIndices);
        // Counted in indices and turned into bytes for the draw. Skipping an empty run is
        // harmless, since it would add nothing.
        std::size_t first = 0;
        for (int read = 0; read < 3; ++read) {
            const GLsizei count = entry.drawnRuns[read];
            if (count == 0) continue;
            use(*programs[read]);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), 1);
            first += static_cast<std::size_t>(count);
            ++stats.drawCalls;
            stats.triangles += static_cast<std::size_t>(count / 3);
        }
        // The vertex array keeps the mesh's own index buffer for other draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ground.ibo);
    }
}

// Draws grass and bushes as instanced cards near the eye. The cards are scattered once per terrain
// and sorted into cells; each frame only the cells in reach and in view are chosen, and they are
// uploaded again when that choice changes.
void WorldRenderer::drawGrass(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye, RenderStats& stats) {
    const RenderRegistry& registry = RenderRegistry::of(engine);
    std::vector<DryRule> water;
    std::uint64_t waterKey = 0;
    for (const WaterSurface* w : registry.waters.items()) {
        const glm::vec3 p = w->transform().position();
        // A water surface is centred on its position, so half its size either way gives the
        // rectangle, and p.y the water level that scatterGrass is told about.
        water.push_back({glm::vec2(p.x, p.z) - w->size * 0.5f, glm::vec2(p.x, p.z) + w->size * 0.5f, p.y});
        waterKey += mix64(static_cast<std::uint64_t>(std::lround(p.y * 100.0f)) ^ mix64(static_cast<std::uint64_t>(std::lround(p.x * 10.0f))));
    }
    const Frustum view = Frustum::fromMatrix(viewProjection);
    for (TerrainRenderer* t : registry.terrains.items()) {
        if (!t->data || (t->grassDensity <= 0.0f && t->bushDensity <= 0.0f)) continue;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        const GroundLayers& g = t->layers;
        // Densities enter in thousandths, so a density of 0.5 counts as 500 and smaller changes do
        // not scatter the grass anew. The added 1 keeps the key away from 0, the mark terrainFor
        // sets for not yet scattered.
        const std::uint64_t key = 1 + (waterKey ^ mix64(static_cast<std::uint64_t>(t->grassDensity * 1000.0f) ^
                                                      mix64(static_cast<std::uint64_t>(t->bushDensity * 1000.0f) ^
                                                            mix64(static_cast<std::uint64_t>(g.snowLine * 10.0f + g.rockSlope * 1000.0f)))));
        if (entry.grassKey != key) {
            const auto t0 = WallClock::now();
            entry.grass = scatterGrass(*t->data, g, t->grassDensity, t->bushDensity, water);
            entry.grassKey = key;
            stats.buildMicros += microsSince(t0);
        }
        shownCells_.clear();
        for (std::uint32_t i = 0; i < entry.grass.cells.size(); ++i) {
            const GrassCell& c = entry.grass.cells[i];
            // Measured to the near side of the cell: one whose centre is 50 away with radius 10
            // counts as 40 and is shown.
            if (glm::length(c.centre - eye) - c.radius < kGrassDistance && view.containsSphere(c.centre, c.radius))
                shownCells_.push_back(i);
        }
        // The same cells as last frame: their cards are on the GPU already.
        const bool same = shownCells_ == entry.shownCells && &entry == grassUploaded_;
        if (!same) {
            grassShown_.clear();
            for (const std::uint32_t i : shownCells_) {
                const GrassCell& c = entry.grass.cells[i];
                grassShown_.insert(grassShown_.end(), entry.grass.cards.begin() + c.first, entry.grass.cards.begin() + c.first + c.count);
            }
            entry.shownCells = shownCells_;
            entry.shownCards = grassShown_.size();
        }
        if (entry.shownCards == 0) continue;
        GlProgram& p = grass_[sun_.shadows ? 1 : 0];
        p.use();
        setVec3(p.uniform("uGrass"), linear(t->color) * glm::vec3(1.05f, 1.12f, 0.95f));
        setVec3(p.uniform("uBush"), linear(t->bushColor));
        glUniform1f(p.uniform("uFadeDistance"), kGrassDistance);
        glBindTexture(GL_TEXTURE_2D, textures_.get(*grassAtlasTexture(), frame_));
        glBindVertexArray(grassVao_);
        // All terrains share one instance buffer, and grassUploaded_ says whose cards it holds.
        // With two grassy terrains in view each therefore uploads again in every frame.
        if (!same) {
            glBindBuffer(GL_ARRAY_BUFFER, grassInstances_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grassShown_.size() * sizeof(GrassCard)), grassShown_.data(),
                         GL_STATIC_DRAW);
            grassUploaded_ = &entry;
        }
        // Cards are flat and have to be seen from behind too.
        glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, grassIndexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(entry.shownCards));
        glEnable(GL_CULL_FACE);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(grassIndexCount_ / 3) * entry.shownCards;
    }
}

// Draws the water surfaces blended over the finished ground, giving the shader the ground's
// heights for the shore. Blending is off and depth writes are on again when it returns.
void WorldRenderer::drawWater(Engine& engine, const glm::vec3& eye, const float pixelsPerUnit, const bool orthographic,
                              RenderStats& stats) {
    const RenderRegistry& registry = RenderRegistry::of(engine);
    const auto& waters = registry.waters.items();
    if (waters.empty()) return;
    water_.use();
    setVec3(water_.uniform("uTop"), air_.top);
    setVec3(water_.uniform("uHorizon"), air_.horizon);
    // The shore: the ground under the water, from the first terrain that has heights.
    const TerrainEntry* ground = nullptr;
    for (TerrainRenderer* t : registry.terrains.items())
        if (t->data && !ground) ground = &terrainFor(t->data, t->version);
    glActiveTexture(GL_TEXTURE0 + kHeightsUnit);
    glBindTexture(GL_TEXTURE_2D, ground ? ground->heights : 0);
    glActiveTexture(GL_TEXTURE0);
    if (const auto data = ground ? ground->data.lock() : nullptr) {
        // What turns a world position into a height sample: the grid's corner, samples per unit,
        // and the base height to add. With a spacing of 2 the third value is 0.5.
        glUniform4f(water_.uniform("uHeightGrid"), data->origin.x, data->origin.z, 1.0f / data->spacing, data->origin.y);
        glUniform2i(water_.uniform("uHeightSize"), data->samplesX, data->samplesZ);
    } else {
        // Without a terrain there is no height texture bound, and a grid size of 0 goes with it.
        glUniform2i(water_.uniform("uHeightSize"), 0, 0);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (WaterSurface* w : waters) {
        // About one ripple vertex per world unit, within reason, and no closer than every
        // sixteen pixels on screen: a far lake needs few to ripple.
        const Transform& tr = w->transform();
        const float extent = glm::max(w->size.x, w->size.y);
        // Distance to the near side, taking the surface as a square whose half diagonal is 0.7071
        // of its side. It is at least 1, so an eye over the water does not divide by zero.
        const float distance = glm::max(glm::length(tr.position() - eye) - extent * 0.7071f, 1.0f);
        const float onScreen = extent * pixelsPerUnit / (orthographic ? 1.0f : distance) / 16.0f;
        // A lake 100 wide whose near side is 200 away, at 935 pixels per unit, spans about 467
        // pixels. Divided by 16 that is 29 divisions, fewer than its 100 units would ask for.
        const int divisions = glm::clamp(static_cast<int>(glm::min(extent, onScreen)), 4, 64);
        const MeshRef plane = Mesh::plane(1.0f, 1.0f, divisions);
        GpuMesh& m = meshes_.get(*plane, frame_);
        // Rotation first, then the x and z columns are scaled, so a plane of side 1 grows to the
        // surface's size along its own axes. The height column is left alone.
        glm::mat4 model = glm::mat4_cast(tr.rotation());
        model[0] *= w->size.x;
        model[2] *= w->size.y;
        model[3] = glm::vec4(tr.position(), 1.0f);
        setMat4(water_.uniform("uModel"), model);
        const glm::vec3 c = linear(glm::vec3(w->color));
        glUniform4f(water_.uniform("uColor"), c.r, c.g, c.b, w->color.a);
        glUniform1f(water_.uniform("uWaveHeight"), w->waveHeight);
        glUniform1f(water_.uniform("uTime"), static_cast<float>(engine.clock().time) * w->waveSpeed);
        glBindVertexArray(m.vao);
        // The surface is placed by uModel, so the instance row has to be the identity.
        pointInstances(identityInstance_);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(m.indexCount / 3);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace apex
