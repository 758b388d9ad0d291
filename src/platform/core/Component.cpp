/*
 * Carries out what a component asks of the running engine: switching on and off, timed routines
 * and messages by name. The engine runs the routines, while routines_ lists this component's
 * entries so they can be found and stopped. invoke and repeat are routines as well: they wait,
 * then call receive, and are started with the message name so that cancelInvoke and isInvoking can
 * pick them out.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineEntry.h"

namespace apex {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(const bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive object, or before awake, only the flag changes. Engine::wake and
    // Engine::objectActivated read it later and enable the component then.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy() || !awoken_) return;
    Engine& e = Engine::current();
    if (enabled) e.enable(*this);
    else e.disable(*this);
}

RoutineId Component::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(const RoutineId id) {
    for (RoutineEntry* r : routines_)
        if (r->serial == id.serial) {
            Engine::current().stopRoutine(r);
            return;
        }
}

void Component::stopAllRoutines() {
    // Stopping may finish entries at once, which edits routines_: work on a copy.
    const std::vector<RoutineEntry*> all = routines_;
    for (RoutineEntry* r : all) Engine::current().stopRoutine(r);
}

std::size_t Component::routineCount() const {
    // Entries already stopped can still be in routines_, so they are left out of the count.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry* r) { return !r->stopped; }));
}

void Component::onMessage(const Name message, std::function<void()> handler) {
    setHandler(message, [handler = std::move(handler)](const MessageArg&) { handler(); });
}

void Component::setHandler(const Name message, std::function<void(const MessageArg&)> handler) {
    for (auto& [name, fn] : messages_)
        if (name == message) {
            // One handler per name: registering again replaces the earlier one.
            fn = std::move(handler);
            return;
        }
    messages_.emplace_back(message, std::move(handler));
}

void Component::wrongArgument(const Name message, const MessageArg& arg) {
    // Picked by arg.index(), so the order must match the alternatives of MessageArg.
    static const char* const kinds[] = {"no argument", "a number", "a vector", "a text", "an object"};
    logDebug("The message " + message.str() + " was sent with " + kinds[arg.index()] + ", but it carries " +
             std::string(messageArgKindName(messageArgKind(message))) + "; the handler did not run.");
}

bool Component::answers(const Name message) const {
    for (const auto& entry : messages_)
        if (entry.first == message) return true;
    return false;
}

bool Component::receive(const Name message, const MessageArg& arg) {
    for (auto& [name, fn] : messages_)
        if (name == message) {
            // Copy: the handler may replace itself.
            const auto call = fn;
            call(arg);
            return true;
        }
    return false;
}

namespace {

Routine invokeOnce(Component& self, const Name method, const float delay) {
    // self is held by reference across the wait. That holds because the engine stops a component's
    // routines before it frees the component.
    co_await wait(delay);
    self.receive(method);
}

Routine invokeEvery(Component& self, const Name method, const float delay, const float rate) {
    co_await wait(delay);
    for (;;) {
        // With delay 2 and rate 0.5 the message goes out after a wait of 2, then after each
        // further 0.5, until the routine is stopped. A missing handler does not end it.
        self.receive(method);
        co_await wait(rate);
    }
}

}  // namespace

void Component::invoke(const Name method, const float delay) {
    Engine::current().startRoutine(*this, invokeOnce(*this, method, delay), method);
}

void Component::repeat(const Name method, const float delay, const float rate) {
    Engine::current().startRoutine(*this, invokeEvery(*this, method, delay, rate), method);
}

void Component::cancelInvoke() {
    // A copy, as in stopAllRoutines. Routines with an empty invokeName were not started by invoke
    // or repeat and keep running.
    const std::vector<RoutineEntry*> all = routines_;
    for (RoutineEntry* r : all)
        if (!r->invokeName.empty()) Engine::current().stopRoutine(r);
}

void Component::cancelInvoke(const Name method) {
    const std::vector<RoutineEntry*> all = routines_;
    for (RoutineEntry* r : all)
        if (r->invokeName == method) Engine::current().stopRoutine(r);
}

bool Component::isInvoking(const Name method) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry* r) { return !r->stopped && r->invokeName == method; });
}

}  // namespace apex
