#include "world/AIsetC.h"

#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"

namespace apex::world {

void AIsetC::describe(FieldList& fields) { fields.add("HealthCanvas", HealthCanvas); }

}  // namespace apex::world
