/*
 * Decides from the listener's current volume, so any level above 0 counts as on and is muted; a
 * missing button or Image skips only the icon.
 */
#include "shop/SoundToggle.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

namespace apex::shop {

void toggleSound(const Handle<Button>& volumeBtn, const std::array<Sprite, 2>& volImg) {
    Image* const icon = volumeBtn ? volumeBtn->gameObject().getComponent<Image>() : nullptr;
    const bool turnOff = AudioListener::volume() > 0.0f;
    AudioListener::setVolume(turnOff ? 0.0f : 1.0f);
    if (icon) icon->sprite = volImg[turnOff ? 0 : 1];
    logDebug(turnOff ? "Sound off." : "Sound on.");
}

}  // namespace apex::shop
