#pragma once
// A rectangle in screen pixels: origin at the top left of the screen, y grows downwards.

#include <glm/glm.hpp>

namespace apex {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges at the top and left belong to the rectangle, those at the bottom and right
    // to its neighbour, so a point on a shared edge hits exactly one of two buttons.
    bool contains(const glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace apex
