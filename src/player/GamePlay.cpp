#include "player/GamePlay.h"

#include "platform/core/Fields.h"

namespace apex::player {

Handle<GamePlay> GamePlay::ins;

void GamePlay::describe(FieldList& fields) { fields.add("PopUpsPrefab", PopUpsPrefab); }

void GamePlay::start() { ins = this; }

}  // namespace apex::player
