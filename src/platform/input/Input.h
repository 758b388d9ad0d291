#pragma once
// What game code reads: Input::getKeyDown("M"), Input::getAxis("Horizontal")...
// Every call reads the running engine's InputSystem.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace apex {

struct Input {
    static InputSystem& system() { return Engine::current().system<InputSystem>(); }

    static bool getKey(const std::string_view key) { return system().key(key); }
    static bool getKeyDown(const std::string_view key) { return system().keyDown(key); }
    static bool getKeyUp(const std::string_view key) { return system().keyUp(key); }
    static bool getButton(const std::string_view button) { return system().button(button); }
    static bool getButtonDown(const std::string_view button) { return system().buttonDown(button); }
    static bool getButtonUp(const std::string_view button) { return system().buttonUp(button); }
    static float getAxis(const std::string_view axis) { return system().axis(axis); }

    static int touchCount() { return system().touchCount(); }
    static const Touch& getTouch(const int index) { return system().touch(index); }

    // Screen pixels, origin top left, y down. Mouse buttons: 0 left, 1 right, 2 middle.
    static glm::vec2 mousePosition() { return system().mousePosition(); }
    static bool getMouseButton(const int button) { return system().key(mouseKey(button)); }
    static bool getMouseButtonDown(const int button) { return system().keyDown(mouseKey(button)); }
    static bool getMouseButtonUp(const int button) { return system().keyUp(mouseKey(button)); }

    // The pointer lock keeps the pointer inside the window for camera control; the
    // window build applies it.
    static void setPointerLocked(const bool locked) { system().pointerLocked = locked; }
    static bool pointerLocked() { return system().pointerLocked; }
    static void setPointerVisible(const bool visible) { system().pointerVisible = visible; }
    static bool pointerVisible() { return system().pointerVisible; }
    static bool lastInputWasTouch() { return system().lastInputWasTouch(); }

    // Mouse buttons are also keys, "Mouse0" to "Mouse2", so bindings can name them.
    static std::string_view mouseKey(const int button) {
        static constexpr std::string_view names[] = {"mouse0", "mouse1", "mouse2", "mouse3", "mouse4"};
        return button >= 0 && button < 5 ? names[button] : std::string_view("mouse?");
    }
};

}  // namespace apex
