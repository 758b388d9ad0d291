#pragma once
// A sound of the place rather than of anything in it: birdsong in the forest, water by the
// river and the lake, wind on open ground. It loops a made sound for as long as the scene
// runs, at full `volume` while the ears (the camera that fills the screen) are within
// `radius` of one of its `points` (x, z; none: the object's own place), fading to silence
// over `fade` metres further out. The nearest point counts, so a string of points follows
// a river.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class AudioSource;
}

namespace apex::world {

class AmbientSound final : public Component {
public:
    std::string clip;  // a sound of the game's library: "birds", "water", "wind"
    float volume = 0.5f;
    std::vector<glm::vec2> points;
    float radius = 20.0f;
    float fade = 30.0f;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // How loud the loop is for ears at that place, from 0 to `volume`.
    float loudnessAt(const glm::vec3& ears) const;

private:
    Handle<AudioSource> source_;
};

}  // namespace apex::world
