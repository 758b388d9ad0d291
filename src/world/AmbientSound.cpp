/*
 * Runs one looping audio source whose volume follows the camera's distance on the ground, height
 * ignored. start() looks the clip up, reuses or adds a source and keeps a handle to it; update()
 * then sets the volume from loudnessAt(). With an unknown clip the handle stays empty and update()
 * returns at once.
 */
#include "world/AmbientSound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace apex::world {

void AmbientSound::describe(FieldList& fields) {
    fields.add("clip", clip);
    fields.add("volume", volume);
    fields.add("points", points);
    fields.add("radius", radius);
    fields.add("fade", fade);
}

void AmbientSound::start() {
    const AudioClipRef sound = AudioLibrary::get(clip);
    if (!sound) {
        logDebug("AmbientSound on " + gameObject().path() + " names the sound \"" + clip +
                 "\", which the game does not have; that place stays quiet.");
        return;
    }
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source) source = &gameObject().addComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->clip = sound;
    source->volume = 0.0f;
    source->play();
    source_ = source;
    // The loop was started at volume 0; this sets its real volume without waiting for the next
    // frame.
    update();
}

float AmbientSound::loudnessAt(const glm::vec3& ears) const {
    const glm::vec2 here(ears.x, ears.z);
    float nearest = std::numeric_limits<float>::max();
    if (points.empty()) {
        const glm::vec3 own = transform().position();
        nearest = glm::length(here - glm::vec2(own.x, own.z));
    }
    for (const glm::vec2& p : points) nearest = std::min(nearest, glm::length(here - p));
    if (nearest <= radius) return volume;
    // A fade of zero must leave here, before the division below.
    if (fade <= 0.0f || nearest >= radius + fade) return 0.0f;
    const float t = (nearest - radius) / fade;
    // An S-shaped falloff, flat at both ends. With volume 0.5, radius 20 and fade 30, a distance
    // of 35 gives t = 0.5 and a volume of 0.25.
    return volume * (1.0f - t * t * (3.0f - 2.0f * t));
}

void AmbientSound::update() {
    AudioSource* source = source_.get();
    if (!source) return;
    const Camera* ears = Camera::screenCamera();
    source->volume = ears ? loudnessAt(ears->transform().position()) : 0.0f;
}

}  // namespace apex::world
