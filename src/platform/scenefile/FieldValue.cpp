/*
 * Turns parsed TOML values into typed C++ members through the untyped pointer a described field
 * carries. assignField splits a list field into its entries, and assignOne converts a single value
 * by the field's kind, coming back to assignField for the fields of a record. Problems come back
 * as sentence fragments meant to follow the field's name, and an empty string means success. A
 * failure can leave earlier list entries or record fields already written, so a caller that needs
 * all or nothing has to try the value on a spare object first.
 */
#include "platform/scenefile/FieldValue.h"

#include <limits>

#include "platform/core/Transform.h"

namespace apex::scenefile {
namespace {

// Phrased to follow "needs ", so a wrong Vec3 is reported as "needs 3 numbers in brackets".
std::string kindName(const FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "a whole number";
        case FieldKind::Float: return "a number";
        case FieldKind::Text: return "a text in quotes";
        case FieldKind::Vec2: return "2 numbers in brackets";
        case FieldKind::Vec3: return "3 numbers in brackets";
        case FieldKind::Vec4: return "4 numbers in brackets";
        case FieldKind::Quat: return "3 angles in degrees in brackets";
        case FieldKind::Enum: return "a name in quotes";
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return "the path of an object in quotes";
        case FieldKind::Records: return "a list of tables";
    }
    return "a value";
}

// T must be the type the member really has, as the pointer is cast without a check. For a list, i
// must lie below the size assignField has set; for a plain member i is ignored.
template <class T>
void put(const Field& f, const std::size_t i, const T& v) {
    if (f.list) (*static_cast<std::vector<T>*>(f.value))[i] = v;
    else *static_cast<T*>(f.value) = v;
}

// Whole numbers count too, so a float field takes 2 as well as 2.0.
std::optional<double> number(const toml::node& n) {
    if (const auto* d = n.as_floating_point()) return d->get();
    if (const auto* i = n.as_integer()) return static_cast<double>(i->get());
    return std::nullopt;
}

// N is taken from the caller's array and the TOML array must have exactly that length. out may be
// half filled when this returns false, so callers drop it then.
template <int N>
bool numbers(const toml::node& n, float (&out)[N]) {
    const toml::array* a = n.as_array();
    if (!a || a->size() != N) return false;
    for (int k = 0; k < N; ++k) {
        const auto v = number(*a->get(static_cast<std::size_t>(k)));
        if (!v) return false;
        out[k] = static_cast<float>(*v);
    }
    return true;
}

// One scalar of the field's kind into element i (or the member itself).
std::string assignOne(const Field& f, const std::size_t i, const toml::node& n, std::vector<PendingRef>& refs) {
    const std::string wrong = "needs " + kindName(f.kind);
    switch (f.kind) {
        case FieldKind::Bool:
            // The comma runs put first, then returns the empty string that means success.
            if (const auto* b = n.as_boolean()) return put<bool>(f, i, b->get()), std::string();
            return wrong;
        case FieldKind::Int: {
            const auto* v = n.as_integer();
            if (!v) return wrong;
            // TOML integers have 64 bits, so the range is tested before the cast: 3000000000 is
            // refused instead of turning into some other int.
            if (v->get() < std::numeric_limits<int>::min() || v->get() > std::numeric_limits<int>::max())
                return "is too large for a whole number field";
            return put<int>(f, i, static_cast<int>(v->get())), std::string();
        }
        case FieldKind::Float: {
            const auto v = number(n);
            if (!v) return wrong;
            return put<float>(f, i, static_cast<float>(*v)), std::string();
        }
        case FieldKind::Text:
            if (const auto* s = n.as_string()) return put<std::string>(f, i, s->get()), std::string();
            return wrong;
        case FieldKind::Vec2: {
            float v[2];
            if (!numbers(n, v)) return wrong;
            return put(f, i, glm::vec2(v[0], v[1])), std::string();
        }
        case FieldKind::Vec3: {
            float v[3];
            if (!numbers(n, v)) return wrong;
            return put(f, i, glm::vec3(v[0], v[1], v[2])), std::string();
        }
        case FieldKind::Vec4: {
            float v[4];
            if (!numbers(n, v)) return wrong;
            return put(f, i, glm::vec4(v[0], v[1], v[2], v[3])), std::string();
        }
        case FieldKind::Quat: {
            float v[3];
            if (!numbers(n, v)) return wrong;
            return put(f, i, Transform::fromEuler({v[0], v[1], v[2]})), std::string();
        }
        case FieldKind::Enum: {
            const auto* s = n.as_string();
            if (!s) return wrong;
            // The stored value is the name's position in enumNames, so the third name is written
            // as 2. It goes in through an int pointer, so the order of the names must match the
            // values of the enum.
            for (std::size_t k = 0; k < f.enumNames.size(); ++k)
                if (f.enumNames[k] == s->get()) return put<int>(f, i, static_cast<int>(k)), std::string();
            std::string names;
            for (const auto name : f.enumNames) names += (names.empty() ? "" : ", ") + std::string(name);
            return "is \"" + s->get() + "\", which is none of " + names;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            const auto* s = n.as_string();
            if (!s) return wrong;
            // An empty path means "points at nothing" and needs no lookup, so it is settled here.
            if (s->get().empty()) {
                f.assignRef(f.value, i, nullptr);
                return {};
            }
            // The element index travels with the path, because the target is looked up long after
            // this loop over the entries has ended.
            refs.push_back({f, i, s->get(), lineOf(n)});
            return {};
        }
        case FieldKind::Records: {
            const toml::table* t = n.as_table();
            if (!t) return "needs a table of the record's fields";
            FieldList record;
            // Describes the fields of record i itself, so the values below land directly in it.
            // Fields the table leaves out keep what they had.
            f.describeRecord(record, f.value, i);
            for (const auto& [key, value] : *t) {
                const Field* inner = record.find(key.str());
                if (!inner) return "has a record without a field " + std::string(key.str());
                if (std::string e = assignField(*inner, value, refs); !e.empty())
                    return "has a record whose " + std::string(key.str()) + " " + e;
            }
            return {};
        }
    }
    return wrong;
}

}  // namespace

int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

std::string assignField(const Field& field, const toml::node& value, std::vector<PendingRef>& refs) {
    if (!field.list) return assignOne(field, 0, value, refs);
    const toml::array* a = value.as_array();
    if (!a) return "needs a list in brackets";
    // The list gets its full size before any entry goes in: put indexes without growing it, and
    // fields described inside one record would dangle if a later entry made the list move.
    field.listResize(field.value, a->size());
    // Entries are counted from 1 in messages, so a bad second value reads "(entry 2) needs a
    // number".
    for (std::size_t i = 0; i < a->size(); ++i)
        if (std::string e = assignOne(field, i, *a->get(i), refs); !e.empty())
            return "(entry " + std::to_string(i + 1) + ") " + e;
    return {};
}

}  // namespace apex::scenefile
