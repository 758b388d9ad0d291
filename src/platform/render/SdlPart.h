#pragma once
// The window, the sound device and the gamepads each start and stop their own part of
// SDL. When the last part stops, SDL itself is shut down, so nothing it shares (such as
// its link to the desktop's message bus) outlives the game's use of it.

#include <SDL.h>

namespace apex {

inline void stopSdlPart(const Uint32 part) {
    SDL_QuitSubSystem(part);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace apex
