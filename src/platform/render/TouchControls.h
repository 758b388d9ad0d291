#pragma once
// The on-screen joystick and action buttons of a touch screen. Fingers that land on them
// move the "Horizontal"/"Vertical" axes and press the game's action keys, the same ones
// the keyboard's keys reach through the key map, so game code cannot tell a thumb from a
// key. They are shown while the player's last input was a touch.
//
// They share the screen with the game canvas's own buttons (skills, rage, clan, eat, the
// special attack bottom right; the quest tray and status top left), so they keep to the
// places those leave free: the attack lies under the canvas's bite button, which draws
// its face; jump, run and the skill keys line the bottom edge between the stick and the
// eat button; aim, minimap and the clan's meal sit in a row above them, right of the stick.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace apex {

class InputSystem;

class TouchControls {
public:
    struct Button {
        std::string key;    // the key it presses ("A", "Jump", "Fire2", "1"...)
        std::string label;  // what it shows; empty: a bare ring over a face drawn by the game screen
        glm::vec2 centre;   // reference pixels (1280x720, top left)
        float radius;
        bool fromLeft = false;  // kept at its distance from the left edge rather than the right
        int finger = -1;        // the finger holding it, or -1
    };

    TouchControls();

    // A finger event in screen pixels. Returns true when the controls took the finger.
    bool fingerDown(int finger, glm::vec2 screen, InputSystem& input);
    void fingerMove(int finger, glm::vec2 screen, InputSystem& input);
    void fingerUp(int finger, InputSystem& input);
    // Lets go of everything (focus lost, controls hidden).
    void releaseAll(InputSystem& input);

    // For drawing, in screen pixels.
    glm::vec2 stickCentre() const;
    float stickRadius() const;
    glm::vec2 knobOffset() const;  // from the centre, in screen pixels
    bool stickHeld() const { return stickFinger_ >= 0; }
    const std::vector<Button>& buttons() const { return buttons_; }
    glm::vec2 buttonCentre(const Button& b) const;
    float buttonRadius(const Button& b) const;

private:
    float scale() const;
    void pushStick(InputSystem& input);

    std::vector<Button> buttons_;
    glm::vec2 stickCentre_{170.0f, 560.0f};
    float stickRadius_ = 100.0f;
    int stickFinger_ = -1;
    glm::vec2 stick_{0.0f};  // -1..1 each, y down
};

}  // namespace apex
