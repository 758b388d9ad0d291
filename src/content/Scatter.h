#pragma once
// Scatters copies of a prefab (trees, rocks, grass) over a rectangle of the ground when it
// wakes, keeping out of its exclusion zones and off ground lower than minHeight (lakes).
// The spots come from the rule's own random stream, seeded by `seed`: the same rule always
// scatters the same way, and neither it nor any edit to it moves a gameplay roll.
// Declare it after the terrain it stands on.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/core.h"

namespace apex::content {

struct Exclusion {
    glm::vec2 centre{0.0f};
    float radius = 10.0f;
};

class Scatter final : public Component {
public:
    static constexpr int kMostProps = 100000;
    std::string prefab;
    int count = 0;
    glm::vec2 centre{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    std::vector<Exclusion> exclusions;
    glm::vec2 scale{1.0f, 1.0f};  // smallest and largest
    float minHeight = -1e9f;
    int seed = 1;

    void describe(FieldList& f) override;
    void awake() override;
    int placed() const { return placed_; }

private:
    int placed_ = 0;
};

}  // namespace apex::content
