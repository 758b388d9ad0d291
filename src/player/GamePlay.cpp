#include "player/GamePlay.h"

#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace apex::player {

Handle<GamePlay> GamePlay::ins;

void GamePlay::describe(FieldList& fields) {
    fields.add("questManager", questManager);
    fields.add("mainModel", mainModel);
    fields.add("PlayerBody", PlayerBody);
    fields.add("EatBtn", EatBtn);
    fields.add("Eatable", Eatable);
    fields.add("C_Effect", C_Effect);
    fields.add("watchVideoPnl", watchVideoPnl);
    fields.add("PopUpsPrefab", PopUpsPrefab);
    fields.add("FoodInMouth", FoodInMouth);
    fields.add("Anim", Anim);
    fields.add("ChangeAnim", ChangeAnim);
    fields.add("RageMode", RageMode);
    fields.add("clan", clan);
    fields.add("rageImg", rageImg);
    fields.add("rageLeft", rageLeft);
    fields.add("rageCount", rageCount);
}

void GamePlay::start() { ins = this; }

}  // namespace apex::player
