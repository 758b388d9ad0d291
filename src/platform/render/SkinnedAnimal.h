#pragma once
// A rigged animal drawn from its model: the pose of its joints, sampled each late update
// from what its animation says it is doing, and the joint matrices the GPU skins it with.
//
// What plays, in order of precedence:
//   - the object's Animator: its current state (and the one it cross-fades into) by name,
//     a clip of the model's own or the clip the motion file's rules give the name
//     (AnimalMotion.h); a state that says nothing of its own reads the parameters the
//     motion file names;
//   - else its legacy Animation: every playing clip with its weight, partial clips on the
//     upper body only;
//   - else what play() and crossFade() asked for.
// A clip name the animal lacks goes to the nearest clip of its model's table (a lion
// pounces with a burst of its run). The model faces +Z; the animal faces -Z like every
// object of the game, so the drawing turns it round.
//
//   Root [SkinnedAnimal, AnimalRig, SkinnedMeshRenderer]
//     head point, body point, Neck    (follow the head, the back and the neck with each pose)
//
// An animal far off or out of every view is posed every second or fourth frame, its clips
// advanced by all the time since its last pose (AnimationDetail.h); the player's own animal,
// and any animal marked fullRate, is posed every frame.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RegistrySlot.h"
#include "platform/render/SkinnedModel.h"

namespace apex {

class Animator;
class Animation;
class AnimationDetail;
struct AnimatorController;

class SkinnedAnimal final : public Component {
public:
    static constexpr int kBaseLayer = 0;
    static constexpr int kUpperBodyLayer = 1;

    SkinnedModelRef model;
    MaterialRef material;  // shared by every animal in one skin: they draw in one call
    bool castShadows = true;
    float speed = 1.0f;    // playback speed of the clips it plays itself
    bool fullRate = false; // posed every frame, whatever the cameras see of it

    // Plays (at once) or fades into a game clip name; false when the model has no clip for it.
    bool play(std::string_view gameClip, int layer = kBaseLayer);
    bool crossFade(std::string_view gameClip, float seconds, int layer = kBaseLayer);
    // Plays a clip once (an attack, a hit) and fades back into `then` (empty: the motion's
    // resting clip) as it ends.
    bool playOnce(std::string_view gameClip, std::string_view then = {}, float fade = 0.2f, int layer = kBaseLayer);
    // The upper-body layer covers the base by this much (0 leaves the base alone).
    void setLayerWeight(int layer, float weight);
    // The game clip name that weighs most on the layer now ("" before anything plays).
    std::string playing(int layer = kBaseLayer) const;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void lateUpdate() override;
    // Advances the clips by `seconds`, samples and blends them, and rebuilds the joint
    // matrices and the attachment points. lateUpdate calls it with the game time since the
    // animal's last pose, every frame or every few (poseInterval).
    void evaluate(float seconds);
    // Poses the animal now if frames went by since its last pose, so that what reads its
    // joints or attachment points between two of its poses finds them where they are.
    void catchUp();
    // Frames between poses as last judged: 1 is every frame.
    int poseInterval() const { return interval_; }

    // The pose's joint matrices for the GPU: three rows (x, y, z of an affine matrix) a joint.
    const std::vector<glm::vec4>& palette() const { return palette_; }
    const std::vector<JointPose>& pose() const { return pose_; }
    // Model space to world: the object's matrix, turned to face -Z.
    glm::mat4 modelMatrix() const;
    // The joint's current placement in the animal's own space (facing -Z, before its scale).
    JointPose jointInAnimal(int joint) const;

    // Kept by the renderer between frames.
    int drawSlot = -1;

private:
    struct Track {
        const ClipChoice* choice = nullptr;
        std::string name;
        float time = 0.0f;        // own playback time, seconds
        float normalized = -1.0f; // >= 0: follow this normalized time instead (a driver's state)
        float weight = 0.0f;
        float target = 1.0f;
        float fadeRate = 0.0f;    // weight per second toward target
    };
    struct Layer {
        std::vector<Track> tracks;
        float weight = 1.0f;
        std::string once, then;  // a clip played once, and what follows it
        float fade = 0.2f;
    };

    bool readAnimator(const Animator& a, float seconds);
    bool readAnimation(const Animation& a);
    void advanceOwn(float seconds);
    void blend();
    void updatePalette();
    void updateAttachments();
    Track* find(Layer& layer, std::string_view name);
    float samplePoint(const Track& t) const;
    float progress(const Track& t) const;
    void syncTrack(Layer& layer, const std::string& name, float weight, float normalized, bool sync, float seconds);

    Layer layers_[2];
    std::vector<JointPose> pose_, scratch_, mix_;
    std::vector<glm::vec4> palette_;
    std::string stateNames_[2];
    const AnimatorController* readFrom_ = nullptr;
    int motionVersion_ = -1;
    std::vector<int> flagIds_, axisIds_;  // by the motion's flags and axes; -1: not a parameter here
    int fastId_ = -1;
    float pending_ = 0.0f;  // game seconds since the last pose
    int waited_ = 0;        // frames since the last pose
    int interval_ = 1;
    AnimationDetail* detail_ = nullptr;  // the engine's, found once
    RegistrySlot slot_;
};

}  // namespace apex
