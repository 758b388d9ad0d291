/*
 * Turns a prop's name into a clip name by substring search, and the clip name into a sound played
 * on this object's AudioSource. start() publishes the component through `ins`, finds the source
 * and logs the clip names the library lacks. PlaySound() then gives up quietly at whichever link
 * is missing: source, matching group, clip name or library sound.
 */
#include "world/SoundManager.h"

#include <array>
#include <initializer_list>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace apex::world {

Handle<SoundManager> SoundManager::ins;

void SoundManager::describe(FieldList& fields) {
    fields.add("WoodSound", WoodSound);
    fields.add("MetalSound", MetalSound);
    fields.add("GrassSound", GrassSound);
    fields.add("TreeSound", TreeSound);
    fields.add("BuildingHitSound", BuildingHitSound);
    fields.add("CarHitSound", CarHitSound);
    fields.add("AS", AS);
    fields.add("IsPlaying", IsPlaying);
}

void SoundManager::start() {
    ins = this;
    AS = gameObject().getComponent<AudioSource>();
    reportUnknownClips();
}

namespace {

bool holdsAny(const std::string_view name, const std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts)
        if (name.find(part) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// The result points at a field of this component, so it must not outlive it, and it may point at
// an empty string, which callers have to check for.
const std::string* SoundManager::clipFor(const std::string_view name) const {
    if (holdsAny(name, {"Bench", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"})) return &WoodSound;
    // This group has to come before the tree group: "StreetLight" contains "tree" and would
    // otherwise get the tree's sound.
    if (holdsAny(name, {"trash", "Sign", "LetterBox", "BeverageMachine", "Crate", "StreetLight"})) return &MetalSound;
    if (holdsAny(name, {"bush", "Maple", "flowerbed"})) return &GrassSound;
    // A tree knocked down by the predator creaks as it falls.
    if (holdsAny(name, {"tree"})) return &TreeSound;
    if (holdsAny(name, {"Building"})) return &BuildingHitSound;
    if (holdsAny(name, {"Vehicle"})) return &CarHitSound;
    return nullptr;
}

void SoundManager::PlaySound(const std::string& name) {
    AudioSource* source = AS.get();
    // The source is empty until start() has run, so an earlier call makes no sound.
    if (!source) return;
    const std::string* clip = clipFor(name);
    if (!clip || clip->empty()) return;
    if (const AudioClipRef sound = AudioLibrary::get(*clip)) source->playOneShot(sound, 1.0f);
}

// A clip named on the scene that the sound library does not hold stays silent; say so once.
void SoundManager::reportUnknownClips() const {
    // Each field is paired with its own name so that the message can say which setting to look at.
    const std::array<std::pair<const char*, const std::string*>, 6> clips{{{"WoodSound", &WoodSound},
                                                                            {"MetalSound", &MetalSound},
                                                                            {"GrassSound", &GrassSound},
                                                                            {"TreeSound", &TreeSound},
                                                                            {"BuildingHitSound", &BuildingHitSound},
                                                                            {"CarHitSound", &CarHitSound}}};
    // An empty field is a group left without a sound on purpose or by default, so it is not
    // reported.
    for (const auto& [field, clip] : clips)
        if (!clip->empty() && !AudioLibrary::get(*clip))
            logDebug("SoundManager on " + gameObject().path() + ": " + field + " names the sound \"" + *clip +
                     "\", which the game does not have; that prop sound stays silent");
}

}  // namespace apex::world
