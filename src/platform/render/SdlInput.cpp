/*
 * Translates SDL events into the engine's input events. Keys, pad buttons and triggers pass
 * through key(), whose held_ set lets only real changes out, while sticks become axis values and
 * fingers get small numbers of their own. A touch is always pushed as a raw event and also steers
 * the on-screen controls if it began on one. releaseAll drops whatever is held, and syncPointer
 * carries the wanted pointer state over to SDL.
 */
#include "platform/render/SdlInput.h"

#include <cmath>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/SdlPart.h"

namespace apex {
namespace {

// A resting stick reads a little off centre.
constexpr float kDeadZone = 0.2f;

// The gamepad's buttons as physical keys; the key map and the bindings give them their
// meaning in the game.
const char* padButtonKey(const int button) {
    // Buttons not listed give null, and handle() skips them.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Pad A";
        case SDL_CONTROLLER_BUTTON_B: return "Pad B";
        case SDL_CONTROLLER_BUTTON_X: return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad LS";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad RS";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
        case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
        case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
        default: return nullptr;
    }
}

// Maps the raw reading to about -1 to 1: a stick pushed to 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, with
// the sign kept.
float stick(const Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (std::abs(v) < kDeadZone) return 0.0f;
    // Rescale past the dead zone so a small push still starts at zero.
    return std::copysign((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), v);
}

}  // namespace

// A failure here is only logged, since the other devices do not depend on this subsystem.
SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logDebug(std::string("Gamepads are not available (") + SDL_GetError() + "); keyboard, mouse and touch still work.");
}

SdlInput::~SdlInput() {
    // Pads are closed while their subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    stopSdlPart(SDL_INIT_GAMECONTROLLER);
}

// Pushes an event only when the key's state changes: a second press without a release, or a
// release of a key not held, is dropped.
void SdlInput::key(InputSystem& input, const std::string& name, const bool down) {
    if (down) {
        if (!held_.insert(name).second) return;
        input.push(InputEvent::physicalKey(name, true));
    } else {
        if (!held_.erase(name)) return;
        input.push(InputEvent::physicalKey(name, false));
    }
}

void SdlInput::padAxis(InputSystem& input, const int axis, const float value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input.push(InputEvent::axis("Horizontal", value)); break;
        // SDL counts stick travel downwards as positive, so both Y axes are negated to make up
        // positive.
        case SDL_CONTROLLER_AXIS_LEFTY: input.push(InputEvent::axis("Vertical", -value)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: input.push(InputEvent::axis("Mouse X", value)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input.push(InputEvent::axis("Mouse Y", -value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // A trigger acts as a key, and its flag limits calls to crossings of the threshold.
            // The value has already been through stick(), so 0.5 here means 60% of the full pull.
            if ((value > 0.5f) != triggerR_) key(input, "Pad RT", triggerR_ = value > 0.5f);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            if ((value > 0.5f) != triggerL_) key(input, "Pad LT", triggerL_ = value > 0.5f);
            break;
        default: break;
    }
}

// A finger keeps its number while it is down; try_emplace leaves an existing entry alone, and the
// counter moves on only for a new one.
int SdlInput::fingerId(const std::int64_t touch, const std::int64_t finger) {
    auto [it, added] = fingers_.try_emplace({touch, finger}, nextFinger_);
    if (added) ++nextFinger_;
    return it->second;
}

void SdlInput::handle(const SDL_Event& e, InputSystem& input, const glm::vec2 pixelScale) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is not a new press.
            if (e.key.repeat) return;
            // The name follows the keyboard layout, not the key's position; keys without a name
            // are ignored below.
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) return;
            // Escape is the back key; it also hands the pointer back to the player.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) input.pointerLocked = false;
            key(input, name, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            input.push(InputEvent::text(e.text.text));
            return;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; they are skipped because the finger events
            // already carry them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            input.push(InputEvent::mouseMove(glm::vec2(e.motion.x, e.motion.y) * pixelScale,
                                             glm::vec2(e.motion.xrel, e.motion.yrel) * pixelScale));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // SDL numbers left, middle and right 1, 2 and 3, which become 0, 2 and 1 here; further
            // buttons shift down by one, so 4 becomes 3.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
            // The position goes first, with no travel, so the click lands where it was made.
            input.push(InputEvent::mouseMove(glm::vec2(e.button.x, e.button.y) * pixelScale, glm::vec2(0.0f)));
            input.push(InputEvent::mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches SDL makes up from the mouse would count the mouse twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId);
            // Finger positions run from 0 to 1 across the window: 0.5 on a screen 1280 wide is
            // 640.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                              e.tfinger.y * static_cast<float>(Screen::height()));
            if (e.type == SDL_FINGERDOWN) {
                input.push(InputEvent::touch(InputEvent::Kind::TouchBegan, id, p));
                // The on-screen controls show only after a touch (the first touch shows them),
                // and only on a screen that hosts them.
                if (input.lastInputWasTouch() && input.touchControlsShown() && touch_.fingerDown(id, p, input))
                    fingersOnControls_.insert(id);
            } else if (e.type == SDL_FINGERMOTION) {
                input.push(InputEvent::touch(InputEvent::Kind::TouchMoved, id, p));
                if (fingersOnControls_.count(id)) touch_.fingerMove(id, p, input);
            } else {
                input.push(InputEvent::touch(InputEvent::Kind::TouchEnded, id, p));
                // Erasing tells whether this finger began on a control, so other fingers never
                // reach touch_ here.
                if (fingersOnControls_.erase(id)) touch_.fingerUp(id, input);
                // Forgotten only after the end event has used the number; SDL may reuse its finger
                // id, and the next touch then counts as new.
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // On arrival `which` is a device index, but on removal it is an instance id, so
                // pads are stored by instance id.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id)) {
                    // An already open pad gives a second reference, which is closed again to keep
                    // one close per stored pad.
                    SDL_GameControllerClose(pad);
                } else {
                    pads_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    logDebug(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
                }
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                logDebug("Gamepad disconnected.");
                // A pad pulled out mid-run must not leave the animal running.
                for (const int axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                                       SDL_CONTROLLER_AXIS_RIGHTY})
                    padAxis(input, axis, 0.0f);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* k = padButtonKey(e.cbutton.button)) {
                // Back frees the pointer just as Escape does.
                if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                    input.pointerLocked = false;
                key(input, k, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(input, e.caxis.axis, stick(e.caxis.value));
            return;
        default:
            return;
    }
}

void SdlInput::releaseAll(InputSystem& input) {
    // Works on a copy because key() erases from held_, which would invalidate the loop's iterator.
    const std::set<std::string> keys = held_;
    for (const std::string& k : keys) key(input, k, false);
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) input.push(InputEvent::axis(axis, 0.0f));
    touch_.releaseAll(input);
    fingersOnControls_.clear();
    // Must match the keys just released: a flag left true would hide the next pull of that
    // trigger.
    triggerL_ = triggerR_ = false;
}

void SdlInput::syncPointer(InputSystem& input, const bool focused) {
    // Losing focus frees the mouse but leaves pointerLocked set, so the lock returns with the
    // focus.
    const bool lock = input.pointerLocked && focused;
    if (lock != locked_) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        locked_ = lock;
    }
    if (input.pointerVisible != cursorShown_) {
        SDL_ShowCursor(input.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = input.pointerVisible;
    }
}

}  // namespace apex
