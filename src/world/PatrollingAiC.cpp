#include "world/PatrollingAiC.h"

#include "platform/core/Fields.h"

namespace apex::world {

void PatrollingAiC::describe(FieldList& fields) {
    fields.add("idleDuration", idleDuration);
    fields.add("moveDuration", moveDuration);
    fields.add("Run", Run);
}

}  // namespace apex::world
