#pragma once
// The minimap: a top-down camera that stays over the transform it follows, north up.
// Markers (MinimapMarker) live on their own layer, which only the minimap camera draws.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

// The layer of minimap markers: the main view leaves it out.
inline constexpr int kMinimapLayer = 10;

class MinimapCamera final : public Component {
public:
    Handle<GameObject> target;  // the followed transform (the active animal)
    float height = 60.0f;        // above the target

    void describe(FieldList& fields) override;
    void lateUpdate() override;
    // Points the minimap at a new animal (the quest controller does this on loading).
    void follow(GameObject* object) { target = object; }
};

}  // namespace apex
