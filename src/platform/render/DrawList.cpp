/*
 * Sorts renderers into batches that share a mesh and material and lays their matrices out in one
 * instance array. Each build culls renderers against the camera and the sun, writes the survivors'
 * matrices to scratch_, and files their indices under slots; a second pass copies the matrices out
 * slot by slot. Slots outlive the build, and each renderer remembers its slot numbers, so most
 * lookups skip the hash maps. Parts that hold still go to separate lists with signatures, which
 * tell the caller when a kept result is out of date.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PartMerger.h"

namespace apex {
namespace {

// Scaling the rotation's columns equals rotation times scale, so scale applies first, then
// rotation, then translation.
glm::mat4 localMatrix(const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.localRotation);
    r[0] *= t.localScale.x;
    r[1] *= t.localScale.y;
    r[2] *= t.localScale.z;
    glm::mat4 m(r);
    m[3] = glm::vec4(t.localPosition, 1.0f);
    return m;
}

// glm indexes by column first, so this gathers rows; the fourth row of an affine matrix is always
// 0, 0, 0, 1 and is left out.
void fillInstance(InstanceData& out, const glm::mat4& m) {
    for (int r = 0; r < 3; ++r) out.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
}

// The length of the longest axis: a scale of (1, 2, 3) gives 3, which stretches a bounding sphere
// enough for its widest direction.
float maxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Order-free fingerprints of a set: each member's mix is summed.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
// The mixes are nested, so the arguments' order matters, though the order in which members are
// summed does not.
std::uint64_t fingerprint(const void* a, const void* b, const std::uint64_t c = 0) {
    return mix(reinterpret_cast<std::uintptr_t>(a) ^ mix(reinterpret_cast<std::uintptr_t>(b) ^ mix(c)));
}
// Eight bits a channel, rounded: 0.5 becomes 128. The result fills only the low 32 bits, which
// leaves bit 32 free for the caller's shadow flag.
std::uint64_t packed(const glm::vec4& c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<std::uint64_t>(v.r) | static_cast<std::uint64_t>(v.g) << 8 | static_cast<std::uint64_t>(v.b) << 16 |
           static_cast<std::uint64_t>(v.a) << 24;
}

unsigned nextGeneration() {
    static std::atomic<unsigned> next{1};
    return next.fetch_add(1);
}

}  // namespace

DrawList::DrawList() : generation_(nextGeneration()) {}

// The reference points into worldCache_, and a later call for another object may grow the cache
// and leave it dangling.
const glm::mat4& DrawList::worldMatrix(const GameObject& object) {
    const std::uint32_t index = object.id().index;
    if (index >= worldCache_.size()) {
        worldCache_.resize(index + 64);
        worldStamp_.resize(index + 64, 0);
    }
    // New stamps are 0 and build keeps frame_ at 1 or more, so a fresh entry never passes for
    // composed.
    if (worldStamp_[index] == frame_) return worldCache_[index];
    const glm::mat4 local = localMatrix(object.transform());
    // Compose into a local first: the parent's call may grow the cache.
    const glm::mat4 world = object.parent() ? worldMatrix(*object.parent()) * local : local;
    worldCache_[index] = world;
    worldStamp_[index] = frame_;
    return worldCache_[index];
}

void DrawList::resetSlots() {
    slots_.clear();
    meshSlots_.clear();
    slotIndex_.clear();
    meshSlotIndex_.clear();
    // The new generation outdates the slot numbers held by every renderer at once, without
    // visiting them.
    generation_ = nextGeneration();
}

MeshRenderer::BatchCache& DrawList::cacheOf(MeshRenderer& r) {
    MeshRenderer::BatchCache& cache = r.batchCache;
    // Slot numbers hold only for this list, this generation and the same mesh, material and shadow
    // flag; a change in one of them drops them all.
    if (cache.generation != generation_ || cache.owner != this || cache.mesh != r.mesh.get() ||
        cache.material != r.material.get() || cache.receiveShadows != r.receiveShadows) {
        for (int& b : cache.batch) b = -1;
        cache.shadow = cache.stillShadow = -1;
        cache.generation = generation_;
        cache.owner = this;
        cache.mesh = r.mesh.get();
        cache.material = r.material.get();
        cache.receiveShadows = r.receiveShadows;
    }
    return cache;
}

// Returns an index, not a pointer, because slots_ may move as it grows. The hash map is searched
// only when the renderer has no number for this level yet.
int DrawList::slotFor(MeshRenderer& r, const int level) {
    MeshRenderer::BatchCache& cache = cacheOf(r);
    if (cache.batch[level] >= 0) return cache.batch[level];
    const Mesh* mesh = &r.mesh->atDetail(level);
    const Key key{mesh, r.material.get(), r.receiveShadows};
    int index;
    if (auto it = slotIndex_.find(key); it != slotIndex_.end()) {
        index = it->second;
    } else {
        index = static_cast<int>(slots_.size());
        Slot s;
        s.mesh = mesh;
        s.material = r.material.get();
        s.receiveShadows = r.receiveShadows;
        slots_.push_back(std::move(s));
        slotIndex_.emplace(key, index);
    }
    cache.batch[level] = index;
    return index;
}

int DrawList::shadowSlotFor(MeshRenderer& r, const bool still) {
    MeshRenderer::BatchCache& cache = cacheOf(r);
    int& slot = still ? cache.stillShadow : cache.shadow;
    if (slot >= 0) return slot;
    // A moving caster is drawn into the maps every frame, so it goes a little coarser; what
    // stands still is drawn once, finer. Neither is so coarse that its outline shows.
    const Mesh* mesh = &r.mesh->atDetail(still ? kStillShadowDetail : kMovingShadowDetail);
    // The size before the push is the index the new slot will get. If both details resolve to the
    // same mesh, moving and still casters share a slot but keep separate member lists.
    auto [m, added] = meshSlotIndex_.try_emplace(mesh, static_cast<int>(meshSlots_.size()));
    if (added) meshSlots_.push_back({mesh, {}, {}});
    slot = m->second;
    return slot;
}

void DrawList::build(const std::vector<MeshRenderer*>& renderers, const DrawView& view) {
    // A long game swaps scenes and materials: forget batches that no longer exist.
    if (slots_.size() > 512) resetSlots();
    // When the counter wraps to 0, stamps from long ago could match again, so they are wiped and
    // counting restarts at 1.
    if (++frame_ == 0) {
        std::fill(worldStamp_.begin(), worldStamp_.end(), 0u);
        frame_ = 1;
    }
    // Only the members are emptied; the slots stay in place, since renderers hold their indices.
    for (Slot& s : slots_) {
        s.members.clear();
        s.farthest = 0.0f;
    }
    for (MeshSlot& m : meshSlots_) {
        m.casters.clear();
        m.still.clear();
    }
    scratch_.clear();
    stillParts_.clear();
    std::uint64_t casterPrint = 0, mergedPrint = 0;

    const Frustum camera = Frustum::fromMatrix(view.viewProjection);
    const Frustum sun = Frustum::fromMatrix(view.shadowViewProjection);
    for (MeshRenderer* r : renderers) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const GameObject& object = r->gameObject();
        if (!(view.cullingMask & (1u << (object.layer() & 31)))) continue;
        // This reference into the cache is used up before the next renderer's worldMatrix call can
        // move it.
        const glm::mat4& m = worldMatrix(object);
        const glm::vec3 centre = glm::vec3(m * glm::vec4(r->mesh->boundsCentre(), 1.0f));
        const float radius = r->mesh->boundsRadius() * maxScale(m);
        const bool seen = camera.containsSphere(centre, radius);
        const bool transparent = r->material->transparent();
        // A caster is tested against the sun's view alone, so one outside the picture can still
        // throw a shadow into it.
        const bool casts = view.shadows && r->castShadows && !transparent && sun.containsSphere(centre, radius);
        if (!seen && !casts) continue;
        MeshRenderer::Stillness& stillness = r->stillness;
        // The comparison is exact: any change restarts the count, and the eighth unchanged build
        // in a row makes the object still. Builds that cull the object do not count, but a move
        // made meanwhile shows up here on its return.
        if (m == stillness.lastWorld) {
            stillness.frames = std::min(stillness.frames + 1, kStillFrames);
        } else {
            stillness.lastWorld = m;
            stillness.frames = 0;
        }
        const bool still = stillness.frames >= kStillFrames;
        // One scratch entry serves both the camera's batch and the shadow batch.
        const auto k = static_cast<std::uint32_t>(scratch_.size());
        fillInstance(scratch_.emplace_back(), m);
        if (seen) {
            const float distance = glm::length(centre - view.eye);
            // In perspective, size shrinks with distance: radius 1 at distance 20 with 600 pixels
            // per unit gives 30 pixels, which is level 1.
            const float pixels = view.orthographic ? radius * view.pixelsPerUnit
                                                   : radius * view.pixelsPerUnit / std::max(distance, 1e-3f);
            const int level = detailFor(pixels);
            const Mesh& shown = r->mesh->atDetail(level);
            if (still && PartMerger::mergeable(shown, *r->material)) {
                stillParts_.push_back({k, &shown, r->material.get(), r->receiveShadows});
                // The colour goes in by value because a repainted material keeps its address. The
                // matrix can stay out: a part that moves stops being still, leaves the set and so
                // changes the sum.
                mergedPrint += fingerprint(r, &shown, packed(r->material->color) | (r->receiveShadows ? 1ull << 32 : 0));
            } else {
                Slot& slot = slots_[static_cast<std::size_t>(slotFor(*r, level))];
                slot.members.push_back(k);
                if (transparent) slot.farthest = std::max(slot.farthest, distance);
            }
        }
        if (casts) {
            MeshSlot& slot = meshSlots_[static_cast<std::size_t>(shadowSlotFor(*r, still))];
            (still ? slot.still : slot.casters).push_back(k);
            // The material is left out, as it does not matter for depth.
            if (still) casterPrint += fingerprint(r, slot.mesh);
        }
    }

    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    shadow_.clear();
    stillShadow_.clear();
    stillMerged_.clear();
    // Still parts have no slot, so they are counted here and the slots' members are added below.
    visibleCount_ = stillParts_.size();
    for (const Slot& s : slots_) {
        if (s.members.empty()) continue;
        // The start is taken before the members are appended, so each batch owns one unbroken run:
        // three members from 0, then the next batch from 3.
        DrawBatch b{s.mesh, s.material, s.receiveShadows, static_cast<std::uint32_t>(instances_.size()),
                    static_cast<std::uint32_t>(s.members.size()), s.farthest};
        for (const std::uint32_t k : s.members) instances_.push_back(scratch_[k]);
        visibleCount_ += s.members.size();
        (s.material->transparent() ? transparent_ : opaque_).push_back(b);
    }
    for (const MeshSlot& m : meshSlots_) {
        for (const bool still : {false, true}) {
            const std::vector<std::uint32_t>& members = still ? m.still : m.casters;
            if (members.empty()) continue;
            (still ? stillShadow_ : shadow_)
                .push_back({m.mesh, nullptr, false, static_cast<std::uint32_t>(instances_.size()),
                            static_cast<std::uint32_t>(members.size()), 0.0f});
            for (const std::uint32_t k : members) instances_.push_back(scratch_[k]);
        }
    }
    for (const StillPart& p : stillParts_) {
        // Each part keeps its own batch of one instance, because neighbouring parts may differ in
        // mesh and paint.
        stillMerged_.push_back({p.mesh, p.material, p.receiveShadows, static_cast<std::uint32_t>(instances_.size()), 1, 0.0f});
        instances_.push_back(scratch_[p.instance]);
    }
    stillShadowSignature_ = casterPrint;
    stillMergedSignature_ = mergedPrint;
    // Blending needs far things drawn first; a whole batch is placed by its farthest instance.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.farthest > b.farthest; });
}

}  // namespace apex
