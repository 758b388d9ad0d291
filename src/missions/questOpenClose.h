#pragma once
// The quest tray's tab: a press slides the tray out of the way ("QuestSlide") or back in
// ("QuestSlideR") through the tray's own animator, and once the slide has played the tab
// takes the picture of the new state. The tray starts open.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace apex {
class Animator;
class Button;
}  // namespace apex

namespace apex::missions {

class questOpenClose final : public Component {
public:
    static constexpr float kSlideSeconds = 1.5f;

    Handle<Animator> anim;
    bool isOpen = true;
    // The tab's pictures: 0 once the tray is open, 1 once it is closed.
    std::vector<Sprite> questTray = std::vector<Sprite>(2);
    Handle<Button> openCloseBtn;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;

    void OpenClose();
    Routine wait(int x);
};

}  // namespace apex::missions
