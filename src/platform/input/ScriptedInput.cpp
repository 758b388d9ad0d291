/*
 * Collects scripted actions as events in one pending list and hands them to the input system, in
 * order, when pump runs. Nothing reaches the game before that call. Timed holds live in a second
 * list, which pump counts down and turns into key-up events.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace apex {

ScriptedInput& ScriptedInput::current() {
    InputSystem& input = Engine::current().system<InputSystem>();
    if (auto* scripted = dynamic_cast<ScriptedInput*>(input.backend())) return *scripted;
    auto owned = std::make_unique<ScriptedInput>();
    // The reference is taken before the move empties the pointer; it is good for as long as this
    // backend stays installed.
    ScriptedInput& ref = *owned;
    input.setBackend(std::move(owned));
    return ref;
}

bool ScriptedInput::key(const std::string_view action, const std::string_view name, std::string* error) {
    const std::string key(name);
    if (action == "down") {
        pending_.push_back(InputEvent::keyDown(key));
    } else if (action == "up") {
        // Releasing a key by hand also drops its timed holds, or a second key-up would follow when
        // their time ran out.
        std::erase_if(holds_, [&](const Hold& h) { return keyId(h.key) == keyId(key); });
        pending_.push_back(InputEvent::keyUp(key));
    } else if (action == "press") {
        pending_.push_back(InputEvent::keyDown(key));
        pending_.push_back(InputEvent::keyUp(key));
    } else {
        if (error) *error = "unknown key action '" + std::string(action) + "'; use down, up or press";
        return false;
    }
    return true;
}

void ScriptedInput::hold(const std::string_view name, const double seconds) {
    pending_.push_back(InputEvent::keyDown(std::string(name)));
    // A negative time counts as 0, and the key then comes up at the next pump.
    holds_.push_back({std::string(name), std::max(0.0, seconds), false});
}

void ScriptedInput::axis(const std::string_view name, const float value) {
    pending_.push_back(InputEvent::axis(std::string(name), value));
}

bool ScriptedInput::tap(const float x, const float y, std::string* error) {
    // Written as a negated range test so that NaN, which fails each comparison, is refused as
    // well.
    if (!(x >= 0 && y >= 0 && x <= Screen::kReferenceWidth && y <= Screen::kReferenceHeight)) {
        if (error)
            *error = "the point " + std::to_string(x) + " " + std::to_string(y) +
                     " is off the screen; tap takes 1280x720 reference coordinates from the top left";
        return false;
    }
    const glm::vec2 at = Screen::fromReference({x, y});
    // Each tap gets a new finger number, so several taps queued for one frame stay apart.
    const int finger = nextFinger_++;
    pending_.push_back(InputEvent::touch(InputEvent::Kind::TouchBegan, finger, at));
    pending_.push_back(InputEvent::touch(InputEvent::Kind::TouchEnded, finger, at));
    return true;
}

void ScriptedInput::type(const std::string_view text) { pending_.push_back(InputEvent::text(std::string(text))); }

void ScriptedInput::mouseMove(const glm::vec2 screenPosition) {
    // The movement is measured from the previous scripted position, so mouse_ must be updated
    // after the event is built.
    pending_.push_back(InputEvent::mouseMove(screenPosition, screenPosition - mouse_));
    mouse_ = screenPosition;
}

void ScriptedInput::mouseButton(const int button, const bool down) {
    pending_.push_back(InputEvent::mouseButton(button, down));
}

void ScriptedInput::pump(InputSystem& input) {
    // A hold counts the game time of the frames it has been down in; the frame that
    // begins once the time is spent sees the key come up.
    const double frame = Time::deltaTime();
    for (auto& h : holds_) {
        // A hold whose key-down is still pending has not been in a frame yet, so no time is taken
        // off. With 0.05 s frames, a hold of 0.1 s goes down at one pump and comes up two pumps
        // later.
        if (!h.applied) continue;
        h.remaining -= frame;
        if (h.remaining <= 1e-6) pending_.push_back(InputEvent::keyUp(h.key));
    }
    // Uses the same limit as the key-up test above, so each hold sends one key-up and is gone; the
    // small margin absorbs rounding from the repeated subtraction.
    std::erase_if(holds_, [](const Hold& h) { return h.applied && h.remaining <= 1e-6; });
    for (auto& h : holds_) h.applied = true;
    for (auto& e : pending_) input.push(std::move(e));
    pending_.clear();
}

}  // namespace apex
