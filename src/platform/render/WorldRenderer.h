#pragma once
// Draws the 3D world of every camera that should draw: the sun's shadow maps, instanced
// meshes, terrain with its grass, the sky, water and see-through meshes, with fog, in
// linear light through one tone curve.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/GrassScatter.h"
#include "platform/render/PartMerger.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/render/SunShadows.h"
#include "platform/render/TerrainMesher.h"

namespace apex {

class Engine;
class Camera;
class RenderStats;
class TerrainRenderer;
struct TerrainData;

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init(std::string& error);
    // Draws the world into the bound framebuffer of `width` x `height` pixels.
    void render(Engine& engine, int width, int height, RenderStats& stats);
    GpuTextures& textures() { return textures_; }
    std::uint64_t frame() const { return frame_; }

private:
    // The light of one camera's frame, linear.
    struct Sun {
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{0.0f};
        float shadowStrength = 0.0f;
        bool shadows = false;
    };
    struct Air {
        glm::vec3 ambientSky{0.0f}, ambientGround{0.0f}, fog{0.0f}, top{0.0f}, horizon{0.0f};
        glm::vec3 fogRange{0.0f};  // start, end, on
    };
    struct TerrainEntry {
        std::weak_ptr<const TerrainData> data;
        unsigned version = 0;
        std::vector<TerrainChunk> chunks;
        // Every chunk at every level in one vertex buffer (no indices): the camera's view of the
        // ground is one draw of the visible chunks' triangles, gathered each frame. Made anew
        // on each rebuild, so the GPU cache sees new meshes.
        std::shared_ptr<Mesh> levels;
        std::vector<std::uint32_t> levelBase;  // chunk * 3 + level: its first vertex in `levels`
        glm::vec2 heightBand{0.0f};             // lowest and highest ground
        GLuint heights = 0;                     // the heights as a texture, for the water's shore
        GrassField grass;
        std::uint64_t grassKey = 0;
        // What the camera drew last frame: the chunks' levels, and their indices in their own
        // buffer; a frame that picks the same levels draws again without gathering anything.
        // Each chunk's entry is its level plus 3 times which of the sun's maps it reads (MapsRead).
        std::vector<int> drawnLevels;
        GLuint drawnIndices = 0;
        GLsizei drawnCount = 0;
        GLsizei drawnRuns[3] = {0, 0, 0};  // indices of each MapsRead, one run after another from None

        // The grass cells shown last frame, and their cards already on the GPU.
        std::vector<std::uint32_t> shownCells;
        std::size_t shownCards = 0;
        std::uint64_t lastUsed = 0;
    };
    // Parts merged on the CPU in one vertex and index buffer: world positions, normals, paint.
    struct MergedBuffer {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::size_t indexCount = 0;
        void create();
        void release();
        void upload(const PartMerger& merger, GLenum usage);
        void draw() const;
    };
    // Where each program keeps the uniforms every frame sets, looked up once.
    struct FrameUniforms {
        GLint viewProjection, lightDirection, lightColor, ambientSky, ambientGround, eye, fogColor, fog, exposure, time;
        GLint nearLight, farLight, normalOffset, texel, strength, bias;
    };
    struct LitProgram {
        GlProgram program;
        GLint color = -1, unlit = -1, textureScale = -1;
    };

