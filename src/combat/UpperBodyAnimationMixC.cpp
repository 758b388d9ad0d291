/*
 * Limits the listed clips to the upper-body bone and what hangs below it, so the rest of the body
 * is free for other clips. This happens once, in start, and needs both a model with clip animation
 * and a bone.
 */
#include "combat/UpperBodyAnimationMixC.h"

#include "combat/StatusC.h"
#include "platform/anim/Animation.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace apex::combat {

void UpperBodyAnimationMixC::describe(FieldList& fields) {
    fields.add("mainModel", mainModel);
    fields.add("upperBody", upperBody);
    fields.addRecords("animationFile", animationFile, describeAnimationClip);
}

void UpperBodyAnimationMixC::start() {
    if (!mainModel)
        if (const StatusC* status = gameObject().getComponent<StatusC>()) mainModel = status->mainModel;
    const GameObject* model = mainModel.get();
    Animation* animation = model ? model->getComponent<Animation>() : nullptr;
    const GameObject* bone = upperBody.get();
    if (!animation || !bone) {
        logDebug("UpperBodyAnimationMixC on " + gameObject().path() + " has " +
                 (animation ? "no upper-body bone" : "no model with clip animation") +
                 "; its clips move the whole body.");
        return;
    }
    for (const AnimationClip& clip : animationFile) {
        // The first empty entry ends the list; clips after it are not mixed.
        if (clip.empty()) break;
        AnimationState* state = animation->state(clip.name);
        // A clip the animation does not know yet is added first, which supplies the state to
        // restrict.
        if (!state) state = &animation->addClip(clip);
        state->addMixingTransform(bone->transform());
    }
}

}  // namespace apex::combat
