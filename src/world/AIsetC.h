#pragma once
// The enemy AI every hostile or huntable animal carries. For now it holds what a death
// switches off with it: the floating health display. Chasing and attacking come with
// the AI work.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Canvas;
}

namespace apex::world {

class AIsetC : public Component {
public:
    // The floating health bar, shown while the animal is engaged; when not set, the first
    // canvas among the animal's children.
    Handle<Canvas> HealthCanvas;
    // What it chases; cleared when the player hides from enemies.
    Handle<GameObject> followTarget;

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::world