    void drawPortraits(Engine& engine, RenderStats& stats);
    void drawIntoPictures(Engine& engine, RenderStats& stats);
    void drawCamera(Engine& engine, const Camera& camera, bool mainView, int width, int height, RenderStats& stats);
    void fitShadows(Engine& engine, const Camera& camera, const glm::mat4& view, const Sun& sun);
    void shadowPass(Engine& engine, const DrawList& list, RenderStats& stats);
    void drawStillShadows(Engine& engine, int map, RenderStats& stats);
    void drawSky(const Camera& camera, const glm::mat4& viewProjection, float time, RenderStats& stats);
    void drawBatches(const std::vector<DrawBatch>& batches, const std::vector<InstanceData>& instances, bool blended,
                     RenderStats& stats);
    void drawStillMerged(const DrawList& list, RenderStats& stats);
    void drawTerrains(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye, float pixelsPerUnit,
                      bool orthographic, RenderStats& stats);
    void drawGrass(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye, RenderStats& stats);
    void drawWater(Engine& engine, const glm::vec3& eye, float pixelsPerUnit, bool orthographic, RenderStats& stats);
    void uploadInstances(const DrawList& list);
    void pointInstances(std::uint32_t first) const;
    void drawGroundIndices(const Mesh& mesh, RenderStats* stats);
    void setFrame(GlProgram& program, const glm::mat4& viewProjection, const glm::vec3& eye, float time);
    void setLitFrame(const glm::mat4& viewProjection, const glm::vec3& eye, float time);
    TerrainEntry& terrainFor(const std::shared_ptr<const TerrainData>& data, unsigned version);
    std::uint64_t groundKey(Engine& engine);
    glm::vec2 shadowHeights(Engine& engine);

    LitProgram& litFor(bool textured, bool shadowed) { return lit_[textured ? 1 : 0][shadowed ? 1 : 0]; }
    static void usePaint(const LitProgram& lp);
    void drawMerged(PartMerger& merger, bool shadowed, RenderStats& stats);

    // The world's shader in four variants: [textured][shadowed]; the ground's likewise, and
    // the ground's for the stretch only the wide shadow map reaches: [textured].
    LitProgram lit_[2][2];
    LitProgram ground_[2][2];
    LitProgram groundWide_[2];
    // How much of the sun's maps a stretch of ground needs to read: none (beyond both), only
    // the wide one, or both. Fewer lookups make a cheaper pixel.
    enum class MapsRead { None = 0, Wide = 1, Both = 2 };
    // Small parts merged into one draw, painted per vertex: [shadowed].
    LitProgram painted_[2];
    GlProgram grass_[2];
    PartMerger merged_[2];
    MergedBuffer mergedBuffer_;
    // Still parts merged once, [receives shadows], and the signature they were merged for.
    PartMerger stillMerger_;
    MergedBuffer stillMerged_[2];
    std::uint64_t stillMergedSignature_ = 0;
    bool stillMergedValid_ = false;
    GlProgram depth_, sky_, water_;
    ParticleRenderer particles_;
    SkinnedRenderer skinned_;  // rigged animals
    GpuMeshes meshes_;
    GpuTextures textures_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::uint32_t identityInstance_ = 0;
    GLuint emptyVao_ = 0;
    GLuint grassVao_ = 0, grassCardVbo_ = 0, grassIbo_ = 0, grassInstances_ = 0;
    GLsizei grassIndexCount_ = 0;
    std::vector<GrassCard> grassShown_;
    std::vector<std::uint32_t> shownCells_;
    const TerrainEntry* grassUploaded_ = nullptr;  // whose cards the grass buffer holds
    // The moving casters, merged each frame; the still ones, merged when they change.
    PartMerger casters_;
    MergedBuffer casterBuffer_;
    PartMerger stillCasters_;
    MergedBuffer stillCasterBuffer_;
    std::uint64_t stillCasterSignature_ = 0;
    bool stillCastersValid_ = false;
    GLuint portraitFbo_ = 0, portraitColor_ = 0, portraitDepth_ = 0;
    SunShadows shadows_;
    std::size_t keptTriangles_[SunShadows::kMaps] = {0, 0};
    std::size_t movingTriangles_[SunShadows::kMaps] = {0, 0};  // last drawn into each map
    std::vector<std::uint32_t> groundIndices_;
    std::vector<int> chunkLevels_;
    DrawList mainList_;
    DrawList cornerList_;
    std::unordered_map<const TerrainData*, TerrainEntry> terrains_;
    std::uint64_t frame_ = 0;
    Sun sun_;
    Air air_;
    float exposure_ = 1.0f;
    bool wideShadows_ = true;
    std::unordered_map<const GlProgram*, FrameUniforms> frameUniforms_;
};

}  // namespace apex
