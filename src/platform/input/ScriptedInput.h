#pragma once
// The input of headless runs and tests: a script (or a test) says what the player does,
// and it reaches the game through the same queue as a real device.
//
//   key down|up|press NAME   press goes down and up before the next frame: one press
//   hold NAME SECONDS        down now, up once that much game time has passed
//   axis NAME VALUE          stays until changed
//   tap X Y                  a finger down and up at a point of the 1280x720 reference
//                            screen (origin top left), scaled to the actual screen

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"

namespace apex {

class InputSystem;

class ScriptedInput final : public InputBackend {
public:
    // The scripted backend of the running engine's input, installed on first use
    // (it replaces any other backend).
    static ScriptedInput& current();

    // action: "down", "up" or "press". Returns false (and says why) for another action.
    bool key(std::string_view action, std::string_view name, std::string* error = nullptr);
    void hold(std::string_view name, double seconds);
    void axis(std::string_view name, float value);
    // False, with a reason, when the point is off the reference screen.
    bool tap(float x, float y, std::string* error = nullptr);
    void type(std::string_view text);
    void mouseMove(glm::vec2 screenPosition);
    void mouseButton(int button, bool down);

    int heldKeys() const { return static_cast<int>(holds_.size()); }

    void pump(InputSystem& input) override;

private:
    struct Hold {
        std::string key;
        double remaining = 0.0;
        bool applied = false;  // its down event has reached a frame
    };

    std::vector<Hold> holds_;
    std::vector<InputEvent> pending_;
    glm::vec2 mouse_{0.0f};
    int nextFinger_ = 100;
};

}  // namespace apex
