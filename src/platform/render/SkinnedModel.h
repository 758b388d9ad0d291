#pragma once
// A rigged, animated animal as loaded from content/animals/<species>.glb: one mesh whose
// vertices follow up to four joints each, the joints' rest pose, the clips, the skins, the
// table from the game's clip names to the clips this animal has, and where hats and armor sit.
//
// Joint transforms are whole-model transforms (no parent chain): a pose is one translation
// and one rotation per joint, and blending two poses blends joint by joint.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Texture.h"

namespace apex {

struct SkinVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    std::uint8_t joints[4] = {0, 0, 0, 0};
    float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One clip: keys at shared times; keys[frame * jointCount + joint].
struct ModelClip {
    std::string name;
    bool loop = true;
    std::vector<float> times;
    std::vector<JointPose> keys;

    float length() const { return times.empty() ? 0.0f : times.back(); }
};

// How the animal plays one of the game's clip names: a clip of its own, at a speed, over a
// span of it (fractions; from > to plays it backwards), and whether it goes out and back.
struct ClipChoice {
    int clip = -1;
    float speed = 1.0f;
    float from = 0.0f;
    float to = 1.0f;
    bool bounce = false;
};

// Where an item is worn: a joint, and the offset from it at the rest pose (model space).
struct AttachmentPoint {
    int joint = -1;
    glm::vec3 offset{0.0f};
};

struct ModelSkin {
    std::string name;
    TextureRef texture;
};

class SkinnedModel {
public:
    std::string species;
    std::vector<SkinVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Coarser triangle lists over the same vertices, for animals small on screen and for the
    // sun's map: about half and about a quarter of the triangles. Empty when nothing can go.
    static constexpr int kDetailLevels = 3;
    std::vector<std::uint32_t> coarser[kDetailLevels - 1];
    // For the sun's maps alone, where only the outline counts: triangles merged by nearness
    // whatever their seams, and how far (model units) they stray from the mesh. Empty when
    // that saves too little or loses a limb.
    std::vector<std::uint32_t> outline;
    float outlineError = 0.0f;
    std::vector<std::string> jointNames;
    std::vector<glm::mat4> inverseBind;
    std::vector<JointPose> restPose;
    std::vector<ModelClip> clips;
    std::unordered_map<std::string, ClipChoice> clipTable;
    std::vector<ModelSkin> skins;
    AttachmentPoint head, body;
    glm::vec3 boundsCentre{0.0f};
    float boundsRadius = 1.0f;
    float height = 1.0f;
    // Joints in front of the body's middle: what an upper-body layer moves.
    std::vector<std::uint8_t> upperBody;

    int jointCount() const { return static_cast<int>(restPose.size()); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The triangles at detail level 0 (all of them) to 2; the finest there is when a level is empty.
    const std::vector<std::uint32_t>& trianglesAt(int level) const {
        for (int l = std::min(level, kDetailLevels - 1); l > 0; --l)
            if (!coarser[l - 1].empty()) return coarser[l - 1];
        return indices;
    }
    // Makes the coarser lists (the loader does, once per model).
    void buildDetailLevels();
    int clipIndex(std::string_view name) const;
    // The clip for a game clip name; an exact entry first, then one that differs only in case.
    const ClipChoice* choice(std::string_view gameName) const;
    const ModelSkin* skin(std::string_view name) const;

    // The pose of a clip `seconds` in (looped or held at the end), into `out` (jointCount entries).
    void sample(int clip, float seconds, JointPose* out) const;
};

using SkinnedModelRef = std::shared_ptr<const SkinnedModel>;

}  // namespace apex
