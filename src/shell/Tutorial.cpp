#include "shell/Tutorial.h"

#include "platform/core/Fields.h"
#include "platform/ui/Text.h"

namespace apex::shell {

void Tutorial::describe(FieldList& fields) {
    fields.addRecords("ins", ins, [](FieldList& f, BtnsInfo& step) {
        f.add("Obj", step.Obj);
        f.add("animatedHand", step.animatedHand);
        f.add("info", step.info);
    });
    fields.add("InfoPnl", InfoPnl);
    fields.add("Discription", Discription);
    fields.add("Nextbtn", Nextbtn);
}

// The steps themselves come with the tutorial's own work.
void Tutorial::start() {}

}  // namespace apex::shell
