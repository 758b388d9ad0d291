#pragma once
// Keeps chosen legacy clips (a bite, a roar) to the upper body: each clip of the list, up to
// the first empty entry, moves only `upperBody` and the bones below it, so it plays over the
// walk clips instead of stopping the legs.

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::combat {

class UpperBodyAnimationMixC final : public Component {
public:
    Handle<GameObject> mainModel;  // the status's model when empty
    Handle<GameObject> upperBody;  // the bone the clips start from
    std::vector<AnimationClip> animationFile = std::vector<AnimationClip>(1);

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::combat
