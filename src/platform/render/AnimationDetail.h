#pragma once
// How often a rigged animal's pose is worth sampling, judged from what the cameras see of it.
// A crowd of hundreds cannot all be posed every frame, and most of it is far off or behind
// the camera: those animals sample every second or fourth frame, with the time of the frames
// in between added up so their clips stay where they would have been. What a camera shows
// large is posed every frame, and an animal that comes into view is posed the frame it does.
//
// The views are read once a frame, on the first question of the frame.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Frustum.h"

namespace apex {

class AnimationDetail final : public EngineSystem {
public:
    static AnimationDetail& of(Engine& engine) { return engine.system<AnimationDetail>(); }

    // The longest wait between poses, in frames.
    static constexpr int kSlowest = 4;
    // Seen at least this large (the sphere's radius over half the view's height) posed every
    // frame; at least kHalfRateSize every second frame; smaller or unseen every kSlowest.
    static constexpr float kFullRateSize = 0.05f;
    static constexpr float kHalfRateSize = 0.02f;

    // Off: every animal is posed every frame (for comparing, and for pictures that must be exact).
    bool enabled = true;

    // Frames between poses for a sphere in the world on a layer: 1 when there is no camera
    // at all (nothing to judge by, so nothing is spared).
    int interval(const glm::vec3& centre, float radius, int layer);

    void beginFrame() override { fresh_ = false; }
    void sceneUnloaded() override { fresh_ = false; }

private:
    struct View {
        Frustum frustum;
        glm::vec3 eye{0.0f};
        float halfHeightPerMetre = 1.0f;  // perspective: tan of half the field of view
        float orthographicSize = 0.0f;    // > 0: an orthographic view this many metres half high
        unsigned mask = ~0u;
    };
    void readViews();

    std::vector<View> views_;
    bool fresh_ = false;
};

}  // namespace apex
