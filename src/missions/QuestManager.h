#pragma once
// The quest controller of a world scene: it runs a numbered quest (or free roam) and keeps
// the run's counters. This holds what the characters' deaths and experience reach: the
// counters, the mode, the pause button and the way experience goes to the player.
// The opening sequence, quest loading, the run itself and failure come with their own work.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Button;
}

namespace apex::missions {

class QuestManager : public Component {
public:
    static Handle<QuestManager> ins;

    std::vector<Handle<GameObject>> Player;  // the playable animals; quests use the first
    int C_Player = 0;                        // the active one
    int currentQuest = 0;                    // from 0
    Handle<Button> pauseBtn;
    int enemyDead = 0;
    int EatCount = 0;
    int checkPoints = 0;
    int currentScore = 0;
    bool isCompleted = false;
    bool isFreeModeActive = false;

    void describe(FieldList& fields) override;
    void awake() override;

    // Experience from kills and meals reaches the player only in free roam.
    void GainExp(int exp);
};

}  // namespace apex::missions
