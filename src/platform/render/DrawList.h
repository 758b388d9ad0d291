#pragma once
// Turns the live mesh renderers into a handful of instanced draw calls: one per mesh and
// material for what the camera sees, one per mesh for what throws a shadow. It is plain
// CPU work with no graphics calls, so its cost can be measured and tested headless.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace apex {

class GameObject;

// What the GPU receives per drawn object: the rows of its affine model matrix
// (the shader rebuilds the matrix for normals from them).
struct InstanceData {
    glm::vec4 rows[3];
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool receiveShadows = true;
    std::uint32_t first = 0;  // into instances()
    std::uint32_t count = 0;
    float farthest = 0.0f;  // distance of the farthest instance, for blending back to front
};

struct DrawView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    // Screen pixels covered by one world unit at distance 1 (perspective) or anywhere
    // (orthographic): picks each object's level of detail from its size on screen.
    float pixelsPerUnit = 600.0f;
    bool orthographic = false;
    unsigned cullingMask = ~0u;
    bool shadows = false;
    glm::mat4 shadowViewProjection{1.0f};
};

class DrawList {
public:
    DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void build(const std::vector<MeshRenderer*>& renderers, const DrawView& view);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }
    // Moving casters grouped by mesh (material does not matter for depth); material is null.
    const std::vector<DrawBatch>& shadowCasters() const { return shadow_; }
    // Casters that have held still for a while, the same way: the sun's maps of them are
    // kept until the signature (which of them, with which mesh) changes.
    const std::vector<DrawBatch>& stillCasters() const { return stillShadow_; }
    std::uint64_t stillCasterSignature() const { return stillShadowSignature_; }
    // Small, plainly painted parts in view that hold still, one batch each: merged once into
    // one buffer that is kept until the signature (which parts, at which detail, in which
    // paint) changes. They are left out of opaque().
    const std::vector<DrawBatch>& stillMerged() const { return stillMerged_; }
    std::uint64_t stillMergedSignature() const { return stillMergedSignature_; }
    // Builds an object must stand still through before it counts as still.
    static constexpr unsigned kStillFrames = 8;
    // The detail the sun's maps draw moving and still casters at.
    static constexpr int kMovingShadowDetail = 2;
    static constexpr int kStillShadowDetail = 1;
    std::size_t visibleObjects() const { return visibleCount_; }

    // World matrix of an object, composed once per build however many children share it.
    const glm::mat4& worldMatrix(const GameObject& object);
    // The detail level for an object of this bounding radius (pixels) on screen. Parts a few
    // pixels across (a far animal's legs and ears) get the blocky stand-in the sun's map uses:
    // at that size nobody can count their sides.
    static int detailFor(float pixelRadius) {
        return pixelRadius >= 48.0f ? 0 : pixelRadius >= 16.0f ? 1 : pixelRadius >= 6.0f ? 2 : Mesh::kShadowDetail;
    }

private:
    struct Slot {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        bool receiveShadows = true;
        std::vector<std::uint32_t> members;  // into scratch_
        float farthest = 0.0f;
    };
    struct MeshSlot {
        const Mesh* mesh = nullptr;
        std::vector<std::uint32_t> casters;
        std::vector<std::uint32_t> still;
    };
    struct StillPart {
        std::uint32_t instance;
        const Mesh* mesh;
        const Material* material;
        bool receiveShadows;
    };
    struct Key {
        const void* mesh;
        const void* material;
        bool receive;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material) ^ (k.receive ? 7u : 0u);
        }
    };

    MeshRenderer::BatchCache& cacheOf(MeshRenderer& r);
    int slotFor(MeshRenderer& r, int level);
    int shadowSlotFor(MeshRenderer& r, bool still);
    void resetSlots();

    // Unique across all lists ever made: a renderer's cached batch is trusted only when
    // both owner and generation match (a new list may reuse an old one's address).
    unsigned generation_ = 0;
    unsigned frame_ = 0;
    std::vector<Slot> slots_;
    std::vector<MeshSlot> meshSlots_;
    std::unordered_map<Key, int, KeyHash> slotIndex_;
    std::unordered_map<const void*, int> meshSlotIndex_;
    std::vector<InstanceData> scratch_;
    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> opaque_, transparent_, shadow_, stillShadow_, stillMerged_;
    std::vector<StillPart> stillParts_;
    std::uint64_t stillShadowSignature_ = 0, stillMergedSignature_ = 0;
    std::vector<glm::mat4> worldCache_;
    std::vector<unsigned> worldStamp_;
    std::size_t visibleCount_ = 0;
};

}  // namespace apex
