#pragma once
// A marker the quest worlds place (the arrow over a goal): it keeps a counter, zeroed when
// it starts, and the quest controller beside it for whoever reads it. It does nothing itself.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "missions/QuestManager.h"

namespace apex::world {

class Arrow final : public Component {
public:
    int counter = 0;
    Handle<missions::QuestManager> Quests;
    bool temp = false;

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::world
