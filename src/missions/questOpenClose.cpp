/*
 * Turns the "OpenClose" message into a flip of isOpen and a slide animation at once, and leaves
 * the tab's picture to a routine that finishes after the slide.
 */
#include "missions/questOpenClose.h"

#include "platform/anim/Animator.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace apex::missions {

void questOpenClose::describe(FieldList& fields) {
    fields.add("isOpen", isOpen);
    fields.addRecords("questTray", questTray, [](FieldList& f, Sprite& s) {
        f.add("sprite", s.name);
        f.addEnum("spriteShape", s.shape, {"Solid", "Rounded", "Circle", "Gradient", "Picture"});
        f.add("cornerRadius", s.cornerRadius);
    });
    fields.add("openCloseBtn", openCloseBtn);
}

void questOpenClose::awake() { onMessage("OpenClose", [this] { OpenClose(); }); }

void questOpenClose::start() { anim = gameObject().getComponent<Animator>(); }

void questOpenClose::OpenClose() {
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    Animator* animator = anim.get();
    // The number passed on is the state being entered: closing an open tray asks for picture 1,
    // opening a closed one for picture 0.
    if (wasOpen) {
        if (animator) animator->play("QuestSlide");
        startRoutine(wait(1));
    } else {
        if (animator) animator->play("QuestSlideR");
        startRoutine(wait(0));
    }
}

// Two quick presses leave two of these running; the one that ends last sets the picture.
Routine questOpenClose::wait(const int x) {
    // The apex:: prefix is needed, since a plain wait here would name this member function.
    co_await apex::wait(kSlideSeconds);
    // A list with too few pictures leaves the tab as it is.
    if (x < 0 || x >= static_cast<int>(questTray.size())) co_return;
    if (Button* button = openCloseBtn.get())
        if (Image* image = button->gameObject().getComponent<Image>()) image->sprite = questTray[static_cast<std::size_t>(x)];
}

}  // namespace apex::missions
