#pragma once
// A component describes its tunable fields once, next to its class:
//
//     void describe(FieldList& fields) override {
//         fields.add("maxHealth", maxHealth);
//         fields.add("target", target);              // Handle<GameObject> or Handle<SomeComponent>
//         fields.add("spawnPoints", spawnPoints);    // std::vector of any of the kinds below
//         fields.addEnum("element", element, {"Normal", "Fire", "Ice", "Earth", "Lightning"});
//         fields.addRecords("Quest", Quest, [](FieldList& f, QuestReqs& q) {
//             f.add("enemyCount", q.enemyCount);
//         });
//         fields.addRecord("statusResist", statusResist, describeResist);  // one, always there
//     }
//
// The defaults are whatever the constructor leaves in the members. From this one list the
// engine reads scene and prefab files, copies objects, dumps the tree and lets scripts read
// and set fields. A FieldList holds pointers into the component it described, so it is
// used at once and never kept.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Object.h"

namespace apex {

enum class FieldKind {
    Bool,
    Int,
    Float,
    Text,
    Vec2,
    Vec3,
    Vec4,     // colours too
    Quat,
    Enum,     // an int shown and read by name
    ObjectRef,     // Handle<GameObject>
    ComponentRef,  // Handle<T> of a component type
    Records,       // a list of plain records, each described by its own FieldList
};

class FieldList;

struct Field {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;        // a std::vector of the kind
    void* value = nullptr;    // the member itself (or the std::vector)
    // Enum: the names of the values 0, 1, 2...
    std::vector<std::string_view> enumNames;
    // ObjectRef and ComponentRef: makes the handle (or, for a list, element i, which must
    // exist) point at the object; for ComponentRef the object is a GameObject or a
    // component and the handle takes the first component of its type on that object.
    // Returns false when the object does not fit.
    bool (*assignRef)(void* member, std::size_t element, Object* target) = nullptr;
    ObjectId (*readRef)(const void* member, std::size_t element) = nullptr;
    std::size_t (*listSize)(const void* member) = nullptr;
    void (*listResize)(void* member, std::size_t size) = nullptr;
    // Records: describes element i of the list.
    std::function<void(FieldList&, void* member, std::size_t element)> describeRecord;
};

namespace detail {

// Resolves a target to the component type a handle wants (defined with GameObject).
Object* componentOfType(Object* target, bool (*fits)(Object*));

template <class T>
bool fitsType(Object* o) {
    return dynamic_cast<T*>(o) != nullptr;
}

template <class T>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::Text; };
template <> struct FieldKindOf<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldKindOf<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<glm::vec4> { static constexpr FieldKind kind = FieldKind::Vec4; };
template <> struct FieldKindOf<glm::quat> { static constexpr FieldKind kind = FieldKind::Quat; };

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

}  // namespace detail

class GameObject;

class FieldList {
public:
    const std::vector<Field>& fields() const { return fields_; }
    const Field* find(std::string_view name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

    // bool, int, float, std::string, glm vectors and quaternions, handles, and vectors of them.
    template <class T>
    void add(std::string_view name, T& member) {
        Field f;
        f.name = std::string(name);
        if constexpr (detail::IsHandle<T>::value) {
            describeHandle<typename detail::IsHandle<T>::Target>(f, false);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            f.list = true;
            f.listSize = [](const void* m) { return static_cast<const T*>(m)->size(); };
            f.listResize = [](void* m, const std::size_t n) { static_cast<T*>(m)->resize(n); };
            if constexpr (detail::IsHandle<E>::value)
                describeHandle<typename detail::IsHandle<E>::Target>(f, true);
            else
                f.kind = detail::FieldKindOf<E>::kind;
        } else {
            f.kind = detail::FieldKindOf<T>::kind;
        }
        f.value = &member;
        fields_.push_back(std::move(f));
    }

    // An int (or an enum class over int) read and shown by the names of its values.
    template <class E>
    void addEnum(std::string_view name, E& member, std::initializer_list<std::string_view> names) {
        static_assert(sizeof(E) == sizeof(int));
        Field f;
        f.name = std::string(name);
        f.kind = FieldKind::Enum;
        f.value = &member;
        f.enumNames.assign(names.begin(), names.end());
        fields_.push_back(std::move(f));
    }

    // A list of plain records (quest requirements, spawn entries...), each described by a
    // function of (FieldList&, Record&).
    template <class R, class Describe>
    void addRecords(std::string_view name, std::vector<R>& member, Describe describe) {
        Field f;
        f.name = std::string(name);
        f.kind = FieldKind::Records;
        f.list = true;
        f.value = &member;
        f.listSize = [](const void* m) { return static_cast<const std::vector<R>*>(m)->size(); };
        f.listResize = [](void* m, const std::size_t n) { static_cast<std::vector<R>*>(m)->resize(n); };
        f.describeRecord = [describe](FieldList& out, void* m, const std::size_t i) {
            describe(out, (*static_cast<std::vector<R>*>(m))[i]);
        };
        fields_.push_back(std::move(f));
    }

    // One plain record that always exists (a character's resistances): read, copied and
    // shown as a list of exactly one record, "statusResist[0].stunResist".
    template <class R, class Describe>
    void addRecord(std::string_view name, R& member, Describe describe) {
        Field f;
        f.name = std::string(name);
        f.kind = FieldKind::Records;
        f.list = true;
        f.value = &member;
        f.listSize = [](const void*) { return std::size_t{1}; };
        f.listResize = [](void*, std::size_t) {};
        f.describeRecord = [describe](FieldList& out, void* m, std::size_t) { describe(out, *static_cast<R*>(m)); };
        fields_.push_back(std::move(f));
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <class Target>
    static void describeHandle(Field& f, const bool list) {
        f.kind = std::is_same_v<Target, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        using H = Handle<Target>;
        if (list) {
            f.assignRef = [](void* m, const std::size_t i, Object* target) {
                return assignOne<Target>((*static_cast<std::vector<H>*>(m))[i], target);
            };
            f.readRef = [](const void* m, const std::size_t i) {
                return (*static_cast<const std::vector<H>*>(m))[i].id();
            };
        } else {
            f.assignRef = [](void* m, std::size_t, Object* target) {
                return assignOne<Target>(*static_cast<H*>(m), target);
            };
            f.readRef = [](const void* m, std::size_t) { return static_cast<const H*>(m)->id(); };
        }
    }
    template <class Target>
    static bool assignOne(Handle<Target>& handle, Object* target) {
        if (!target) {
            handle.reset();
            return true;
        }
        Object* fit = detail::componentOfType(target, &detail::fitsType<Target>);
        if (!fit) return false;
        handle = Handle<Target>(dynamic_cast<Target*>(fit));
        return true;
    }

    std::vector<Field> fields_;
};

}  // namespace apex
