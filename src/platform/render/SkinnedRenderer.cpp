#include "platform/render/SkinnedRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <thread>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <meshoptimizer.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedShaders.h"

namespace apex {
namespace {

// Animals one draw holds at most on the CPU path: a job of the placing threads.
constexpr int kMaxCopies = 16;

constexpr GLuint kJointBinding = 0;
// One draw's joint block on the GPU path: as long as the driver allows (GLES 3.0 promises
// 16 KB, a thousand rows, enough for 7 of the largest animals), at most 4096 rows.
constexpr int kMaxBlockRows = 4096;

std::string lowered(const std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether a triangle of placed vertices can show, for `facing` (see Batch::facing): one
// turned clearly away is left out here; the GPU still culls what lies edge on.
bool canFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& facing) {
    if (facing.w == 0.0f) return true;
    const glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 toward = facing.w == 1.0f ? glm::vec3(facing) - a : glm::vec3(facing);
    return glm::dot(n, toward) >= -1e-3f * glm::length(n) * glm::length(toward);
}

// A vertex of the model followed by its joints, blended by weight, into the world: the
// joints' rows carry the animal's own placement. Joints are rigid and animals are scaled
// evenly, so the rows turn normals as they turn positions; the lighting normalises them.
void placeVertices(const SkinVertex* from, const std::size_t count, const glm::vec4* rows, glm::vec3* position,
                   glm::vec3* normal, glm::vec2* uv, const std::size_t stride) {
    for (std::size_t v = 0; v < count; ++v) {
        const SkinVertex& s = from[v];
        glm::vec4 r0(0.0f), r1(0.0f), r2(0.0f);
        for (int k = 0; k < 4; ++k) {
            const float w = s.weights[k];
            if (w == 0.0f) continue;
            const glm::vec4* j = rows + 3 * static_cast<std::size_t>(s.joints[k]);
            r0 += w * j[0];
            r1 += w * j[1];
            r2 += w * j[2];
        }
        const glm::vec4 p(s.position, 1.0f);
        *position = glm::vec3(glm::dot(r0, p), glm::dot(r1, p), glm::dot(r2, p));
        *normal = glm::vec3(glm::dot(glm::vec3(r0), s.normal), glm::dot(glm::vec3(r1), s.normal), glm::dot(glm::vec3(r2), s.normal));
        *uv = s.uv;
        position = reinterpret_cast<glm::vec3*>(reinterpret_cast<char*>(position) + stride);
        normal = reinterpret_cast<glm::vec3*>(reinterpret_cast<char*>(normal) + stride);
        uv = reinterpret_cast<glm::vec2*>(reinterpret_cast<char*>(uv) + stride);
    }
}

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

bool isSoftwareRenderer(const std::string_view glRenderer) {
    // Mesa's rasterisers, the portable CPU one that phones' emulators use, and Windows' fallback.
    static constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe", "softpipe", "swrast", "swiftshader",
                                                                  "software rasterizer", "gdi generic"};
    const std::string name = lowered(glRenderer);
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](const std::string_view s) { return name.find(s) != std::string::npos; });
}

SkinningChoice chooseSkinning(const std::string_view setting, const std::string_view glRenderer) {
    const std::string renderer = glRenderer.empty() ? std::string("an unnamed renderer") : std::string(glRenderer);
    if (setting == "gpu") return {SkinningPath::Gpu, "render.skinning is \"gpu\""};
    if (setting == "cpu") return {SkinningPath::Cpu, "render.skinning is \"cpu\""};
    const std::string note =
        setting == "auto" || setting.empty() ? std::string() : "render.skinning \"" + std::string(setting) + "\" is not auto, gpu or cpu; ";
    if (isSoftwareRenderer(glRenderer))
        return {SkinningPath::Cpu, note + renderer + " draws on the CPU, which runs the vertex shaders on its drawing thread"};
    return {SkinningPath::Gpu, note + renderer + " is a graphics chip"};
}

