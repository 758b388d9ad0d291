#pragma once
// Draws the live skinned animals, in one of two ways chosen when the renderer starts.
// On a graphics chip they are skinned on the GPU: every animal's joint matrices go into one
// uniform buffer a frame, and the animals that share a model and a skin are drawn instanced,
// as many a draw as the joint block holds, for the camera and again for the sun's maps.
// On a software renderer, which runs every vertex shader and sets up every triangle on the
// drawing thread (for the camera and again for each shadow map), their vertices are placed
// in the world on the CPU instead, by a few threads beside the drawing one, once for each
// level of detail an animal is drawn at this frame; the same threads leave out the
// triangles turned clearly away from the camera or the sun's map, and the animals that share
// a model, a skin and a level go out as one plain draw, a few animals at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/SkinnedModel.h"
#include "platform/render/WorkerGang.h"

namespace apex {

class Engine;
class GpuTextures;
class RenderStats;
struct Material;

// Where the animals' vertices follow their joints.
enum class SkinningPath { Gpu, Cpu };
struct SkinningChoice {
    SkinningPath path = SkinningPath::Gpu;
    std::string why;  // for the log
};
// Whether the OpenGL renderer of this name draws on the CPU (Mesa's and other software rasterisers).
bool isSoftwareRenderer(std::string_view glRenderer);
// The path for `setting` ("auto", "gpu" or "cpu"; anything else counts as "auto") on the
// OpenGL renderer named `glRenderer`: "auto" skins on the CPU only under a software renderer.
SkinningChoice chooseSkinning(std::string_view setting, std::string_view glRenderer);

class SkinnedRenderer {
public:
    SkinnedRenderer() = default;
    ~SkinnedRenderer();
    SkinnedRenderer(const SkinnedRenderer&) = delete;
    SkinnedRenderer& operator=(const SkinnedRenderer&) = delete;

    static constexpr int kShadowMaps = 2;
    // The sun's maps this frame: the sharp one (0) and, when count is 2, the wide one.
    struct SunMaps {
        glm::mat4 viewProjection[kShadowMaps]{glm::mat4(1.0f), glm::mat4(1.0f)};
        float texel[kShadowMaps] = {0.0f, 0.0f};  // world units a texel of each map covers
        int count = 0;
    };
    // Which maps a caster of this bounding sphere is drawn into (bit i: map i): the sharp map
    // when it touches its box; the wide map when it touches its box but is not wholly where
    // the sharp map is read, since nothing it shadows is then looked up in the wide one.
    struct MapBoxes {
        MapBoxes() = default;
        explicit MapBoxes(const SunMaps& sun);
        unsigned casting(const glm::vec3& centre, float radius) const;
        // Which maps the shaders may read on a receiver of this bounding sphere: 0 none,
        // 1 only the wide one (it lies wholly outside the sharp map), 2 both.
        int mapsRead(const glm::vec3& centre, float radius) const;
        Frustum boxes[kShadowMaps];
        Frustum sharpInside;
        int count = 0;
    };

