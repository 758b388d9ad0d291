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
    if (mergedVao_) glDeleteVertexArrays(1, &mergedVao_);
    if (mergedVbo_) glDeleteBuffers(1, &mergedVbo_);
    if (mergedIbo_) glDeleteBuffers(1, &mergedIbo_);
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
    for (int sh = 0; sh < 2; ++sh) {
        const std::string defines = std::string("#define VERTEX_COLOR 1\n") + (sh ? "#define SHADOWS 1\n" : "");
        LitProgram& p = painted_[sh];
        if (!p.program.build("world", shaders::kLitVertex, shaders::kLitFragment, d, error, defines)) return false;
        p.program.use();
        if (sh) glUniform1i(p.program.uniform("uShadowMap"), kShadowUnit);
        p.color = p.program.uniform("uColor");
        p.unlit = p.program.uniform("uUnlit");
        p.textureScale = p.program.uniform("uTextureScale");
    }
    if (!depth_.build("shadow", shaders::kDepthVertex, shaders::kDepthFragment, d, error)) return false;
    if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, d, error)) return false;
    if (!water_.build("water", shaders::kWaterVertex, shaders::kWaterFragment, d, error)) return false;
    if (!particles_.init(d, error)) return false;
    if (!skinned_.init(error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    // Parts merged on the CPU, for the sun's map and for the camera: world positions, normals
    // and paint; the placement rows stay at identity.
    glGenVertexArrays(1, &mergedVao_);
    glGenBuffers(1, &mergedVbo_);
    glGenBuffers(1, &mergedIbo_);
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, normal)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MergedVertex),
                          reinterpret_cast<const void*>(offsetof(MergedVertex, color)));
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
    stats.shadowTriangles = 0;
    stats.buildMicros = 0.0;
    stats.camerasDrawn = 0;
    RenderRegistry& registry = RenderRegistry::of(engine);
    drawIntoPictures(engine, stats);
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

