#pragma once
// Small pieces the quest controller's stages share: showing and hiding the screen's
// objects, writing its texts and switching its buttons, each a no-op for a piece the
// layout does not have.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace apex::missions::screen {

inline void show(const Handle<GameObject>& o, const bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

inline bool shown(const Handle<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

inline void write(const Handle<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
}

inline void interactable(const Handle<Button>& button, const bool on) {
    if (Button* b = button.get()) b->interactable = on;
}

}  // namespace apex::missions::screen
