#pragma once
// A cut-away camera that flies along a path of points while its object is shown (the
// quests' cut scenes, the close-ups of eating and rage): it starts over at the first
// point each time it is shown, moves at an even speed over `duration` seconds, and
// looks at `lookAt` (or along the path when none is set).

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

class CameraPath final : public Component {
public:
    std::vector<glm::vec3> points;
    Handle<GameObject> lookAt;
    float duration = 5.0f;
    bool loop = false;

    void describe(FieldList& fields) override;
    void onEnable() override;
    void update() override;

    // The point a fraction 0..1 of the way along the path, by length.
    static glm::vec3 pointAlong(const std::vector<glm::vec3>& points, float fraction);
    float progress() const { return duration > 0.0f ? elapsed_ / duration : 1.0f; }

private:
    void place();
    float elapsed_ = 0.0f;
};

}  // namespace apex
