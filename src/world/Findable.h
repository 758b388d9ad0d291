#pragma once
// Marks something the quests may look for; it only finds the scene's quest controller.

#include "platform/core/Component.h"

namespace apex::missions {
class QuestManager;
}

namespace apex::world {

class Findable final : public Component {
public:
    Handle<missions::QuestManager> Quest;
    bool Temp = false;

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::world
