/*
 * Turns queued input events into per-frame state and answers key, button, axis and touch queries
 * from it. beginFrame lets the backend push its events, resets what lasts one frame, applies the
 * queue in order and then publishes the touches. Physical keys and mouse buttons go through the
 * key map and hold game keys under their own id, while direct key events hold them under an empty
 * id. Queries change nothing, so their answers stay the same until the next beginFrame, apart from
 * changes made to the bindings or the key map.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace apex {

InputSystem::InputSystem() : bindings_(KeyBindings::defaults()), keyMap_(KeyMap::defaults()) {
    bindings_.applySettings();
    keyMap_.applySettings();
}

void InputSystem::push(InputEvent event) { queue_.push_back(std::move(event)); }

void InputSystem::setBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }

void InputSystem::beginFrame() {
    // Must come before the queue is taken below, so that what the backend pushes now counts in
    // this frame.
    if (backend_) backend_->pump(*this);

    const auto newFrame = [](KeyState& k) {
        k.down = k.up = false;
        // Starts the frame from what is held now. A later release clears held but leaves
        // heldInFrame set, so the key still reads as held in the frame it comes up.
        k.heldInFrame = k.held;
    };
    for (auto& [id, k] : keys_) newFrame(k.state);
    for (auto& [id, k] : physical_) newFrame(k.state);
    mouseDelta_ = glm::vec2(0.0f);
    typed_.clear();
    // A finger lifted last frame is gone now; one that began and ended between the same
    // two frames was shown as Began last frame and shows its end in this one.
    std::erase_if(slots_, [](const TouchSlot& s) {
        // Dropped before the new events are applied, which leaves an ended touch visible for
        // exactly one frame.
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    for (auto& s : slots_) {
        s.touch.deltaPosition = glm::vec2(0.0f);
        // Carries out the end that apply() put off for a touch that was still showing Began.
        if (s.endNextFrame) {
            s.touch.phase = s.endPhase;
            s.endNextFrame = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }

    // The queue is emptied before the loop, so an event pushed while these are applied would wait
    // for the next frame instead of disturbing the iteration.
    auto events = std::move(queue_);
    queue_.clear();
    for (const auto& e : events) apply(e);
    syncTouchView();
}

void InputSystem::apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
            // The empty holder keeps a direct press apart from physical ones: releasing either
            // leaves the game key down while the other still holds it.
            hold(keyId(e.name), "");
            lastWasTouch_ = false;
            break;
        case Kind::KeyUp:
            letGo(keyId(e.name), "");
            lastWasTouch_ = false;
            break;
        case Kind::PhysicalKeyDown:
        case Kind::MouseButtonDown:
            // Mouse buttons take the same path as keys, under the ids from mouseKey, so the key
            // map can give them game keys too.
            pressPhysical(e.kind == Kind::PhysicalKeyDown ? keyId(e.name) : std::string(Input::mouseKey(e.id)));
            lastWasTouch_ = false;
            break;
        case Kind::PhysicalKeyUp:
        case Kind::MouseButtonUp:
            releasePhysical(e.kind == Kind::PhysicalKeyUp ? keyId(e.name) : std::string(Input::mouseKey(e.id)));
            lastWasTouch_ = false;
            break;
        case Kind::Axis:
            // NaN would pass straight through clamp and spoil every later sum, so a value that is
            // not finite counts as a centred stick.
            axes_[keyId(e.name)] = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
            break;
        case Kind::MouseMove:
            mousePosition_ = e.position;
            // Several moves in one frame add up, while the position keeps only the last.
            mouseDelta_ += e.delta;
            mousePresent_ = true;
            lastWasTouch_ = false;
            break;
        case Kind::TouchBegan: {
            TouchSlot s;
            s.touch = Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began};
            slots_.push_back(s);
            lastWasTouch_ = true;
            break;
        }
        case Kind::TouchMoved:
            if (TouchSlot* s = liveTouch(e.id)) {
                // The delta covers the whole frame: moves from x = 10 to 14 and then to 20 give
                // 10. A touch that began this frame keeps its Began phase, or readers would miss
                // the start.
                s->touch.deltaPosition += e.position - s->touch.position;
                s->touch.position = e.position;
                if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
            }
            lastWasTouch_ = true;
            break;
        case Kind::TouchEnded:
        case Kind::TouchCanceled:
            if (TouchSlot* s = liveTouch(e.id)) {
                const TouchPhase end = e.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
                s->touch.deltaPosition += e.position - s->touch.position;
                s->touch.position = e.position;
                // A slot shows one phase per frame, so a touch that began in this same frame keeps
                // Began and ends in the next one.
                if (s->touch.phase == TouchPhase::Began) {
                    s->endNextFrame = true;
                    s->endPhase = end;
                } else {
                    s->touch.phase = end;
                }
            }
            lastWasTouch_ = true;
            break;
        case Kind::Text:
            typed_ += e.name;
            break;
    }
}

// Ended slots stay in the list until the next frame, and a device may reuse a finger id at once.
// Skipping them sends the new touch's events to its own slot; null means there is no such live
// touch.
InputSystem::TouchSlot* InputSystem::liveTouch(const int finger) {
    for (auto& s : slots_)
        if (s.touch.fingerId == finger && !s.endNextFrame && s.touch.phase != TouchPhase::Ended &&
            s.touch.phase != TouchPhase::Canceled)
            return &s;
    return nullptr;
}

void InputSystem::syncTouchView() {
    touches_.clear();
    for (const auto& s : slots_) touches_.push_back(s.touch);
}

void InputSystem::pressPhysical(const std::string& id) {
    PhysicalKey& p = physical_[id];
    // A repeated press is ignored. Mapping it again could replace the pressed list, and the game
    // keys on the old list would then never be let go.
    if (p.state.held) return;
    p.state.down = true;
    p.state.held = p.state.heldInFrame = true;
    // What it presses is settled now: a mouse button pressed while the pointer was locked
    // lets go of the attack even if the lock ends before the button comes up.
    p.pressed = keyMap_.gameKeysOf(id, pointerLocked);
    for (const auto& g : p.pressed) hold(g, id);
}

void InputSystem::releasePhysical(const std::string& id) {
    const auto it = physical_.find(id);
    // A release with no press before it does nothing.
    if (it == physical_.end() || !it->second.state.held) return;
    PhysicalKey& p = it->second;
    p.state.up = true;
    p.state.held = false;
    for (const auto& g : p.pressed) letGo(g, id);
    p.pressed.clear();
}

void InputSystem::hold(const std::string& gameKey, const std::string& holder) {
    GameKey& k = keys_[gameKey];
    // Each holder is listed once, so a single letGo removes it.
    if (std::find(k.holders.begin(), k.holders.end(), holder) == k.holders.end()) k.holders.push_back(holder);
    // Only the change from up to held counts as down: if J already holds a game key, a gamepad
    // button mapped to the same key adds a holder but no second press.
    if (!k.state.held) k.state.down = true;
    k.state.held = k.state.heldInFrame = true;
}

void InputSystem::letGo(const std::string& gameKey, const std::string& holder) {
    const auto it = keys_.find(gameKey);
    if (it == keys_.end()) return;
    GameKey& k = it->second;
    std::erase(k.holders, holder);
    // The key comes up with its last holder. The down flag is left alone, so a quick tap shows
    // both down and up in one frame.
    if (k.state.held && k.holders.empty()) {
        k.state.up = true;
        k.state.held = false;
    }
}

const InputSystem::KeyState* InputSystem::find(const std::string_view name) const {
    const auto it = keys_.find(keyId(name));
    // Null means the key has never been pressed; callers read that as up.
    return it == keys_.end() ? nullptr : &it->second.state;
}

const InputSystem::KeyState* InputSystem::findBound(const std::string_view name) const {
    // A name claimed by the key map is looked up among the physical keys only, so a game key of
    // the same name pressed by some other key does not trigger the binding.
    if (!keyMap_.claims(name)) return find(name);
    const auto it = physical_.find(keyId(name));
    return it == physical_.end() ? nullptr : &it->second.state;
}

bool InputSystem::boundHeld(const std::string_view name) const {
    const KeyState* k = findBound(name);
    return k && k->heldInFrame;
}

bool InputSystem::key(const std::string_view name) const {
    const KeyState* k = find(name);
    return k && k->heldInFrame;
}

bool InputSystem::keyDown(const std::string_view name) const {
    const KeyState* k = find(name);
    return k && k->down;
}

bool InputSystem::keyUp(const std::string_view name) const {
    const KeyState* k = find(name);
    return k && k->up;
}

bool InputSystem::button(const std::string_view name) const {
    const auto* keys = bindings_.buttonKeys(name);
    if (!keys) return key(name);
    return std::any_of(keys->begin(), keys->end(), [&](const std::string& k) { return boundHeld(k); });
}

bool InputSystem::buttonDown(const std::string_view name) const {
    const auto* keys = bindings_.buttonKeys(name);
    if (!keys) return keyDown(name);
    // Down only when the button as a whole was up: a second key of it changes nothing.
    bool anyDown = false;
    for (const auto& k : *keys) {
        const KeyState* s = findBound(k);
        if (!s) continue;
        // This also holds for a key that comes up in this frame, as heldInFrame is still set:
        // swapping one key of the button for another within a frame is not a new press.
        if (s->heldInFrame && !s->down) return false;  // held since before this frame
        anyDown = anyDown || s->down;
    }
    return anyDown;
}

bool InputSystem::buttonUp(const std::string_view name) const {
    const auto* keys = bindings_.buttonKeys(name);
    if (!keys) return keyUp(name);
    // Released only when no key of the button is still held.
    bool anyUp = false;
    for (const auto& k : *keys) {
        const KeyState* s = findBound(k);
        if (!s) continue;
        // Tests held, not heldInFrame: the latter is still true for the key just released and
        // would hide every release.
        if (s->held) return false;
        anyUp = anyUp || s->up;
    }
    return anyUp;
}

float InputSystem::axis(const std::string_view name) const {
    const std::string id = keyId(name);
    float value = 0.0f;
    if (const auto it = axes_.find(id); it != axes_.end()) value = it->second;
    if (const AxisKeys* keys = bindings_.axisKeys(id)) {
        for (const auto& k : keys->positive)
            if (boundHeld(k)) {
                value += 1.0f;
                // One key is enough, so two positive keys held together still add 1, and a
                // positive and a negative key cancel out to 0.
                break;
            }
        for (const auto& k : keys->negative)
            if (boundHeld(k)) {
                value -= 1.0f;
                break;
            }
    }
    if (id == "mouse x") return value + mouseDelta_.x * kMouseAxisPerPixel;
    // Screen y grows downwards, so the sign is flipped: moving up 20 pixels is a delta of -20 and
    // adds 2.
    if (id == "mouse y") return value - mouseDelta_.y * kMouseAxisPerPixel;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace apex
