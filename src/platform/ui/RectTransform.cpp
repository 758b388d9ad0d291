/*
 * Works out a pixel rectangle from anchors, pivot and offsets by asking the parent for its
 * rectangle first, one call per level, until a root canvas or the bare screen answers. Nothing is
 * cached, so a change anywhere up the chain counts on the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"

namespace apex {

Rect RectTransform::screenRect() const {
    const GameObject& self = gameObject();
    if (const Canvas* c = self.getComponent<Canvas>(); c && c->isRoot()) return c->screenRect();

    const Canvas* root = Canvas::rootOf(self);
    const float scale = root ? root->scaleFactor() : Canvas::defaultScaleFactor();
    Rect parent;
    // Only the direct parent is asked. If it has no RectTransform, the element is laid out in the
    // whole root canvas, even when an object further up has one.
    const RectTransform* up = self.parent() ? self.parent()->getComponent<RectTransform>() : nullptr;
    if (up) parent = up->screenRect();
    else if (root) parent = root->screenRect();
    else parent = {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};

    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 size{parent.width, parent.height};
    const glm::vec2 boxMin = origin + size * anchorMin;
    const glm::vec2 boxMax = origin + size * anchorMax;
    // Parent sizes are already pixels, so only sizeDelta and anchoredPosition are scaled. Take a
    // parent 800 wide at x 0, stretchToParent(10) and scale 2: sizeDelta is -20, the extent 800 -
    // 40 = 760, the pivot lies at 400 and the left edge at 400 - 380 = 20.
    const glm::vec2 extent = (boxMax - boxMin) + sizeDelta * scale;
    const glm::vec2 pivotAt = glm::mix(boxMin, boxMax, pivot) + anchoredPosition * scale;
    const glm::vec2 topLeft = pivotAt - extent * pivot;
    return {topLeft.x, topLeft.y, extent.x, extent.y};
}

bool RectTransform::shown() const { return gameObject().activeInHierarchy() && enabled(); }

Canvas* RectTransform::canvas() const { return Canvas::rootOf(gameObject()); }

void RectTransform::stretchToParent(const float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

void RectTransform::place(const glm::vec2 anchor, const glm::vec2 position, const glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace apex