    // Builds the shaders of the path `render.skinning` picks for the current context.
    bool init(std::string& error);
    SkinningPath path() const { return path_; }
    // Gathers the animals the camera or each of the sun's maps sees and uploads their joints.
    // `sun` is null when the sun throws no shadow.
    // Each animal's detail comes from its size on screen (`pixelsPerUnit` as the draw list has it).
    void prepare(Engine& engine, const Frustum& view, const SunMaps* sun, unsigned cullingMask, const glm::vec3& eye,
                 float pixelsPerUnit, bool orthographic);
    // The detail level of an animal of this bounding radius in pixels: whole up close, then
    // about half and a quarter of its triangles, where nobody can count them.
    static int detailFor(float pixelRadius) { return pixelRadius >= 90.0f ? 0 : pixelRadius >= 35.0f ? 1 : 2; }
    void drawShadows(int map, const glm::mat4& lightViewProjection, RenderStats& stats);
    // Draws with the world's lighting: `setFrame` sets the frame's shared uniforms on a program.
    // Each animal reads as many of the sun's maps as reach it (none when `shadowed` is false).
    template <class SetFrame>
    void draw(bool shadowed, GpuTextures& textures, std::uint64_t frame, RenderStats& stats, SetFrame setFrame) {
        cameraTriangles_ = 0;
        if (camera_.empty()) return;
        for (int maps = 0; maps < 3; ++maps) {
            // Without the sun's maps every animal reads none of them.
            if (maps > 0 && !shadowed) break;
            GlProgram& p = lit_[maps];
            p.use();
            setFrame(p);
            drawLit(p, shadowed ? maps : -1, textures, frame, stats);
        }
        stats.objectsDrawn += seen_.size();
    }
    std::size_t cameraTriangles() const { return cameraTriangles_; }
    std::size_t shadowTriangles() const { return shadowTriangles_; }
    bool castsShadows(const int map) const { return !shadow_[map].empty(); }
    // Where the animals drawn into a map can fall, in its clip space across (lo > hi: nowhere).
    struct Reach {
        glm::vec2 lo{1e30f}, hi{-1e30f};
    };
    const Reach& shadowReach(const int map) const { return shadowReach_[map]; }

private:
    // The detail levels, then the outline for the sun's maps (the coarsest level where the
    // model has none).
    static constexpr int kOutline = 3;
    // A model's levels of detail, each over only the vertices its triangles use: on the GPU
    // path in one vertex and index buffer, each level's block after another; on the CPU
    // path in memory, for the placing threads.
    struct GpuModel {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei first[4] = {0, 0, 0, 0};  // each level's indices, one after another in ibo
        GLsizei count[4] = {0, 0, 0, 0};
        struct Level {
            std::vector<SkinVertex> vertices;
            std::vector<std::uint32_t> indices;
        };
        Level levels[kOutline + 1];
    };
    struct Batch {
        const SkinnedModel* model = nullptr;
        const Material* material = nullptr;
        int level = 0;
        int mapsRead = 0;
        std::uint32_t count = 0;       // animals
        std::size_t members = 0;       // the first animal's entry in members_
        std::size_t vertex = 0;        // the first animal's first placed vertex
        std::size_t index = 0;         // where its triangles start in the frame's indices
        std::size_t kept = 0;          // indices of the triangles that can face the eye or the map
        // What the triangles must face to be drawn: w 1, a point (the eye); w 2, a direction
        // (toward an orthographic map's viewer); w 0, anything.
        glm::vec4 facing{0.0f};
        // On the GPU path: the first animal's per-instance data, and where the draw's joint
        // block starts in the joint buffer (rows).
        std::uint32_t firstInstance = 0;
        std::size_t jointRows = 0;
    };
    struct Instance {
        glm::vec4 rows[3];
        float palette;  // the animal's first joint row within its draw's block
    };
    // A vertex placed in the world.
    struct PlacedVertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };

    GpuModel& gpuModel(const SkinnedModel& model);
    void uploadModel(GpuModel& g);
    // The batches reading `mapsRead` of the sun's maps (-1: all batches) with `program`.
    void drawLit(GlProgram& program, int mapsRead, GpuTextures& textures, std::uint64_t frame, RenderStats& stats);
    std::size_t draw(const Batch& b);
    std::size_t drawPlaced(const Batch& b);
    std::size_t drawInstanced(const Batch& b);
    // The GPU path's batches: each draw's animals have their joints one after another in one
    // block of the joint buffer.
    void batchForGpu();
    void pointInstances(std::uint32_t first) const;
    void bindJoints(const Batch& b) const;
    // Places the batches' `vertices` vertices in the world and gathers their `indices`
    // indices that can be seen, straight into the GPU's buffers.
    void place(std::size_t vertices, std::size_t indices);

    // [maps read]: none of the sun's maps, only the wide one, both (see MapBoxes::mapsRead).
    GlProgram lit_[3];
    GlProgram depth_;
    SkinningPath path_ = SkinningPath::Cpu;
    // The GPU path's per-instance data and joint rows.
    GLuint instanceBuffer_ = 0;
    GLuint jointBuffer_ = 0;
    std::size_t jointCapacity_ = 0;  // bytes
    int blockRows_ = 0;              // rows one draw's block holds
    int alignRows_ = 1;              // where a block may start: a multiple of this many rows
    std::vector<glm::vec4> palette_;
    std::vector<Instance> instances_;
    GLuint vao_ = 0, placedBuffer_ = 0, indexBuffer_ = 0;
    std::unordered_map<const SkinnedModel*, GpuModel> models_;
    struct Entry {
        const SkinnedModel* model;
        const Material* material;
        int level;
        int mapsRead;
        std::size_t rows;    // the animal's joints in the world, in worldRows_ (CPU path)
        std::size_t animal;  // the animal in carried_
    };
    std::vector<Entry> seen_, shadowSeen_[kShadowMaps];
    std::vector<glm::vec4> worldRows_;  // every drawn animal's joints carried into the world
    struct Carried {
        const std::vector<glm::vec4>* joints;  // the animal's own
        glm::mat4 placement;                  // its model matrix
        std::size_t rows;                     // where its joints go in worldRows_
    };
    std::vector<Carried> carried_;
    std::vector<std::size_t> members_;  // each batch's animals, by their rows in worldRows_
    std::vector<PlacedVertex> placed_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> camera_, shadow_[kShadowMaps];
    std::unique_ptr<WorkerGang> gang_;  // the CPU path's placing threads
    static int gangSize();
    Reach shadowReach_[kShadowMaps];
    std::size_t cameraTriangles_ = 0, shadowTriangles_ = 0;
};

}  // namespace apex
