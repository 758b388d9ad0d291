/*
 * Puts AudioSource and AudioListener into the ComponentTypes table under their own names.
 */
#include "platform/audio/audio.h"
#include "platform/core/ComponentTypes.h"

namespace apex {

void registerAudioTypes() {
    ComponentTypes::add<AudioSource>("AudioSource");
    ComponentTypes::add<AudioListener>("AudioListener");
}

}  // namespace apex
