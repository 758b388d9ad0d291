#pragma once
// Draws the 3D world of every camera that should draw: sky, the sun's shadow map,
// instanced meshes, terrain, water and see-through meshes, with fog.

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
#include "platform/render/PartMerger.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/render/TerrainMesher.h"

namespace apex {

class Engine;
class Camera;
class RenderStats;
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
    struct Sun {
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{0.0f};
        float shadowStrength = 0.0f;
        bool shadows = false;
        glm::mat4 viewProjection{1.0f};
        float texel = 0.0f;
    };
    struct TerrainEntry {
        std::weak_ptr<const TerrainData> data;
        unsigned version = 0;
        std::vector<TerrainChunk> chunks;
        // Made anew on each rebuild, so the GPU cache sees new meshes.
        std::shared_ptr<Mesh> shadow;  // every chunk's coarse copy in one mesh: the sun sees the ground in one draw
        // Every chunk at every level in one vertex buffer (no indices): the camera's view of the
        // ground is one draw of the visible chunks' triangles, gathered each frame.
        std::shared_ptr<Mesh> levels;
        std::vector<std::uint32_t> levelBase;  // chunk * 3 + level: its first vertex in `levels`
        std::uint64_t lastUsed = 0;
    };

    void drawCamera(Engine& engine, const Camera& camera, bool mainView, int width, int height, RenderStats& stats);
    void drawIntoPictures(Engine& engine, RenderStats& stats);
    void shadowPass(Engine& engine, const DrawList& list, const Sun& sun, RenderStats& stats);
    void drawSky(const Camera& camera, const glm::mat4& viewProjection, RenderStats& stats);
    void drawBatches(const std::vector<DrawBatch>& batches, const std::vector<InstanceData>& instances, bool blended,
                     RenderStats& stats);
    void drawTerrains(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye, float pixelsPerUnit,
                      bool orthographic, RenderStats& stats);
    void drawWater(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye, float pixelsPerUnit,
                   bool orthographic, RenderStats& stats);
    void uploadInstances(const DrawList& list);
    void pointInstances(std::uint32_t first) const;
    void drawGroundIndices(const Mesh& mesh, RenderStats& stats);
    void setLitFrame(const glm::mat4& viewProjection, const glm::vec3& eye, const Sun& sun, Engine& engine);
    void setLitUniforms(GlProgram& p, const glm::mat4& viewProjection, const glm::vec3& eye, const Sun& sun, Engine& engine);
    bool ensureShadowMap(int size);
    static glm::vec2 shadowHeights(Engine& engine);
    TerrainEntry& terrainFor(const std::shared_ptr<const TerrainData>& data, unsigned version);

    // The world's shader in four variants: [textured][shadowed].
    struct LitProgram {
        GlProgram program;
        GLint color = -1, unlit = -1, textureScale = -1;
    };
    LitProgram& litFor(bool textured, bool shadowed) { return lit_[textured ? 1 : 0][shadowed ? 1 : 0]; }

    void drawMerged(PartMerger& merger, bool shadowed, RenderStats& stats);
    void uploadMerged(const PartMerger& merger);

    LitProgram lit_[2][2];
    // Small parts merged into one draw, painted per vertex: [shadowed].
    LitProgram painted_[2];
    PartMerger merged_[2];
    GLuint mergedVao_ = 0, mergedVbo_ = 0, mergedIbo_ = 0;
    GlProgram depth_, sky_, water_;
    ParticleRenderer particles_;
    GpuMeshes meshes_;
    GpuTextures textures_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::uint32_t identityInstance_ = 0;
    GLuint emptyVao_ = 0;
    SkinnedRenderer skinned_;  // rigged animals
    PartMerger casters_;  // every shadow caster's stand-in, for one draw into the sun's map
    std::vector<std::uint32_t> groundIndices_;
    std::vector<int> chunkLevels_;
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    DrawList mainList_;
    DrawList cornerList_;
    std::unordered_map<const TerrainData*, TerrainEntry> terrains_;
    std::uint64_t frame_ = 0;
    Sun sun_;
};

}  // namespace apex
