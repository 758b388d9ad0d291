#pragma once
// A place that raises a game-wide event: the first time the player walks into it, it adds
// `amount` to the event counter `eventId`, which the scene's conditions (GlobalConditionC)
// wait on. It raises it once for each load of the scene.

#include "platform/core/Component.h"

namespace apex::world {

class EventVolumeC final : public Component {
public:
    int eventId = 1;
    int amount = 1;
    bool raised = false;

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;

    void Raise();
};

}  // namespace apex::world