int SkinnedRenderer::gangSize() {
    // A helper for every four or so processors, at most three: the software renderer's own
    // workers want the rest.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 0, 3);
}

SkinnedRenderer::~SkinnedRenderer() {
    for (auto& [model, g] : models_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (jointBuffer_) glDeleteBuffers(1, &jointBuffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (placedBuffer_) glDeleteBuffers(1, &placedBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool SkinnedRenderer::init(std::string& error) {
    const GlDialect d = currentDialect();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const SkinningChoice choice = chooseSkinning(Settings::getString("render.skinning", "auto"), name ? name : "");
    path_ = choice.path;
    logDebug(std::string("Animals are skinned on the ") + (path_ == SkinningPath::Gpu ? "GPU" : "CPU") + ": " + choice.why + ".");
    const bool gpu = path_ == SkinningPath::Gpu;
    std::string rows;
    if (gpu) {
        GLint maxBlock = 16384, align = 256;
        glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maxBlock);
        glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
        blockRows_ = std::clamp(maxBlock / 16, 256, kMaxBlockRows);
        alignRows_ = std::max(1, (align + 15) / 16);
        rows = "#define JOINT_ROWS " + std::to_string(blockRows_) + "\n";
    }
    const auto bindBlock = [&](GlProgram& p) {
        if (!gpu) return;
        const GLuint block = glGetUniformBlockIndex(p.id(), "Joints");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id(), block, kJointBinding);
    };
    const char* const litVertex = gpu ? shaders::kSkinnedVertex : shaders::kPlacedVertex;
    for (int read = 0; read < 3; ++read) {
        const char* const maps[3] = {"", "#define SHADOWS 1\n#define SHADOW_WIDE_ONLY 1\n", "#define SHADOWS 1\n"};
        const std::string defines = rows + "#define TEXTURED 1\n" + maps[read];
        GlProgram& p = lit_[read];
        // The world's lighting: linear light, the tone curve and the sun's two maps.
        const std::string vertex = std::string(shaders::kCommon) + shaders::kShadowVertex + litVertex;
        const std::string fragment = std::string(shaders::kCommon) + shaders::kShadowFragment + shaders::kLitFragment;
        if (!p.build("skinned animal", vertex, fragment, d, error, defines)) return false;
        p.use();
        glUniform1i(p.uniform("uTexture"), 0);
        glUniform1i(p.uniform("uShadows"), 1);
        bindBlock(p);
    }
    if (!depth_.build("skinned shadow", gpu ? shaders::kSkinnedDepthVertex : shaders::kPlacedDepthVertex,
                      shaders::kDepthFragment, d, error, rows))
        return false;
    bindBlock(depth_);
    if (gpu) {
        glGenBuffers(1, &instanceBuffer_);
        glGenBuffers(1, &jointBuffer_);
        return true;
    }
    gang_ = std::make_unique<WorkerGang>(gangSize());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &placedBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    for (const GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
    return true;
}

SkinnedRenderer::GpuModel& SkinnedRenderer::gpuModel(const SkinnedModel& model) {
    auto [it, added] = models_.try_emplace(&model);
    GpuModel& g = it->second;
    if (!added) return g;
    const int joints = std::max(model.jointCount(), 1);
    // Each level of detail keeps only the vertices its triangles use: placing a coarse animal
    // then costs no more than its own vertices.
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
        GpuModel::Level& out = g.levels[l];
        out.indices = level;
        out.vertices.resize(model.vertices.size());
        const std::size_t kept = meshopt_optimizeVertexFetch(out.vertices.data(), out.indices.data(), out.indices.size(),
                                                             model.vertices.data(), model.vertices.size(), sizeof(SkinVertex));
        out.vertices.resize(kept);
        for (SkinVertex& v : out.vertices)
            for (std::uint8_t& j : v.joints) j = static_cast<std::uint8_t>(std::min<int>(j, joints - 1));
    }
    if (path_ == SkinningPath::Gpu) uploadModel(g);
    return g;
}

// The GPU path's copy of a model: every level's vertices, one block after another, with
// their joints and weights, and each level's indices after the last.
void SkinnedRenderer::uploadModel(GpuModel& g) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    std::vector<SkinVertex> vertices;
    std::vector<std::uint32_t> all;
    const GpuModel::Level* previous = nullptr;
    for (int l = 0; l <= kOutline; ++l) {
        const GpuModel::Level& level = g.levels[l];
        if (l > 0 && level.indices == previous->indices && level.vertices.size() == previous->vertices.size()) {
            // A level the model does not have draws the finer one's triangles.
            g.first[l] = g.first[l - 1];
            g.count[l] = g.count[l - 1];
            continue;
        }
        previous = &level;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), level.vertices.begin(), level.vertices.end());
        g.first[l] = static_cast<GLsizei>(all.size());
        g.count[l] = static_cast<GLsizei>(level.indices.size());
        for (const std::uint32_t i : level.indices) all.push_back(i + base);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    const auto at = [](const std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, uv)));
    glEnableVertexAttribArray(6);
    glVertexAttribIPointer(6, 4, GL_UNSIGNED_BYTE, sizeof(SkinVertex), at(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, weights)));
    for (GLuint a : {3u, 4u, 5u, 8u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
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
    worldRows_.clear();
    carried_.clear();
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
        // On the CPU path the joints are carried into the world once, for the camera and both
        // maps alike (by the gang, below); the GPU's shaders carry them there themselves.
        const std::size_t rows = worldRows_.size(), animal = carried_.size();
        if (path_ == SkinningPath::Cpu) worldRows_.resize(rows + a->palette().size());
        carried_.push_back({&a->palette(), m, rows});
        const float distance = orthographic ? 1.0f : std::max(glm::length(centre - eye), 0.1f);
        const int level = detailFor(radius * pixelsPerUnit / distance);
        if (inView) seen_.push_back({a->model.get(), a->material.get(), level, boxes.mapsRead(centre, radius), rows, animal});
        for (int i = 0; i < maps; ++i) {
            if (!(inMaps & (1u << i))) continue;
            // The sun's map is coarser than the screen: one level coarser than the camera's will
            // do, and the outline where it strays from the mesh by under half a texel.
            const bool outline = !a->model->outline.empty() && a->model->outlineError * scale < 0.5f * sun->texel[i];
            shadowSeen_[i].push_back(
                {a->model.get(), a->material.get(), outline ? kOutline : std::min(level + 1, 2), 0, rows, animal});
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
    if (path_ == SkinningPath::Gpu) {
        batchForGpu();
        return;
    }
    // Each draw's animals, a few to a draw, and what their triangles must face to be drawn:
    // the camera's eye (its back faces are culled), and away from each map's viewer (a map
    // takes the back faces, so lit fronts never shadow themselves).
    members_.clear();
    std::size_t vertices = 0, indices = 0;
    const auto runs = [&](const std::vector<Entry>& entries, std::vector<Batch>& out, const bool byMaterial, const glm::vec4& facing) {
        for (const Entry& e : entries) {
            const GpuModel::Level& level = gpuModel(*e.model).levels[e.level];
            if (out.empty() || out.back().model != e.model || out.back().level != e.level ||
                (byMaterial && (out.back().material != e.material || out.back().mapsRead != e.mapsRead)) ||
                out.back().count >= static_cast<std::uint32_t>(kMaxCopies))
                out.push_back({e.model, e.material, e.level, e.mapsRead, 0, members_.size(), vertices, indices, 0, facing});
            members_.push_back(e.rows);
            ++out.back().count;
            vertices += level.vertices.size();
            indices += level.indices.size();
        }
    };
    runs(seen_, camera_, true, orthographic ? glm::vec4(0.0f) : glm::vec4(eye, 1.0f));
    for (int i = 0; i < maps; ++i) {
        const glm::mat4& vp = sun->viewProjection[i];
        const glm::vec3 viewer = glm::cross(glm::vec3(glm::row(vp, 0)), glm::vec3(glm::row(vp, 1)));
        runs(shadowSeen_[i], shadow_[i], false, glm::vec4(-viewer, 2.0f));
    }
    place(vertices, indices);
}

void SkinnedRenderer::batchForGpu() {
    palette_.clear();
    instances_.clear();
    const auto runs = [&](const std::vector<Entry>& entries, std::vector<Batch>& out, const bool byMaterial) {
        for (const Entry& e : entries) {
            gpuModel(*e.model);
            const Carried& animal = carried_[e.animal];
            const std::vector<glm::vec4>& joints = *animal.joints;
            if (out.empty() || out.back().model != e.model || out.back().level != e.level ||
                (byMaterial && (out.back().material != e.material || out.back().mapsRead != e.mapsRead)) ||
                palette_.size() + joints.size() > out.back().jointRows + static_cast<std::size_t>(blockRows_)) {
                const std::size_t align = static_cast<std::size_t>(alignRows_);
                palette_.resize((palette_.size() + align - 1) / align * align, glm::vec4(0.0f));
                Batch b;
                b.model = e.model;
                b.material = e.material;
                b.level = e.level;
                b.mapsRead = e.mapsRead;
                b.firstInstance = static_cast<std::uint32_t>(instances_.size());
                b.jointRows = palette_.size();
                out.push_back(b);
            }
            Instance in;
            const glm::mat4& m = animal.placement;
            for (int r = 0; r < 3; ++r) in.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
            in.palette = static_cast<float>(palette_.size() - out.back().jointRows);
            palette_.insert(palette_.end(), joints.begin(), joints.end());
            instances_.push_back(in);
            ++out.back().count;
        }
    };
    runs(seen_, camera_, true);
    for (int i = 0; i < kShadowMaps; ++i) runs(shadowSeen_[i], shadow_[i], false);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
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
    glBindBufferRange(GL_UNIFORM_BUFFER, kJointBinding, jointBuffer_, static_cast<GLintptr>(b.jointRows * sizeof(glm::vec4)),
                      static_cast<GLsizeiptr>(static_cast<std::size_t>(blockRows_) * sizeof(glm::vec4)));
}

void SkinnedRenderer::pointInstances(const std::uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, rows) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, palette)));
}

