#pragma once
// One finger on the screen, as the game reads it in a frame.

#include <glm/glm.hpp>

namespace apex {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin top left, y down
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace apex
