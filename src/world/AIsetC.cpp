#include "world/AIsetC.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace apex::world {

void AIsetC::describe(FieldList& fields) {
    fields.add("HealthCanvas", HealthCanvas);
    fields.add("followTarget", followTarget);
}

void AIsetC::start() {
    if (!HealthCanvas) HealthCanvas = gameObject().getComponentInChildren<Canvas>(true);
}

}  // namespace apex::world
