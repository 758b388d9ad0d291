#pragma once
// A source of input: the window build's devices, or the scripted backend of headless runs.

namespace apex {

class InputSystem;

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Called as each frame begins, before the queue is applied: push what happened since
    // the last frame (InputSystem::push). Game time has already moved on to this frame.
    virtual void pump(InputSystem& input) = 0;
};

}  // namespace apex
