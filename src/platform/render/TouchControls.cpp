#include "platform/render/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"

namespace apex {

TouchControls::TouchControls() {
    buttons_ = {
        {"A", "", {1165.0f, 609.0f}, 72.0f},
        {"Jump", "JUMP", {756.0f, 648.0f}, 44.0f},
        {"R", "RUN", {668.0f, 656.0f}, 32.0f},
        {"Fire2", "SKILL", {592.0f, 656.0f}, 32.0f},
        {"3", "3", {522.0f, 662.0f}, 25.0f},
        {"2", "2", {462.0f, 662.0f}, 25.0f},
        {"1", "1", {402.0f, 662.0f}, 25.0f},
        {"P", "AIM", {384.0f, 534.0f}, 28.0f, true},
        {"M", "MAP", {452.0f, 534.0f}, 28.0f, true},
        {"E", "EAT", {520.0f, 534.0f}, 28.0f, true},
    };
}

float TouchControls::scale() const {
    // The scale of the game screen's canvases, so the controls keep their places beside its
    // buttons on any screen; circles stay round.
    return Canvas::defaultScaleFactor();
}

glm::vec2 TouchControls::stickCentre() const {
    // Anchored to the bottom-left corner.
    const float s = scale();
    return {stickCentre_.x * s, static_cast<float>(Screen::height()) - (Screen::kReferenceHeight - stickCentre_.y) * s};
}

float TouchControls::stickRadius() const { return stickRadius_ * scale(); }

glm::vec2 TouchControls::knobOffset() const { return stick_ * stickRadius(); }

glm::vec2 TouchControls::buttonCentre(const Button& b) const {
    // Anchored to the bottom-right corner, or to the bottom-left one.
    const float s = scale();
    const float y = static_cast<float>(Screen::height()) - (Screen::kReferenceHeight - b.centre.y) * s;
    if (b.fromLeft) return {b.centre.x * s, y};
    return {static_cast<float>(Screen::width()) - (Screen::kReferenceWidth - b.centre.x) * s, y};
}

float TouchControls::buttonRadius(const Button& b) const { return b.radius * scale(); }

void TouchControls::pushStick(InputSystem& input) {
    input.push(InputEvent::axis("Horizontal", stick_.x));
    input.push(InputEvent::axis("Vertical", -stick_.y));  // up the screen is forward
}

bool TouchControls::fingerDown(const int finger, const glm::vec2 screen, InputSystem& input) {
    for (Button& b : buttons_) {
        if (b.finger >= 0 || glm::length(screen - buttonCentre(b)) > buttonRadius(b) * 1.15f) continue;
        b.finger = finger;
        input.push(InputEvent::keyDown(b.key));
        return true;
    }
    // A thumb anywhere near the stick grabs it (thumbs land loosely).
    if (stickFinger_ < 0 && glm::length(screen - stickCentre()) <= stickRadius() * 1.5f) {
        stickFinger_ = finger;
        fingerMove(finger, screen, input);
        return true;
    }
    return false;
}

void TouchControls::fingerMove(const int finger, const glm::vec2 screen, InputSystem& input) {
    if (finger != stickFinger_) return;
    glm::vec2 d = (screen - stickCentre()) / std::max(stickRadius(), 1.0f);
    const float len = glm::length(d);
    if (len > 1.0f) d /= len;
    // A small dead zone so a resting thumb does not creep.
    stick_ = len < 0.12f ? glm::vec2(0.0f) : d;
    pushStick(input);
}

void TouchControls::fingerUp(const int finger, InputSystem& input) {
    if (finger == stickFinger_) {
        stickFinger_ = -1;
        stick_ = glm::vec2(0.0f);
        pushStick(input);
    }
    for (Button& b : buttons_)
        if (b.finger == finger) {
            b.finger = -1;
            input.push(InputEvent::keyUp(b.key));
        }
}

void TouchControls::releaseAll(InputSystem& input) {
    if (stickFinger_ >= 0) fingerUp(stickFinger_, input);
    for (Button& b : buttons_)
        if (b.finger >= 0) fingerUp(b.finger, input);
}

}  // namespace apex
