#include "world/AIfriendC.h"

#include "platform/core/Fields.h"

namespace apex::world {

void AIfriendC::describe(FieldList& fields) {
    fields.add("master", master);
    fields.add("freeze", freeze);
}

}  // namespace apex::world
