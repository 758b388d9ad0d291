#pragma once
// The engine's record of one started routine (internal to the core).

#include <coroutine>
#include <functional>

#include "platform/core/Name.h"
#include "platform/core/Routine.h"

namespace apex {

class Component;

struct RoutineEntry {
    Component* owner = nullptr;
    unsigned long long serial = 0;
    Name invokeName;  // set for invoke / repeat
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<Routine::promise_type> leaf;  // the innermost routine, where it waits
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;
    long long startFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace apex
