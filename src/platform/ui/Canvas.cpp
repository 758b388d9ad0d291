/*
 * Works out how large a UI tree is drawn and which canvas heads it. Enabling and disabling tell
 * the UiSystem which canvases are live, while scale and rectangle are computed on each call from
 * the screen or, for a world canvas, from worldRect.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiSystem.h"

namespace apex {
namespace {

std::uint64_t gNextSerial = 1;

float scaleFor(const glm::vec2 reference, const float match) {
    const float w = static_cast<float>(Screen::width()) / std::max(1.0f, reference.x);
    const float h = static_cast<float>(Screen::height()) / std::max(1.0f, reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite stretches cancel: 2560x360 against 1280x720 gives 2 and
    // 0.5, so at match 0.5 the scale is 1, where a plain average would give 1.25.
    return std::exp2(std::lerp(std::log2(w), std::log2(h), m));
}

}  // namespace

void Canvas::awake() { Engine::current().system<UiSystem>(); }
void Canvas::onEnable() { Engine::current().system<UiSystem>().canvasLive(*this, true); }
void Canvas::onDisable() { Engine::current().system<UiSystem>().canvasLive(*this, false); }

// The copy constructor delegates here too, so a copied Serial takes a new number instead of
// sharing one.
Canvas::Serial::Serial() : value(gNextSerial++) {}

float Canvas::scaleFactor() const {
    if (worldSpace) return worldRect.width / std::max(1.0f, referenceResolution.x);
    return scaleFor(referenceResolution, matchWidthOrHeight);
}

float Canvas::defaultScaleFactor() { return scaleFor({1280.0f, 720.0f}, 0.5f); }

Rect Canvas::screenRect() const {
    if (worldSpace) return worldRect;
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Canvas::isRoot() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Overwrites root while climbing, so the outermost canvas wins.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

}  // namespace apex
