#pragma once
// The scene's table of hit sounds for props: a bench knocked over thuds like wood, a sign
// rings like metal, a bush rustles. The prop is known by its name; the clips are named
// sounds of the game's sound library, set on the scene.

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace apex {
class AudioSource;
}

namespace apex::world {

class SoundManager final : public Component {
public:
    // The scene's sound table: the last one that started.
    static Handle<SoundManager> ins;

    std::string WoodSound;
    std::string MetalSound;
    std::string GrassSound;
    std::string TreeSound;
    std::string BuildingHitSound;
    std::string CarHitSound;
    Handle<AudioSource> AS;
    bool IsPlaying = false;

    void describe(FieldList& fields) override;
    void start() override;

    // Plays the hit sound of the prop named so, once, over whatever is sounding.
    void PlaySound(const std::string& name);

    // The clip field a prop's name chooses (case-sensitive, the first group that matches
    // wins), or null when the name matches none.
    const std::string* clipFor(std::string_view name) const;

private:
    void reportUnknownClips() const;
};

}  // namespace apex::world
