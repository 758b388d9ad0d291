#pragma once
// The snow world's storm. A steady wind drives the falling snow sideways and a gust comes now
// and then: it builds for a moment, blows for a few seconds at full strength and dies away,
// and while it blows the snow thickens, streams past faster and the white-out closes in (the
// distance fog draws near), then the view opens again. The object rides with the player's
// animal (with `RideWithPlayer`); the emitters it blows are listed in `snow`, each kept
// upwind of the animal so the flakes it throws arrive round the animal rather than behind it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/core.h"

namespace apex::content {

class SnowStorm final : public Component {
public:
    std::vector<Handle<GameObject>> snow;  // particle emitters the wind blows
    float windYaw = 60.0f;      // degrees, the way the wind blows toward (0: north, -z; 90: east)
    float wind = 3.0f;          // metres a second between gusts
    float gustWind = 8.0f;      // metres a second more at a gust's height
    float fallSpeed = 2.0f;     // metres a second a flake sinks
    float calmMin = 7.0f, calmMax = 15.0f;  // seconds between gusts
    float gustMin = 3.0f, gustMax = 6.0f;   // seconds a gust blows at full strength
    float rise = 1.5f, fade = 3.0f;         // seconds a gust takes to build and to die away
    float gustSnow = 2.0f;      // the snow's rate, times this at a gust's height
    float fogStart = 22.0f, fogEnd = 130.0f;        // how far the animal sees between gusts
    float gustFogStart = 6.0f, gustFogEnd = 60.0f;  // and in a gust
    float cloudCover = 0.95f;   // the sky under the storm: 0 clear, 1 overcast

    void describe(FieldList& f) override;
    void start() override;
    void update() override;

    // How hard the gust blows now: 0 between gusts, 1 at its height.
    float gust() const { return gust_; }
    // The wind the snow flies with now, metres a second (level: the flakes' sinking is apart).
    glm::vec3 windVelocity() const;

private:
    enum class Phase { Calm, Rising, Blowing, Fading };
    struct Flakes {
        Handle<GameObject> emitter;
        float rate = 0.0f;      // its rate between gusts, as the scene set it
        glm::vec3 home{0.0f};   // where it stood on the storm, before the wind moved it upwind
        float life = 0.0f;      // a flake's mean life, seconds
    };
    float next(float lo, float hi);
    void enter(Phase phase);
    void blow();

    std::vector<Flakes> flakes_;
    Phase phase_ = Phase::Calm;
    float left_ = 0.0f;   // seconds left in this phase
    float length_ = 1.0f; // seconds the phase lasts
    float gust_ = 0.0f;
    std::uint32_t seed_ = 0x5EEDu;  // its own sequence: the weather never shifts a gameplay roll
};

}  // namespace apex::content
