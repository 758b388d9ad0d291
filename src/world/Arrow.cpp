/*
 * Zeroes its counter and reads QuestManager::ins once, at start, so a manager set later is not
 * picked up.
 */
#include "world/Arrow.h"

#include "platform/core/Fields.h"

namespace apex::world {

void Arrow::describe(FieldList& fields) {
    fields.add("counter", counter);
    fields.add("Quests", Quests);
    fields.add("temp", temp);
}

void Arrow::start() {
    counter = 0;
    Quests = missions::QuestManager::ins;
}

}  // namespace apex::world
