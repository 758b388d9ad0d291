#pragma once
// A few lines to lay out a test screen: a canvas, panels and buttons at reference positions.

#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace apex::test {

inline GameObject& makeCanvas(Engine& engine, const std::string& name = "Canvas", const int sortOrder = 0) {
    GameObject& o = engine.createObject(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    o.addComponent<RectTransform>();
    return o;
}

// An element whose top-left corner sits at `position` from its parent's top-left.
inline GameObject& makeElement(GameObject& parent, const std::string& name, const glm::vec2 position,
                               const glm::vec2 size) {
    GameObject& o = Engine::current().createObject(name);
    o.setParent(&parent, false);
    o.addComponent<RectTransform>().place({0, 0}, position, size);
    return o;
}

inline Button& makeButton(GameObject& parent, const std::string& name, const glm::vec2 position,
                          const glm::vec2 size, int* clicks = nullptr) {
    GameObject& o = makeElement(parent, name, position, size);
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
    return b;
}

}  // namespace apex::test
