#pragma once
// A flag on the minimap: a flat coloured diamond high over the marked object, on the minimap
// layer, so only the minimap camera sees it. It goes on a child object of its own under
// the marked one (that child joins the minimap layer); hiding the child takes the flag
// off the map.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace apex {

class MinimapMarker final : public Component {
public:
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float size = 2.5f;     // world units across
    float lift = 20.0f;    // above its object, over trees and hills

    void describe(FieldList& fields) override;
    void awake() override;
};

}  // namespace apex
