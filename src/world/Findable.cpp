/*
 * Looks up the quest controller once, at start, and keeps a handle to it for others to read.
 */
#include "world/Findable.h"

#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace apex::world {

void Findable::describe(FieldList& fields) {
    fields.add("Quest", Quest);
    fields.add("Temp", Temp);
}

void Findable::start() { Quest = findFirst<missions::QuestManager>(); }

}  // namespace apex::world
