#pragma once
// The ally AI of the clan and the cub: it follows its master (the player) and fights the
// nearest enemy. For now it holds what the quest controller switches when it hides or
// shows the allies; following and fighting come with the AI work.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

class AIfriendC : public Component {
public:
    Handle<GameObject> master;  // the player it follows
    bool freeze = false;        // true holds it where it stands

    void describe(FieldList& fields) override;
};

}  // namespace apex::world