void SkinnedRenderer::place(const std::size_t vertices, const std::size_t indices) {
    // New stores each time (the driver may still be drawing from the last ones), written
    // straight into where the driver keeps them.
    glBindBuffer(GL_ARRAY_BUFFER, placedBuffer_);
    const auto vertexBytes = static_cast<GLsizeiptr>(std::max<std::size_t>(vertices, 1) * sizeof(PlacedVertex));
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    constexpr GLbitfield kWrite = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    auto* mappedVertices = static_cast<PlacedVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, kWrite));
    // Index buffers belong to a vertex array; ours lends the binding.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto indexBytes = static_cast<GLsizeiptr>(std::max<std::size_t>(indices, 1) * sizeof(std::uint32_t));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    auto* mappedIndices = static_cast<std::uint32_t*>(glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, kWrite));

    std::vector<Batch*> batches;
    for (Batch& b : camera_) batches.push_back(&b);
    for (std::vector<Batch>& map : shadow_)
        for (Batch& b : map) batches.push_back(&b);
    // First every animal's joints into the world, a few animals a job, then every draw's
    // vertices and the triangles that can be seen.
    constexpr std::size_t kAnimalsAJob = 32;
    gang_->run((carried_.size() + kAnimalsAJob - 1) / kAnimalsAJob, [&](const std::size_t job) {
        const std::size_t end = std::min(carried_.size(), (job + 1) * kAnimalsAJob);
        for (std::size_t i = job * kAnimalsAJob; i < end; ++i) {
            const Carried& c = carried_[i];
            const std::vector<glm::vec4>& joints = *c.joints;
            const glm::mat4& m = c.placement;
            for (std::size_t j = 0; j + 2 < joints.size(); j += 3)
                for (int r = 0; r < 3; ++r)
                    worldRows_[c.rows + j + static_cast<std::size_t>(r)] =
                        m[0][r] * joints[j] + m[1][r] * joints[j + 1] + m[2][r] * joints[j + 2] + glm::vec4(0.0f, 0.0f, 0.0f, m[3][r]);
        }
    });
    const auto placeInto = [&](PlacedVertex* const out, std::uint32_t* const outIndices) {
        gang_->run(batches.size(), [&](const std::size_t i) {
            Batch& b = *batches[i];
            const GpuModel::Level& level = models_.at(b.model).levels[b.level];
            const std::size_t n = level.vertices.size();
            PlacedVertex* const first = out + b.vertex;
            std::uint32_t* to = outIndices + b.index;
            for (std::uint32_t k = 0; k < b.count; ++k) {
                PlacedVertex* const own = first + k * n;
                placeVertices(level.vertices.data(), n, &worldRows_[members_[b.members + k]], &own->position, &own->normal,
                              &own->uv, sizeof(PlacedVertex));
                const auto base = static_cast<std::uint32_t>(k * n);
                for (std::size_t t = 0; t + 2 < level.indices.size(); t += 3) {
                    const std::uint32_t i0 = level.indices[t], i1 = level.indices[t + 1], i2 = level.indices[t + 2];
                    if (!canFace(own[i0].position, own[i1].position, own[i2].position, b.facing)) continue;
                    *to++ = base + i0;
                    *to++ = base + i1;
                    *to++ = base + i2;
                }
            }
            b.kept = static_cast<std::size_t>(to - (outIndices + b.index));
        });
    };
    if (mappedVertices && mappedIndices) {
        placeInto(mappedVertices, mappedIndices);
        const bool indicesKept = glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) == GL_TRUE;
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, placedBuffer_);
        if (glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE && indicesKept) return;
    } else {
        if (mappedIndices) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        glBindVertexArray(0);
        if (mappedVertices) glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    // A store the driver could not lend, or lost while it was lent, is written the plain way.
    placed_.resize(vertices);
    indices_.resize(indices);
    placeInto(placed_.data(), indices_.data());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placed_.size() * sizeof(PlacedVertex)), placed_.data(), GL_STREAM_DRAW);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

