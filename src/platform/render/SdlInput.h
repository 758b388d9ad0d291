#pragma once
// Turns the window's device events into the input layer's events: physical keys by their
// names ("J", "W", "Escape", "Space", "Left"), mouse motion and buttons, fingers, text
// typed, and gamepads (plugged in or out at any time). The input layer's key map and
// bindings decide what each physical key means to the game. A mouse click is never also
// a touch, and a touch never also a click.
//
// Gamepad: left stick "Horizontal"/"Vertical", right stick "Mouse X"/"Mouse Y", buttons
// as physical keys "Pad A", "Pad B", "Pad X", "Pad Y", "Pad LB", "Pad RB", "Pad LS",
// "Pad RS", "Pad Up"/"Down"/"Left"/"Right", "Pad Back", "Pad Start", and the triggers,
// past half way, "Pad LT" and "Pad RT". By default X and the right trigger attack, A
// jumps, B and the left trigger cast the skill (KeyMap and KeyBindings list the rest).

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/TouchControls.h"

union SDL_Event;
struct _SDL_GameController;

namespace apex {

class InputSystem;

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `pixelScale`: drawable pixels per window point (above 1 on high-density screens).
    void handle(const SDL_Event& e, InputSystem& input, glm::vec2 pixelScale);
    // Lets go of every held key, stick and finger: the window lost focus.
    void releaseAll(InputSystem& input);
    // Applies the game's pointer lock and visibility to the mouse.
    void syncPointer(InputSystem& input, bool focused);
    const TouchControls& touchControls() const { return touch_; }
    int gamepads() const { return static_cast<int>(pads_.size()); }

private:
    void key(InputSystem& input, const std::string& name, bool down);
    void padAxis(InputSystem& input, int axis, float value);
    int fingerId(std::int64_t touch, std::int64_t finger);

    std::map<std::int32_t, _SDL_GameController*> pads_;
    std::set<std::string> held_;
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
    std::set<int> fingersOnControls_;
    int nextFinger_ = 1;
    bool triggerR_ = false, triggerL_ = false;
    bool locked_ = false;
    bool cursorShown_ = true;
    TouchControls touch_;
};

}  // namespace apex
