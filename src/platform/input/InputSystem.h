#pragma once
// The input layer's state for the running engine. Devices and scripts push events at any
// time; they wait in a queue and are applied when the next frame begins, so every reader
// in a frame sees the same keys, and a press is "down" in exactly one frame.
//
// A key counts as held in every frame any part of which it spent down: the frame it went
// down, the frames between, and the frame it came up. So a quick tap that goes down and
// up between two frames reads held, down and up in that one frame, and the device's
// back button (Escape) always shows "held and released" in the frame it is let go.
//
// The player's own keys and buttons arrive as physical keys and reach the game's keys
// through the key map (KeyMap: J and the locked mouse attack as "A", the letter A steers).
// A game key held from several places at once (J and a gamepad's X) comes up only when
// the last of them lets go.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/input/Touch.h"

namespace apex {

class InputSystem final : public EngineSystem {
public:
    // Mouse axes: one pixel of motion reads this much of "Mouse X" / "Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;

    InputSystem();

    void push(InputEvent event);
    void setBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* backend() const { return backend_.get(); }
    KeyBindings& bindings() { return bindings_; }
    KeyMap& keyMap() { return keyMap_; }

    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // A named button is held when any of its keys is (KeyBindings says which keys a name
    // means); an unbound name is read as a game key.
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // Key axes and fed values add up and are clamped to -1..1; "Mouse X" and "Mouse Y"
    // add this frame's pointer motion (rightwards and upwards positive), unclamped.
    float axis(std::string_view name) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    // False until a mouse has reported itself: a phone has no pointer to hover with.
    bool mousePresent() const { return mousePresent_; }
    // What was typed since the last frame, for the focused text field.
    const std::string& typedText() const { return typed_; }

    bool pointerLocked = false;
    bool pointerVisible = true;
    bool lastInputWasTouch() const { return lastWasTouch_; }
    // The on-screen touch controls show only while some shown screen hosts them (the game
    // screen's controls); each host holds them while it is shown.
    void holdTouchControls(bool hold) { touchHosts_ += hold ? 1 : (touchHosts_ > 0 ? -1 : 0); }
    bool touchControlsShown() const { return touchHosts_ > 0; }

    void beginFrame() override;

private:
    struct KeyState {
        bool held = false;       // now, after this frame's events
        bool heldInFrame = false;
        bool down = false;
        bool up = false;
    };
    struct GameKey {
        KeyState state;
        std::vector<std::string> holders;  // physical keys holding it; "" for a direct press
    };
    struct PhysicalKey {
        KeyState state;
        std::vector<std::string> pressed;  // the game keys it went down as
    };
    struct TouchSlot {
        Touch touch;
        bool endNextFrame = false;  // began and ended between the same two frames
        TouchPhase endPhase = TouchPhase::Ended;
    };

    int touchHosts_ = 0;

    void apply(const InputEvent& e);
    void pressPhysical(const std::string& id);
    void releasePhysical(const std::string& id);
    void hold(const std::string& gameKey, const std::string& holder);
    void letGo(const std::string& gameKey, const std::string& holder);
    const KeyState* find(std::string_view name) const;
    // The key a binding's name means: the physical key when the map claims the name.
    const KeyState* findBound(std::string_view name) const;
    bool boundHeld(std::string_view name) const;
    TouchSlot* liveTouch(int finger);
    void syncTouchView();

    std::vector<InputEvent> queue_;
    std::unordered_map<std::string, GameKey> keys_;
    std::unordered_map<std::string, PhysicalKey> physical_;
    std::unordered_map<std::string, float> axes_;
    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    std::string typed_;
    bool lastWasTouch_ = false;
    bool mousePresent_ = false;
    std::unique_ptr<InputBackend> backend_;
    KeyBindings bindings_;
    KeyMap keyMap_;
};

}  // namespace apex
