#include "platform/render/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace apex {

TouchControls::TouchControls() {
    // The right thumb's fan: attack biggest and nearest the corner.
    buttons_ = {
        {"A", "ATK", {1150.0f, 590.0f}, 70.0f},
        {"Jump", "JUMP", {1015.0f, 640.0f}, 48.0f},
        {"Fire2", "SKILL", {1030.0f, 505.0f}, 48.0f},
        {"1", "1", {1120.0f, 440.0f}, 36.0f},
        {"2", "2", {1205.0f, 420.0f}, 36.0f},
        {"3", "3", {1235.0f, 500.0f}, 36.0f},
        {"R", "RUN", {900.0f, 650.0f}, 36.0f},
    };
}

float TouchControls::scale() const {
    // Circles stay round: scale by the smaller of the two screen ratios.
    return std::min(static_cast<float>(Screen::width()) / Screen::kReferenceWidth,
                    static_cast<float>(Screen::height()) / Screen::kReferenceHeight);
}

glm::vec2 TouchControls::stickCentre() const {
    // Anchored to the bottom-left corner.
    const float s = scale();
    return {stickCentre_.x * s, static_cast<float>(Screen::height()) - (Screen::kReferenceHeight - stickCentre_.y) * s};
}

float TouchControls::stickRadius() const { return stickRadius_ * scale(); }

glm::vec2 TouchControls::knobOffset() const { return stick_ * stickRadius(); }

glm::vec2 TouchControls::buttonCentre(const Button& b) const {
    // Anchored to the bottom-right corner.
    const float s = scale();
    return {static_cast<float>(Screen::width()) - (Screen::kReferenceWidth - b.centre.x) * s,
            static_cast<float>(Screen::height()) - (Screen::kReferenceHeight - b.centre.y) * s};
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
