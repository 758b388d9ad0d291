#pragma once
// A group that joins the player's animal wherever it is when the group shows: the clan the
// predator calls comes out round it, not where the group was laid out in the world. Each
// time the group is shown it is set at the player's feet, turned the way the player faces,
// `offset` away in the player's own frame; its members keep their places in the group.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace apex::content {

class ComesToPlayer final : public Component {
public:
    glm::vec3 offset{0.0f};

    void describe(FieldList& fields) override;
    void onEnable() override;
};

}  // namespace apex::content
