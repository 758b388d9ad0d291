#pragma once
// What a device (or a script) reports between two frames. Events wait in the input
// system's queue and are applied, in order, when the next frame begins.

#include <string>

#include <glm/glm.hpp>

namespace apex {

struct InputEvent {
    enum class Kind {
        KeyDown,      // name: the game's key ("Escape", "A", "Space", "Mouse0"...)
        KeyUp,
        PhysicalKeyDown,  // name: a key or gamepad button of the player's ("J", "W", "Pad X"),
        PhysicalKeyUp,    // which the key map turns into the game's keys
        Axis,         // name, value: a stick or an on-screen joystick; stays until changed
        MouseMove,    // position (screen pixels) and delta
        MouseButtonDown,  // id: 0 left, 1 right, 2 middle; physical keys "Mouse0"...
        MouseButtonUp,
        TouchBegan,   // id: the finger, position
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        Text,         // name: typed characters (UTF-8), for the focused text field
    };

    Kind kind = Kind::KeyDown;
    std::string name;
    float value = 0.0f;
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};

    static InputEvent keyDown(std::string key) { return {Kind::KeyDown, std::move(key)}; }
    static InputEvent keyUp(std::string key) { return {Kind::KeyUp, std::move(key)}; }
    static InputEvent physicalKey(std::string key, const bool down) {
        return {down ? Kind::PhysicalKeyDown : Kind::PhysicalKeyUp, std::move(key)};
    }
    static InputEvent axis(std::string name, const float value) { return {Kind::Axis, std::move(name), value}; }
    static InputEvent mouseMove(const glm::vec2 position, const glm::vec2 delta) {
        return {Kind::MouseMove, {}, 0.0f, 0, position, delta};
    }
    static InputEvent mouseButton(const int button, const bool down) {
        return {down ? Kind::MouseButtonDown : Kind::MouseButtonUp, {}, 0.0f, button};
    }
    static InputEvent touch(const Kind kind, const int finger, const glm::vec2 position) {
        return {kind, {}, 0.0f, finger, position};
    }
    static InputEvent text(std::string typed) { return {Kind::Text, std::move(typed)}; }
};

}  // namespace apex
