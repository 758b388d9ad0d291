#pragma once
// Animation, as other folders include it.

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace apex {
// Makes the folder's components known to scene files by their type names.
void registerAnimTypes();
}  // namespace apex
