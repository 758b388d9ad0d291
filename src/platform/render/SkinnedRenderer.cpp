#include "platform/render/SkinnedRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <meshoptimizer.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedShaders.h"

namespace apex {
namespace {

constexpr GLuint kJointBinding = 0;
// One draw's joint block: as long as the driver allows (GLES 3.0 promises 16 KB, a thousand
// rows, enough for 7 of the largest animals), at most 4096 rows.
constexpr int kMaxBlockRows = 4096;
// Animals one draw holds at most: the copies of a model's vertices the buffer keeps.
constexpr int kMaxCopies = 16;

// A vertex as the GPU reads it: the model's, with its joints numbered within its copy's animal's block.
struct HerdVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    std::uint16_t joints[4];
    float weights[4];
};

}  // namespace

SkinnedRenderer::MapBoxes::MapBoxes(const SunMaps& sun) : count(std::clamp(sun.count, 0, kShadowMaps)) {
    for (int i = 0; i < count; ++i) boxes[i] = Frustum::fromMatrix(sun.viewProjection[i]);
    // Where the shaders read the sharp map (its edges and its far end go to the wide one), less
    // a margin for the lookups' offset along the normal and their filter.
    glm::mat4 inside(1.0f);
    inside[0][0] = inside[1][1] = 1.0f / 0.94f;
    inside[2][2] = 1.0f / 0.85f;
    inside[3][2] = 0.1f / 0.85f;
    if (count > 1) sharpInside = Frustum::fromMatrix(inside * sun.viewProjection[0]);
}

unsigned SkinnedRenderer::MapBoxes::casting(const glm::vec3& centre, const float radius) const {
    unsigned maps = 0;
    if (count > 0 && boxes[0].containsSphere(centre, radius)) maps |= 1u;
    // A caster's shadow lies straight down the light from it, so where the sharp map holds
    // the whole caster it holds the whole shadow, and the wide map is never read there.
    if (count > 1 && boxes[1].containsSphere(centre, radius) && !sharpInside.holdsSphere(centre, radius)) maps |= 2u;
    return maps;
}

int SkinnedRenderer::MapBoxes::mapsRead(const glm::vec3& centre, float radius) const {
    // The shaders look a little off the surface and filter around the spot.
    radius += 0.5f;
    if (count > 0 && boxes[0].containsSphere(centre, radius)) return 2;
    return count > 1 && boxes[1].containsSphere(centre, radius) ? 1 : 0;
}

SkinnedRenderer::~SkinnedRenderer() {
    for (auto& [model, g] : models_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (jointBuffer_) glDeleteBuffers(1, &jointBuffer_);
}

bool SkinnedRenderer::init(std::string& error) {
    const GlDialect d = currentDialect();
    GLint maxBlock = 16384, align = 256;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maxBlock);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    blockRows_ = std::clamp(maxBlock / 16, 256, kMaxBlockRows);
    alignRows_ = std::max(1, (align + 15) / 16);
    const std::string rows = "#define JOINT_ROWS " + std::to_string(blockRows_) + "\n";
    const auto bindBlock = [](GlProgram& p) {
        const GLuint block = glGetUniformBlockIndex(p.id(), "Joints");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id(), block, kJointBinding);
    };
    for (int read = 0; read < 3; ++read) {
        const char* const maps[3] = {"", "#define SHADOWS 1\n#define SHADOW_WIDE_ONLY 1\n", "#define SHADOWS 1\n"};
        const std::string defines = rows + "#define TEXTURED 1\n" + maps[read];
        GlProgram& p = lit_[read];
        // The world's lighting: linear light, the tone curve and the sun's two maps.
        const std::string vertex = std::string(shaders::kCommon) + shaders::kShadowVertex + shaders::kSkinnedVertex;
        const std::string fragment = std::string(shaders::kCommon) + shaders::kShadowFragment + shaders::kLitFragment;
        if (!p.build("skinned animal", vertex, fragment, d, error, defines)) return false;
        p.use();
        glUniform1i(p.uniform("uTexture"), 0);
        glUniform1i(p.uniform("uShadows"), 1);
        bindBlock(p);
    }
    if (!depth_.build("skinned shadow", shaders::kSkinnedDepthVertex, shaders::kDepthFragment, d, error, rows)) return false;
    bindBlock(depth_);
    glGenBuffers(1, &jointBuffer_);
    return true;
}

