#pragma once
// The predator's own actions beyond fighting (eating, rage, the clan, swimming, quest
// objects). For now it carries the floating-text template that the status shows
// experience and level-ups with; the actions come with their own work.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::player {

class GamePlay : public Component {
public:
    static Handle<GamePlay> ins;  // the last one started

    Handle<GameObject> PopUpsPrefab;

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::player
