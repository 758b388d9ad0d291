#pragma once
// The screen the game is shown on. The window build sets its size when the window opens
// and on every resize; headless runs keep the reference size the UI is laid out in.
// Pixel coordinates everywhere in the game have their origin at the top left, y down.

#include <glm/glm.hpp>

namespace apex {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

class Screen {
public:
    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;

    static int width();
    static int height();
    static void setSize(int width, int height);

    // The game asks for landscape; a phone build turns the device's screen to match.
    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation orientation);

    // A point given on the 1280x720 reference screen, as pixels of the actual screen
    // (both axes scale on their own, so the corners stay the corners).
    static glm::vec2 fromReference(glm::vec2 reference);
};

}  // namespace apex