SkinnedRenderer::GpuModel& SkinnedRenderer::gpuModel(const SkinnedModel& model) {
    auto [it, added] = models_.try_emplace(&model);
    GpuModel& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    const int joints = std::max(model.jointCount(), 1);
    g.copies = std::clamp(blockRows_ / (3 * joints), 1, kMaxCopies);
    // Each level of detail keeps only the vertices its triangles use, one block after another:
    // a software renderer shades every vertex between a draw's lowest and highest index, so a
    // coarse animal over the whole mesh's vertices would cost as much as a fine one.
    std::vector<HerdVertex> vertices;
    std::vector<std::uint32_t> all;
    const std::vector<std::uint32_t>* previous = nullptr;
    for (int l = 0; l <= kOutline; ++l) {
        const std::vector<std::uint32_t>& level =
            l == kOutline && !model.outline.empty() ? model.outline : model.trianglesAt(std::min(l, 2));
        if (&level == previous) {
            // A level the model does not have draws the finer one's triangles.
            g.levels[l] = g.levels[l - 1];
            continue;
        }
        previous = &level;
        std::vector<std::uint32_t> indices = level;
        std::vector<SkinVertex> used(model.vertices.size());
        const std::size_t kept = meshopt_optimizeVertexFetch(used.data(), indices.data(), indices.size(),
                                                             model.vertices.data(), model.vertices.size(), sizeof(SkinVertex));
        GpuModel::Level& out = g.levels[l];
        out.base = static_cast<GLuint>(vertices.size());
        out.vertices = static_cast<GLuint>(kept);
        out.first = static_cast<GLsizei>(all.size());
        out.count = static_cast<GLsizei>(indices.size());
        for (int copy = 0; copy < g.copies; ++copy) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (std::size_t v = 0; v < kept; ++v) {
                const SkinVertex& from = used[v];
                HerdVertex h{from.position, from.normal, from.uv, {}, {}};
                for (int k = 0; k < 4; ++k) {
                    h.joints[k] = static_cast<std::uint16_t>(copy * joints + std::min<int>(from.joints[k], joints - 1));
                    h.weights[k] = from.weights[k];
                }
                vertices.push_back(h);
            }
            for (const std::uint32_t i : indices) all.push_back(i + base);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(HerdVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    const auto at = [](const std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(HerdVertex), at(offsetof(HerdVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(HerdVertex), at(offsetof(HerdVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(HerdVertex), at(offsetof(HerdVertex, uv)));
    glEnableVertexAttribArray(6);
    glVertexAttribIPointer(6, 4, GL_UNSIGNED_SHORT, sizeof(HerdVertex), at(offsetof(HerdVertex, joints)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(HerdVertex), at(offsetof(HerdVertex, weights)));
    glBindVertexArray(0);
    return g;
}

void SkinnedRenderer::prepare(Engine& engine, const Frustum& view, const SunMaps* sun, const unsigned cullingMask,
                              const glm::vec3& eye, const float pixelsPerUnit, const bool orthographic) {
    seen_.clear();
    const int maps = sun ? std::clamp(sun->count, 0, kShadowMaps) : 0;
    const MapBoxes boxes = sun ? MapBoxes(*sun) : MapBoxes();
    for (int i = 0; i < kShadowMaps; ++i) {
        shadowSeen_[i].clear();
        shadowReach_[i] = {glm::vec2(1e30f), glm::vec2(-1e30f)};
    }
    palette_.clear();
    worldRows_.clear();
    for (SkinnedAnimal* a : RenderRegistry::of(engine).skinned.items()) {
        if (!a->model || !a->material || a->palette().empty()) continue;
        if (a->palette().size() != static_cast<std::size_t>(a->model->jointCount()) * 3) continue;
        if (!(cullingMask & (1u << a->gameObject().layer()))) continue;
        const glm::mat4 m = a->modelMatrix();
        const glm::vec3 centre = glm::vec3(m * glm::vec4(a->model->boundsCentre, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        const float radius = a->model->boundsRadius * scale;
        const bool inView = view.containsSphere(centre, radius);
        const unsigned inMaps = a->castShadows ? boxes.casting(centre, radius) : 0u;
        if (!inView && inMaps == 0) continue;
        // The joints carried into the world once, for the camera and both maps alike.
        const std::size_t rows = worldRows_.size();
                const std::vector<glm::vec4>& joints = a->palette();
        worldRows_.resize(rows + joints.size());
        for (std::size_t j = 0; j < joints.size(); j += 3)
            for (int r = 0; r < 3; ++r)
                worldRows_[rows + j + static_cast<std::size_t>(r)] =
                    m[0][r] * joints[j] + m[1][r] * joints[j + 1] + m[2][r] * joints[j + 2] + glm::vec4(0.0f, 0.0f, 0.0f, m[3][r]);
        const float distance = orthographic ? 1.0f : std::max(glm::length(centre - eye), 0.1f);
        const int level = detailFor(radius * pixelsPerUnit / distance);
        if (inView) seen_.push_back({a->model.get(), a->material.get(), level, boxes.mapsRead(centre, radius), rows});
        for (int i = 0; i < maps; ++i) {
            if (!(inMaps & (1u << i))) continue;
            // The sun's map is coarser than the screen: one level coarser than the camera's will
            // do, and the outline where it strays from the mesh by under half a texel.
            const bool outline = !a->model->outline.empty() && a->model->outlineError * scale < 0.5f * sun->texel[i];
            shadowSeen_[i].push_back(
                {a->model.get(), a->material.get(), outline ? kOutline : std::min(level + 1, 2), 0, rows});
            // Where in the map (its clip space across) the animal can fall, with room for a
            // pose that reaches past the rest pose's sphere (a lunge, a stretched leap).
            const glm::mat4& vp = sun->viewProjection[i];
            const glm::vec2 at(vp * glm::vec4(centre, 1.0f));
            const glm::vec2 reach = 1.5f * radius * glm::vec2(glm::length(glm::vec3(glm::row(vp, 0))), glm::length(glm::vec3(glm::row(vp, 1))));
            shadowReach_[i].lo = glm::min(shadowReach_[i].lo, at - reach);
            shadowReach_[i].hi = glm::max(shadowReach_[i].hi, at + reach);
        }
    }
    camera_.clear();
    for (std::vector<Batch>& b : shadow_) b.clear();
    if (seen_.empty() && shadowSeen_[0].empty() && shadowSeen_[1].empty()) return;

    // Animals in runs of one shader, model, skin and level (the shadow's runs by model and level alone).
    const auto byKey = [](const Entry& a, const Entry& b) {
        if (a.mapsRead != b.mapsRead) return a.mapsRead < b.mapsRead;
        if (a.model != b.model) return a.model < b.model;
        return a.material != b.material ? a.material < b.material : a.level < b.level;
    };
    std::stable_sort(seen_.begin(), seen_.end(), byKey);
    for (std::vector<Entry>& entries : shadowSeen_)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.model != b.model ? a.model < b.model : a.level < b.level; });
    // Each draw's animals have their joints one after another in one block of the buffer,
    // as many as the model's copies.
    const auto runs = [&](const std::vector<Entry>& entries, std::vector<Batch>& out, const bool byMaterial) {
        for (const Entry& e : entries) {
            const std::size_t rows = static_cast<std::size_t>(e.model->jointCount()) * 3;
            const GpuModel& g = gpuModel(*e.model);
            if (out.empty() || out.back().model != e.model || out.back().level != e.level ||
                (byMaterial && (out.back().material != e.material || out.back().mapsRead != e.mapsRead)) ||
                out.back().count >= static_cast<std::uint32_t>(g.copies)) {
                const std::size_t align = static_cast<std::size_t>(alignRows_);
                palette_.resize((palette_.size() + align - 1) / align * align, glm::vec4(0.0f));
                out.push_back({e.model, e.material, e.level, e.mapsRead, 0, palette_.size()});
            }
            palette_.insert(palette_.end(), worldRows_.begin() + static_cast<std::ptrdiff_t>(e.rows),
                            worldRows_.begin() + static_cast<std::ptrdiff_t>(e.rows + rows));
            ++out.back().count;
        }
    };
    runs(seen_, camera_, true);
    for (int i = 0; i < kShadowMaps; ++i) runs(shadowSeen_[i], shadow_[i], false);

    // Room after the last block, so every draw binds a whole block's length.
    palette_.resize(palette_.size() + static_cast<std::size_t>(blockRows_), glm::vec4(0.0f));
    const std::size_t bytes = palette_.size() * sizeof(glm::vec4);
    glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
    if (bytes > jointCapacity_) jointCapacity_ = bytes + bytes / 2;
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(jointCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), palette_.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void SkinnedRenderer::bindJoints(const Batch& b) const {
    glBindBufferRange(GL_UNIFORM_BUFFER, kJointBinding, jointBuffer_, static_cast<GLintptr>(b.rows * sizeof(glm::vec4)),
                      static_cast<GLsizeiptr>(static_cast<std::size_t>(blockRows_) * sizeof(glm::vec4)));
}

// One batch: its model's first copies, one an animal, its block of joints; the triangles drawn.
std::size_t SkinnedRenderer::draw(const Batch& b) {
    const GpuModel& g = gpuModel(*b.model);
    const GpuModel::Level& l = g.levels[b.level];
    if (l.count == 0 || b.count == 0) return 0;
    glBindVertexArray(g.vao);
    bindJoints(b);
    // The vertices the draw reads, told to the driver so it need not look through the indices.
    glDrawRangeElements(GL_TRIANGLES, l.base, l.base + l.vertices * b.count - 1, l.count * static_cast<GLsizei>(b.count),
                        GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<std::size_t>(l.first) * sizeof(std::uint32_t)));
    return static_cast<std::size_t>(l.count / 3) * b.count;
}

void SkinnedRenderer::drawShadows(const int map, const glm::mat4& lightViewProjection, RenderStats& stats) {
    shadowTriangles_ = 0;
    if (map < 0 || map >= kShadowMaps || shadow_[map].empty()) return;
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const Batch& b : shadow_[map]) {
        shadowTriangles_ += draw(b);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
    }
    glBindVertexArray(0);
}

void SkinnedRenderer::drawLit(GlProgram& p, const int mapsRead, GpuTextures& textures, const std::uint64_t frame,
                              RenderStats& stats) {
    const GLint color = p.uniform("uColor"), unlit = p.uniform("uUnlit"), scale = p.uniform("uTextureScale");
    glUniform1f(unlit, 0.0f);
    std::size_t triangles = 0;
    for (const Batch& b : camera_) {
        if (mapsRead >= 0 && b.mapsRead != mapsRead) continue;
        const Material& mat = *b.material;
        // Colours are display colours; the shader adds light up linearly.
        glUniform4f(color, mat.color.r * mat.color.r, mat.color.g * mat.color.g, mat.color.b * mat.color.b, 1.0f);
        glUniform2f(scale, mat.textureScale.x, mat.textureScale.y);
        glBindTexture(GL_TEXTURE_2D, mat.mainTexture ? textures.get(*mat.mainTexture, frame) : textures.white());
        triangles += draw(b);
        ++stats.drawCalls;
    }
    cameraTriangles_ += triangles;
    stats.triangles += triangles;
    glBindVertexArray(0);
}

}  // namespace apex
