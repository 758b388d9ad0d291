#pragma once
// A trodden path across the ground: a strip of bare earth laid over the terrain along a
// line of points (x, z), a hand's breadth above the ground so it follows every hill. It
// is built when it starts, after the terrain, as a few pieces (children "Piece0"...) that
// the renderer can leave out when they are off screen.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/core.h"

namespace apex {
class Terrain;
}

namespace apex::content {

class Trail final : public Component {
public:
    static constexpr float kStep = 2.0f;        // metres between cross-sections
    static constexpr int kStepsPerPiece = 24;
    std::vector<glm::vec2> points;  // the path's line on the ground, x and z
    float width = 2.2f;
    float lift = 0.07f;
    glm::vec4 color{0.47f, 0.39f, 0.26f, 0.82f};  // a little of the grass shows through at the edges

    void describe(FieldList& f) override {
        f.add("points", points);
        f.add("width", width);
        f.add("lift", lift);
        f.add("color", color);
    }
    void start() override;

    // The cross-sections' centres: the line resampled every kStep metres, ends included.
    static std::vector<glm::vec2> resample(const std::vector<glm::vec2>& line, float step);

private:
    void buildPiece(const Terrain& ground, const std::vector<glm::vec2>& centres, std::size_t from, std::size_t to, int index);
};

}  // namespace apex::content
