#pragma once
// Every scene object and component is an Object with a slot in one registry.
// A Handle names a slot and its generation: once the object is gone the
// generation moves on and every handle to it reads empty.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace apex {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    Object(const Object&) : Object() {}  // a copy is a new object with its own slot
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId id() const { return id_; }

    // The live object in a slot, or nullptr when that generation is gone.
    static Object* lookup(ObjectId id) {
        if (id.index >= slots().size()) return nullptr;
        const Slot& s = slots()[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    ObjectId id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Handle(T& object) : id_(object.id()) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(Object::lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace apex
