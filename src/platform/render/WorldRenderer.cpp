#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraOrder.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/Shaders.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

namespace apex {
namespace {

// Textures and meshes nobody drew for half a minute at 60 fps leave the GPU.
constexpr std::uint64_t kIdleFrames = 1800;
// The light's depth texture unit; material textures use unit 0.
constexpr GLint kShadowUnit = 1;

void setMat4(const GLint loc, const glm::mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }
void setVec3(const GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

}  // namespace

WorldRenderer::~WorldRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (shadowIbo_) glDeleteBuffers(1, &shadowIbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool WorldRenderer::init(std::string& error) {
    const GlDialect d = currentDialect();
    for (int t = 0; t < 2; ++t)
        for (int sh = 0; sh < 2; ++sh) {
            const std::string defines = std::string(t ? "#define TEXTURED 1\n" : "") + (sh ? "#define SHADOWS 1\n" : "");
            LitProgram& p = lit_[t][sh];
            if (!p.program.build("world", shaders::kLitVertex, shaders::kLitFragment, d, error, defines)) return false;
            p.program.use();
            if (t) glUniform1i(p.program.uniform("uTexture"), 0);
            if (sh) glUniform1i(p.program.uniform("uShadowMap"), kShadowUnit);
            p.color = p.program.uniform("uColor");
            p.unlit = p.program.uniform("uUnlit");
            p.textureScale = p.program.uniform("uTextureScale");
        }
    if (!depth_.build("shadow", shaders::kDepthVertex, shaders::kDepthFragment, d, error)) return false;
    if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, d, error)) return false;
    if (!water_.build("water", shaders::kWaterVertex, shaders::kWaterFragment, d, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    // The merged shadow casters: world positions only; the placement rows stay at identity.
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glGenBuffers(1, &shadowIbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
    return true;
}

bool WorldRenderer::ensureShadowMap(const int size) {
    if (shadowFbo_ && shadowSize_ == size) return true;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering with a depth comparison: each lookup blends four shadow texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        logDebug("The shadow map could not be made on this graphics driver; the world is drawn without shadows.");
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFbo_ = shadowTexture_ = 0;
        return false;
    }
    shadowSize_ = size;
    return true;
}

void WorldRenderer::render(Engine& engine, const int width, const int height, RenderStats& stats) {
    ++frame_;
    stats.drawCalls = 0;
    stats.shadowDrawCalls = 0;
    stats.objectsDrawn = 0;
    stats.triangles = 0;
    stats.buildMicros = 0.0;
    stats.camerasDrawn = 0;
    RenderRegistry& registry = RenderRegistry::of(engine);
    const std::vector<Camera*> cameras = camerasToDraw(registry.cameras.items(), Camera::main());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (cameras.empty() || !cameras.front()->coversWholeScreen()) {
        // Nothing fills the screen: show black rather than last frame's leftovers.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < cameras.size(); ++i)
        drawCamera(engine, *cameras[i], i == 0 && cameras[i]->coversWholeScreen(), width, height, stats);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (frame_ % 600 == 0) {
        meshes_.evict(frame_, kIdleFrames);
        textures_.evict(frame_, kIdleFrames);
        std::erase_if(terrains_, [&](const auto& t) { return frame_ > t.second.lastUsed + kIdleFrames; });
    }
}

void WorldRenderer::drawCamera(Engine& engine, const Camera& camera, const bool mainView, const int width, const int height,
                               RenderStats& stats) {
    ++stats.camerasDrawn;
    const RenderSettings& settings = RenderSettings::of(engine);
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 eye = camera.transform().position();

    Sun sun;
    if (Light* light = Light::sun()) {
        sun.direction = light->direction();
        sun.color = light->color * light->intensity;
        sun.shadowStrength = light->shadowStrength;
        sun.shadows = mainView && settings.shadows && light->castShadows && ensureShadowMap(settings.shadowMapSize);
        if (sun.shadows) {
            // The shadow box covers the stretch from the near plane to the shadow distance.
            const glm::mat4 shadowed = camera.projectionMatrix(glm::min(camera.farClipPlane, settings.shadowDistance));
            const ShadowBox box = fitShadowBox(shadowed * view, sun.direction, shadowSize_, shadowHeights(engine));
            sun.viewProjection = box.viewProjection;
            sun.texel = box.texelWorldSize;
        }
    }

    DrawList& list = mainView ? mainList_ : cornerList_;
    DrawView dv;
    dv.viewProjection = viewProjection;
    dv.eye = eye;
    const float pixelsPerUnit = camera.orthographic
                                    ? static_cast<float>(camera.pixelRect().w) / (2.0f * camera.orthographicSize)
                                    : static_cast<float>(camera.pixelRect().w) /
                                          (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    dv.pixelsPerUnit = pixelsPerUnit;
    dv.orthographic = camera.orthographic;
    dv.cullingMask = camera.cullingMask;
    dv.shadows = sun.shadows;
    dv.shadowViewProjection = sun.viewProjection;
    const auto t0 = std::chrono::steady_clock::now();
    list.build(RenderRegistry::of(engine).meshes.items(), dv);
    uploadInstances(list);
    stats.buildMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    stats.objectsDrawn += list.visibleObjects();

    if (sun.shadows) shadowPass(engine, list, sun, stats);

    // The camera's rectangle, with y from the bottom as GL counts it.
    (void)width;
    const glm::ivec4 r = camera.pixelRect();
    const int glY = height - (r.y + r.w);
    glViewport(r.x, glY, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, glY, r.z, r.w);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::Color) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
        if (camera.clearFlags == CameraClear::Sky) drawSky(camera, viewProjection, stats);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    setLitFrame(viewProjection, eye, sun, engine);
    drawBatches(list.opaque(), false, stats);
    drawTerrains(engine, viewProjection, eye, pixelsPerUnit, stats);
    drawWater(engine, viewProjection, eye, stats);
    drawBatches(list.transparent(), true, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

glm::vec2 WorldRenderer::shadowHeights(Engine& engine) {
    // From a little under the lowest ground to tree-top height over the highest.
    glm::vec2 band(1e30f, -1e30f);
    for (const TerrainRenderer* t : RenderRegistry::of(engine).terrains.items()) {
        if (!t->data || t->data->heights.empty()) continue;
        const auto [lo, hi] = std::minmax_element(t->data->heights.begin(), t->data->heights.end());
        band.x = std::min(band.x, t->data->origin.y + *lo - 2.0f);
        band.y = std::max(band.y, t->data->origin.y + *hi + 15.0f);
    }
    return band.x <= band.y ? band : glm::vec2(-1e6f, 1e6f);
}

void WorldRenderer::uploadInstances(const DrawList& list) {
    const std::vector<InstanceData>& instances = list.instances();
    // One more at the end: the identity placement terrain chunks are drawn with.
    const std::size_t count = instances.size() + 1;
    identityInstance_ = static_cast<std::uint32_t>(instances.size());
    InstanceData identity;
    const glm::mat4 one(1.0f);
    for (int i = 0; i < 3; ++i) identity.rows[i] = one[i];
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = count * sizeof(InstanceData);
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Orphan last frame's storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instances.size() * sizeof(InstanceData)),
                    sizeof(InstanceData), &identity);
}

void WorldRenderer::pointInstances(const std::uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, rows) + i * sizeof(glm::vec4)));
}

void WorldRenderer::shadowPass(Engine& engine, const DrawList& list, const Sun& sun, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Drawing back faces into the map keeps lit fronts from shadowing themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    setMat4(depth_.uniform("uLightViewProjection"), sun.viewProjection);
    // Every caster in one draw: their blocky stand-ins are placed in the world here, so the
    // software rasterizer pays its per-instance cost not once per animal part but once.
    shadowVertices_.clear();
    shadowIndices_.clear();
    const std::vector<InstanceData>& instances = list.instances();
    for (const DrawBatch& b : list.shadowCasters()) {
        const Mesh& mesh = *b.mesh;
        for (std::uint32_t k = b.first; k < b.first + b.count; ++k) {
            const InstanceData& in = instances[k];
            const auto base = static_cast<std::uint32_t>(shadowVertices_.size());
            for (const Vertex& v : mesh.vertices) {
                const glm::vec4 p(v.position, 1.0f);
                shadowVertices_.emplace_back(glm::dot(in.rows[0], p), glm::dot(in.rows[1], p), glm::dot(in.rows[2], p));
            }
            for (const std::uint32_t i : mesh.indices) shadowIndices_.push_back(base + i);
        }
    }
    if (!shadowIndices_.empty()) {
        glBindVertexArray(shadowVao_);
        // Placement rows are switched off in this vertex array, so their constant values
        // (context state) apply: the identity.
        glVertexAttrib4f(3, 1.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib4f(4, 0.0f, 1.0f, 0.0f, 0.0f);
        glVertexAttrib4f(5, 0.0f, 0.0f, 1.0f, 0.0f);
        glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowVertices_.size() * sizeof(glm::vec3)),
                     shadowVertices_.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowIndices_.size() * sizeof(std::uint32_t)),
                     shadowIndices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadowIndices_.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
    }
    // The ground throws shadows too (hills on valleys); its coarse copy is plenty for that.
    // The ground is drawn double-sided here: a heightfield has no back faces to draw.
    glDisable(GL_CULL_FACE);
    const Frustum box = Frustum::fromMatrix(sun.viewProjection);
    for (TerrainRenderer* t : RenderRegistry::of(engine).terrains.items()) {
        if (!t->data || !t->castShadows) continue;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        for (TerrainChunk& c : entry.chunks) {
            if (!box.containsSphere(c.centre, c.radius)) continue;
            GpuMesh& m = meshes_.get(c.shadow, frame_);
            glBindVertexArray(m.vao);
            pointInstances(identityInstance_);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, 1);
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::drawSky(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.use();
    setMat4(sky_.uniform("uInverseViewProjection"), glm::inverse(viewProjection));
    setVec3(sky_.uniform("uTop"), camera.skyTop);
    setVec3(sky_.uniform("uHorizon"), camera.skyHorizon);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void WorldRenderer::setLitFrame(const glm::mat4& viewProjection, const glm::vec3& eye, const Sun& sun, Engine& engine) {
    const RenderSettings& s = RenderSettings::of(engine);
    sun_ = sun;
    for (auto& row : lit_)
        for (LitProgram& lp : row) {
            GlProgram& p = lp.program;
            p.use();
            setMat4(p.uniform("uViewProjection"), viewProjection);
            setMat4(p.uniform("uLightViewProjection"), sun.viewProjection);
            setVec3(p.uniform("uLightDirection"), sun.direction);
            setVec3(p.uniform("uLightColor"), sun.color);
            setVec3(p.uniform("uAmbient"), s.ambientColor * s.ambientIntensity);
            setVec3(p.uniform("uEye"), eye);
            setVec3(p.uniform("uFogColor"), s.fogColor);
            glUniform3f(p.uniform("uFog"), s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
            glUniform1f(p.uniform("uShadowStrength"), sun.shadowStrength);
            glUniform1f(p.uniform("uShadowBias"), 0.0005f);
            glUniform1f(p.uniform("uShadowNormalOffset"), sun.texel * 1.5f);
        }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, sun.shadows ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::drawBatches(const std::vector<DrawBatch>& batches, const bool blended, RenderStats& stats) {
    if (batches.empty()) return;
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const LitProgram* current = nullptr;
    for (const DrawBatch& b : batches) {
        const Material& mat = *b.material;
        const LitProgram& lp = litFor(mat.mainTexture != nullptr, sun_.shadows && b.receiveShadows && !mat.unlit);
        if (&lp != current) {
            lp.program.use();
            current = &lp;
        }
        GpuMesh& m = meshes_.get(*b.mesh, frame_);
        glBindVertexArray(m.vao);
        pointInstances(b.first);
        glUniform4f(lp.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        if (mat.mainTexture) {
            glBindTexture(GL_TEXTURE_2D, textures_.get(*mat.mainTexture, frame_));
            glUniform2f(lp.textureScale, mat.textureScale.x, mat.textureScale.y);
        }
        glUniform1f(lp.unlit, mat.unlit ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(m.indexCount / 3) * b.count;
    }
}

WorldRenderer::TerrainEntry& WorldRenderer::terrainFor(const std::shared_ptr<const TerrainData>& data,
                                                       const unsigned version) {
    TerrainEntry& e = terrains_[data.get()];
    e.lastUsed = frame_;
    if (e.data.lock() != data || e.version != version) {
        e.chunks = buildTerrainChunks(*data);
        e.data = data;
        e.version = version;
    }
    return e;
}

void WorldRenderer::drawTerrains(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                                 const float pixelsPerUnit, RenderStats& stats) {
    const auto& terrains = RenderRegistry::of(engine).terrains.items();
    if (terrains.empty()) return;
    const Frustum view = Frustum::fromMatrix(viewProjection);
    // Ground nearer than this many units gets every sample, then every second, then every
    // fourth; at 720 lines and a 60 degree view that is 25 and 60 units.
    const float near = 25.0f * pixelsPerUnit / 623.5f, middle = 60.0f * pixelsPerUnit / 623.5f;
    for (TerrainRenderer* t : terrains) {
        if (!t->data) continue;
        const TerrainData& d = *t->data;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        const LitProgram& lp = litFor(t->groundTexture != nullptr, sun_.shadows);
        lp.program.use();
        glUniform1f(lp.unlit, 0.0f);
        glUniform4f(lp.color, t->color.r, t->color.g, t->color.b, 1.0f);
        if (t->groundTexture) {
            glBindTexture(GL_TEXTURE_2D, textures_.get(*t->groundTexture, frame_));
            // Chunk uvs run 0..1 over the whole grid; repeat the texture every textureTile units.
            const float tile = glm::max(t->textureTile, 0.01f);
            glUniform2f(lp.textureScale, d.sizeX() / tile, d.sizeZ() / tile);
        }
        for (TerrainChunk& c : entry.chunks) {
            if (!view.containsSphere(c.centre, c.radius)) continue;
            const float distance = glm::max(glm::length(c.centre - eye) - c.radius, 0.0f);
            const int level = distance < near ? 0 : distance < middle ? 1 : 2;
            GpuMesh& m = meshes_.get(c.levels[level], frame_);
            glBindVertexArray(m.vao);
            pointInstances(identityInstance_);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, 1);
            ++stats.drawCalls;
            stats.triangles += static_cast<std::size_t>(m.indexCount / 3);
        }
    }
}

void WorldRenderer::drawWater(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                              RenderStats& stats) {
    const auto& waters = RenderRegistry::of(engine).waters.items();
    if (waters.empty()) return;
    const RenderSettings& s = RenderSettings::of(engine);
    water_.use();
    setMat4(water_.uniform("uViewProjection"), viewProjection);
    setVec3(water_.uniform("uLightDirection"), sun_.direction);
    setVec3(water_.uniform("uLightColor"), sun_.color);
    setVec3(water_.uniform("uAmbient"), s.ambientColor * s.ambientIntensity);
    setVec3(water_.uniform("uEye"), eye);
    setVec3(water_.uniform("uFogColor"), s.fogColor);
    glUniform3f(water_.uniform("uFog"), s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (WaterSurface* w : waters) {
        // About one ripple vertex per world unit, within reason.
        const int divisions = glm::clamp(static_cast<int>(glm::max(w->size.x, w->size.y)), 4, 64);
        const MeshRef plane = Mesh::plane(1.0f, 1.0f, divisions);
        GpuMesh& m = meshes_.get(*plane, frame_);
        const Transform& tr = w->transform();
        glm::mat4 model = glm::mat4_cast(tr.rotation());
        model[0] *= w->size.x;
        model[2] *= w->size.y;
        model[3] = glm::vec4(tr.position(), 1.0f);
        setMat4(water_.uniform("uModel"), model);
        glUniform4f(water_.uniform("uColor"), w->color.r, w->color.g, w->color.b, w->color.a);
        glUniform1f(water_.uniform("uWaveHeight"), w->waveHeight);
        glUniform1f(water_.uniform("uTime"), static_cast<float>(engine.clock().time) * w->waveSpeed);
        glBindVertexArray(m.vao);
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