// Cameras that draw into a picture (the minimap) go first, so the UI shows this frame's.
void WorldRenderer::drawIntoPictures(Engine& engine, RenderStats& stats) {
    for (Camera* c : RenderRegistry::of(engine).cameras.items()) {
        if (!c->targetTexture) continue;
        const GLuint fbo = textures_.framebuffer(*c->targetTexture, frame_);
        if (!fbo) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        const glm::ivec4 r = c->pixelRect();
        glViewport(0, 0, r.z, r.w);
        glDisable(GL_SCISSOR_TEST);
        drawCamera(engine, *c, false, r.z, r.w, stats);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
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

    const Frustum sunBox = Frustum::fromMatrix(sun.viewProjection);
    skinned_.prepare(engine, Frustum::fromMatrix(viewProjection), sun.shadows ? &sunBox : nullptr, camera.cullingMask, eye,
                     pixelsPerUnit, camera.orthographic);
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
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    setLitFrame(viewProjection, eye, sun, engine);
    drawBatches(list.opaque(), list.instances(), false, stats);
    skinned_.draw(sun.shadows, textures_, frame_, stats,
                  [&](GlProgram& p) { setLitUniforms(p, viewProjection, eye, sun, engine); });
    drawTerrains(engine, viewProjection, eye, pixelsPerUnit, camera.orthographic, stats);
    // The sky goes in after the ground, on the pixels nothing covered: most of a view
    // looking down at the land never pays for its shading.
    if (camera.clearFlags == CameraClear::Sky) drawSky(camera, viewProjection, stats);
    drawWater(engine, viewProjection, eye, pixelsPerUnit, camera.orthographic, stats);
    drawBatches(list.transparent(), list.instances(), true, stats);
    particles_.draw(engine, view, viewProjection, camera.cullingMask, stats);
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
    casters_.clear();
    for (const DrawBatch& b : list.shadowCasters()) casters_.add(b, list.instances());
    if (!casters_.indices().empty()) {
        uploadMerged(casters_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(casters_.indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += casters_.indices().size() / 3;
    }
    skinned_.drawShadows(sun.viewProjection, stats);
    stats.shadowTriangles += skinned_.shadowTriangles();
    // The ground throws shadows too (hills on valleys); its coarse copy is plenty for that.
    // The ground is drawn double-sided here: a heightfield has no back faces to draw. The
    // chunks in the sun's box go in one draw: a draw call per chunk costs more than their
    // few hundred triangles each.
    glDisable(GL_CULL_FACE);
    const Frustum box = Frustum::fromMatrix(sun.viewProjection);
    for (TerrainRenderer* t : RenderRegistry::of(engine).terrains.items()) {
        if (!t->data || !t->castShadows) continue;
        TerrainEntry& entry = terrainFor(t->data, t->version);
        // The merged copy lists each chunk's triangles in turn.
        groundIndices_.clear();
        std::size_t start = 0;
        for (const TerrainChunk& c : entry.chunks) {
            const std::size_t count = c.shadow.indices.size();
            if (box.containsSphere(c.centre, c.radius))
                groundIndices_.insert(groundIndices_.end(), entry.shadow->indices.begin() + static_cast<std::ptrdiff_t>(start),
                                      entry.shadow->indices.begin() + static_cast<std::ptrdiff_t>(start + count));
            start += count;
        }
        if (groundIndices_.empty()) continue;
        drawGroundIndices(*entry.shadow, stats);
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += groundIndices_.size() / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The chunks of ground chosen this frame go out as one draw of their indices.
void WorldRenderer::drawGroundIndices(const Mesh& mesh, RenderStats& stats) {
    GpuMesh& m = meshes_.get(mesh, frame_);
    glBindVertexArray(m.vao);
    pointInstances(identityInstance_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(groundIndices_.size() * sizeof(std::uint32_t)),
                 groundIndices_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(groundIndices_.size()), GL_UNSIGNED_INT, nullptr, 1);
    ++stats.drawCalls;
}

void WorldRenderer::drawSky(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats) {
    // Drawn at the far plane: it shows only where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    setMat4(sky_.uniform("uInverseViewProjection"), glm::inverse(viewProjection));
    setVec3(sky_.uniform("uTop"), camera.skyTop);
    setVec3(sky_.uniform("uHorizon"), camera.skyHorizon);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void WorldRenderer::setLitUniforms(GlProgram& p, const glm::mat4& viewProjection, const glm::vec3& eye, const Sun& sun,
                                   Engine& engine) {
    const RenderSettings& s = RenderSettings::of(engine);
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

void WorldRenderer::setLitFrame(const glm::mat4& viewProjection, const glm::vec3& eye, const Sun& sun, Engine& engine) {
    sun_ = sun;
    std::vector<LitProgram*> programs{&painted_[0], &painted_[1]};
    for (auto& row : lit_)
        for (LitProgram& lp : row) programs.push_back(&lp);
    for (LitProgram* lp : programs) setLitUniforms(lp->program, viewProjection, eye, sun, engine);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, sun.shadows ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::drawBatches(const std::vector<DrawBatch>& batches, const std::vector<InstanceData>& instances,
                                const bool blended, RenderStats& stats) {
    if (batches.empty()) return;
    for (PartMerger& m : merged_) m.clear();
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const LitProgram* current = nullptr;
    for (const DrawBatch& b : batches) {
        const Material& mat = *b.material;
        if (!blended && PartMerger::mergeable(b)) {
            merged_[sun_.shadows && b.receiveShadows ? 1 : 0].add(b, instances);
            continue;
        }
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
    for (int sh = 0; sh < 2; ++sh) drawMerged(merged_[sh], sh == 1, stats);
}

void WorldRenderer::uploadMerged(const PartMerger& merger) {
    glBindVertexArray(mergedVao_);
    // Placement rows are switched off in this vertex array: their constant values (context
    // state), the identity, apply.
    glVertexAttrib4f(3, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(4, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(5, 0.0f, 0.0f, 1.0f, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(merger.vertices().size() * sizeof(MergedVertex)),
                 merger.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(merger.indices().size() * sizeof(std::uint32_t)),
                 merger.indices().data(), GL_STREAM_DRAW);
}

void WorldRenderer::drawMerged(PartMerger& merger, const bool shadowed, RenderStats& stats) {
    if (merger.indices().empty()) return;
    const LitProgram& lp = painted_[shadowed ? 1 : 0];
    lp.program.use();
    glUniform1f(lp.unlit, 0.0f);
    uploadMerged(merger);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(merger.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += merger.indices().size() / 3;
}

WorldRenderer::TerrainEntry& WorldRenderer::terrainFor(const std::shared_ptr<const TerrainData>& data,
                                                       const unsigned version) {
    TerrainEntry& e = terrains_[data.get()];
    e.lastUsed = frame_;
    if (e.data.lock() != data || e.version != version) {
        e.chunks = buildTerrainChunks(*data);
        e.shadow = std::make_shared<Mesh>(mergeShadowCopies(e.chunks));
        e.levels = std::make_shared<Mesh>(mergeLevelVertices(e.chunks, e.levelBase));
        e.data = data;
        e.version = version;
    }
    return e;
}

void WorldRenderer::drawTerrains(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                                 const float pixelsPerUnit, const bool orthographic, RenderStats& stats) {
    const auto& terrains = RenderRegistry::of(engine).terrains.items();
    if (terrains.empty()) return;
    const Frustum view = Frustum::fromMatrix(viewProjection);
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
        // Each chunk's level first (-1: not drawn), then its triangles, with the skirt only
        // where a drawn neighbour has another level.
        const std::vector<TerrainChunk>& chunks = entry.chunks;
        chunkLevels_.assign(chunks.size(), -1);
        int columns = 0;
        for (const TerrainChunk& c : chunks) columns = std::max(columns, c.column + 1);
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            const TerrainChunk& c = chunks[k];
            if (!view.containsSphere(c.centre, c.radius)) continue;
            // Seen straight on, size on screen does not shrink with distance.
            const float distance = orthographic ? 1.0f : glm::max(glm::length(c.centre - eye) - c.radius, 0.0f);
            chunkLevels_[k] = terrainDetailFor(c, distance, pixelsPerUnit);
        }
        groundIndices_.clear();
        const auto levelAt = [&](const int column, const int row) {
            const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
            return column < 0 || row < 0 || column >= columns || k >= chunks.size() ? -1 : chunkLevels_[k];
        };
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            const int level = chunkLevels_[k];
            if (level < 0) continue;
            const TerrainChunk& c = chunks[k];
            bool skirt = false;
            for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const int other = levelAt(c.column + d.x, c.row + d.y);
                skirt = skirt || (other >= 0 && other != level);
            }
            const std::vector<std::uint32_t>& indices = c.levels[level].indices;
            const std::size_t count = skirt ? indices.size() : c.gridIndexCount[level];
            const std::uint32_t base = entry.levelBase[k * 3 + static_cast<std::size_t>(level)];
            for (std::size_t i = 0; i < count; ++i) groundIndices_.push_back(base + indices[i]);
        }
        if (groundIndices_.empty()) continue;
        drawGroundIndices(*entry.levels, stats);
        stats.triangles += groundIndices_.size() / 3;
    }
}

void WorldRenderer::drawWater(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                              const float pixelsPerUnit, const bool orthographic, RenderStats& stats) {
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
        // About one ripple vertex per world unit, within reason, and no closer than every
        // sixteen pixels on screen: a far lake needs few to ripple.
        const Transform& tr = w->transform();
        const float extent = glm::max(w->size.x, w->size.y);
        const float distance = glm::max(glm::length(tr.position() - eye) - extent * 0.7071f, 1.0f);
        const float onScreen = extent * pixelsPerUnit / (orthographic ? 1.0f : distance) / 16.0f;
        const int divisions = glm::clamp(static_cast<int>(glm::min(extent, onScreen)), 4, 64);
        const MeshRef plane = Mesh::plane(1.0f, 1.0f, divisions);
        GpuMesh& m = meshes_.get(*plane, frame_);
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