std::size_t SkinnedRenderer::draw(const Batch& b) {
    return path_ == SkinningPath::Gpu ? drawInstanced(b) : drawPlaced(b);
}

// One batch on the GPU path: its model's vertices, its instances, its block of joints; the
// triangles drawn.
std::size_t SkinnedRenderer::drawInstanced(const Batch& b) {
    const GpuModel& g = gpuModel(*b.model);
    glBindVertexArray(g.vao);
    pointInstances(b.firstInstance);
    bindJoints(b);
    glDrawElementsInstanced(GL_TRIANGLES, g.count[b.level], GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(g.first[b.level]) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.count));
    return static_cast<std::size_t>(g.count[b.level] / 3) * b.count;
}

// One batch on the CPU path: its animals' placed vertices and the triangles of theirs that can
// be seen; the animals' triangles, as many as they have (those turned away count, as when the
// GPU culls them).
std::size_t SkinnedRenderer::drawPlaced(const Batch& b) {
    const GpuModel::Level& l = gpuModel(*b.model).levels[b.level];
    if (b.kept == 0 || b.count == 0) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, placedBuffer_);
    const std::size_t base = b.vertex * sizeof(PlacedVertex);
    const auto at = [&](const std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), at(offsetof(PlacedVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), at(offsetof(PlacedVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), at(offsetof(PlacedVertex, uv)));
    // The vertices the draw reads, told to the driver so it need not look through the indices.
    const auto vertices = static_cast<GLuint>(l.vertices.size() * b.count);
    glDrawRangeElements(GL_TRIANGLES, 0, vertices - 1, static_cast<GLsizei>(b.kept), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(b.index * sizeof(std::uint32_t)));
    return static_cast<std::size_t>(l.indices.size() / 3) * b.count;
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
