#pragma once
// A Component is a piece of behaviour on a GameObject. The engine calls its hooks:
// awake when it first exists on an active object, onEnable / onDisable on every switch,
// start before its first update, then update, fixedUpdate and lateUpdate each frame
// (only for the hooks a type overrides), and onDestroy once at the end.

#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Message.h"
#include "platform/core/Name.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace apex {

class GameObject;
class Transform;
class FieldList;
class Collider;         // from the physics layer
struct Collision;       // from the physics layer
struct ControllerHit;   // from the physics layer
struct RoutineEntry;
namespace detail {
struct HookTable;
}

enum class Hook { Update, FixedUpdate, LateUpdate, Gui, Count };

// The contact handlers below, as bits: which of them a component type overrides.
namespace ContactListener {
inline constexpr unsigned TriggerEnter = 1u, TriggerStay = 2u, TriggerExit = 4u, CollisionEnter = 8u,
                          ControllerHit = 16u;
}

class Component : public Object {
public:
    Component() = default;
    // A copied component starts life fresh: only its settings travel.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and woken.
    bool isLive() const { return live_; }
    // Whether this component's type overrides one of these contact handlers (ContactListener bits).
    bool listensTo(unsigned contacts) const;

    // The tunable fields, described once (see Fields.h). Scene files, copies, the tree
    // dump and scripts all go through it.
    virtual void describe(FieldList&) {}

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void drawImmediateGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts, reported by the physics layer in the fixed step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onControllerHit(const ControllerHit&) {}

    // Timed routines. Starting one runs it at once, in this frame, up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    // Ends every routine of this component. A routine that calls it on its own
    // component keeps running to its next wait and ends there.
    void stopAllRoutines();
    std::size_t routineCount() const;

    // Messages by name. A handler registered here answers send and
    // broadcast on the object, and invoke / repeat on this component.
    // A handler without an argument ignores whatever argument comes with the message.
    void onMessage(Name message, std::function<void()> handler);
    // A handler of a declared message gets its argument; sent without one, the argument's
    // default (0, a zero vector, an empty text, no object).
    template <class A>
    void onMessage(const Message<A>& message, std::type_identity_t<std::function<void(const A&)>> handler) {
        const Name name = message.name;
        setHandler(name, [name, handler = std::move(handler)](const MessageArg& arg) {
            if (std::holds_alternative<std::monostate>(arg)) return handler(A{});
            if (const A* a = std::get_if<A>(&arg)) return handler(*a);
            wrongArgument(name, arg);
        });
    }
    bool receive(Name message, const MessageArg& arg = {});
    // Whether a handler for the message is registered, without running it.
    bool answers(Name message) const;

    void invoke(Name method, float delay);
    void repeat(Name method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(Name method);
    bool isInvoking(Name method) const;

private:
    friend class GameObject;
    friend class Engine;
    friend struct RoutineEntry;

    struct HookSlot {
        int bucket = -1;
        std::uint32_t index = 0;
        bool listed = false;
    };
    using CopyFn = Component& (*)(const Component&, GameObject&);
    void setHandler(Name message, std::function<void(const MessageArg&)> handler);
    static void wrongArgument(Name message, const MessageArg& arg);

    GameObject* owner_ = nullptr;
    const detail::HookTable* hooks_ = nullptr;  // the hooks this component's type overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;        // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    unsigned long long order_ = 0;  // creation order: the scene order of wake, enable and start
    HookSlot slots_[static_cast<int>(Hook::Count)];
    CopyFn copier_ = nullptr;
    std::vector<RoutineEntry*> routines_;
    std::vector<std::pair<Name, std::function<void(const MessageArg&)>>> messages_;
};

}  // namespace apex
