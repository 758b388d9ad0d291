/*
 * Turns described fields into readable text, sets or compares them from script text, and looks a
 * field up by name on an object. fieldToText and elementToText call each other, so lists and
 * nested records unfold to any depth. fieldFromText and fieldEquals strip one pair of outer
 * quotes, then choose a parser by the field's kind. A script usually goes through findField first,
 * which yields the Field the others work on. Errors come back as sentences, and an empty string
 * means success.
 */
#include "platform/core/FieldText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeindex>

#include "platform/core/ComponentTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCopy.h"

namespace apex {
namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06". List comparisons in fieldEquals depend on this exact form.
std::string number(const float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Reads n floats in a row from v, so callers pass the address of a glm value's x and rely on its
// members lying side by side.
std::string vector(const float* v, const int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + number(v[i]);
    return out + ")";
}

// A component is shown by the path of the object it sits on, so a ComponentRef reads the same as a
// reference to that object.
std::string objectText(Object* o) {
    if (!o) return "none";
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->path();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path();
    return "?";
}

// Brackets go along with spaces because readFloats cuts at commas first: "(1, 2, 3)" arrives here
// as "(1", " 2" and " 3)".
std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '(' || s.front() == '[')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == ')' || s.back() == ']')) s.remove_suffix(1);
    return std::string(s);
}

// Leaves `out` untouched on failure.
bool readFloat(const std::string_view s, float& out) {
    const std::string t = trimmed(s);
    if (t.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be used up, so "1.5x" is refused. strtod also accepts "inf" and "nan",
    // which the finite check turns away.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// Values are written as they are parsed, so a failure can leave `out` partly filled; callers pass
// a scratch array, never the field itself. Too few numbers fail: "1,2" with n = 3 leaves the loop
// with k = 2.
bool readFloats(const std::string_view s, float* out, const int n) {
    int k = 0;
    std::size_t begin = 0;
    while (k < n) {
        const std::size_t comma = s.find(',', begin);
        if (!readFloat(s.substr(begin, comma == std::string_view::npos ? s.npos : comma - begin), out[k++])) return false;
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    return k == n && s.find(',', begin) == std::string_view::npos;
}

std::string elementToText(const Field& f, const std::size_t i) {
    // The argument is a null pointer that only carries the type T and is never dereferenced. T
    // must be the member's real type, since the cast from void* checks nothing.
    auto at = [&](auto* typed) -> auto& {
        using T = std::remove_pointer_t<decltype(typed)>;
        return f.list ? (*static_cast<std::vector<T>*>(f.value))[i] : *static_cast<T*>(f.value);
    };
    switch (f.kind) {
        // Bool cannot go through `at`: std::vector<bool> hands out a proxy object, not a bool that
        // a reference could bind to.
        case FieldKind::Bool:
            if (f.list) return (*static_cast<std::vector<bool>*>(f.value))[i] ? "true" : "false";
            return *static_cast<bool*>(f.value) ? "true" : "false";
        case FieldKind::Int: return std::to_string(at(static_cast<int*>(nullptr)));
        case FieldKind::Float: return number(at(static_cast<float*>(nullptr)));
        case FieldKind::Text: return "\"" + at(static_cast<std::string*>(nullptr)) + "\"";
        case FieldKind::Vec2: return vector(&at(static_cast<glm::vec2*>(nullptr)).x, 2);
        case FieldKind::Vec3: return vector(&at(static_cast<glm::vec3*>(nullptr)).x, 3);
        case FieldKind::Vec4: return vector(&at(static_cast<glm::vec4*>(nullptr)).x, 4);
        case FieldKind::Quat: {
            const glm::vec3 e = glm::degrees(glm::eulerAngles(at(static_cast<glm::quat*>(nullptr))));
            return vector(&e.x, 3);
        }
        // Needs no list branch, because addEnum only describes single members. A value outside the
        // names is shown as its number, so with 5 names a 7 prints "7".
        case FieldKind::Enum: {
            const int v = *static_cast<int*>(f.value);
            return v >= 0 && v < static_cast<int>(f.enumNames.size()) ? std::string(f.enumNames[v]) : std::to_string(v);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return objectText(Object::lookup(f.readRef(f.value, i)));
        // The record's description lives only for this case and points into element i, so the text
        // is built before it goes out of scope.
        case FieldKind::Records: {
            FieldList record;
            f.describeRecord(record, f.value, i);
            std::string out = "{";
            // `out` starts as "{" with size 1, so the first field gets no comma and the later ones
            // do.
            for (const Field& inner : record.fields())
                out += (out.size() > 1 ? ", " : "") + inner.name + " = " + fieldToText(inner);
            return out + "}";
        }
    }
    return "?";
}

// T is deduced from the argument and must be exactly the member's type, which is why callers
// convert first, as with std::string(text) or the cast to int. Any other type would write the
// wrong bytes through the void*.
template <class T>
void put(const Field& f, const T& v) {
    *static_cast<T*>(f.value) = v;
}

}  // namespace

// A list prints as "[3, 1, 4]". A record added with addRecord counts as a list of one and prints
// as "[{...}]".
std::string fieldToText(const Field& f) {
    if (!f.list) return elementToText(f, 0);
    std::string out = "[";
    const std::size_t n = f.listSize(f.value);
    for (std::size_t i = 0; i < n; ++i) out += (i ? ", " : "") + elementToText(f, i);
    return out + "]";
}

std::string fieldFromText(const Field& f, std::string_view text) {
    // Done before the kind is looked at, so a quoted vector such as "1, 2, 3" reads the same as a
    // bare one. Only one pair of quotes is removed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (f.list || f.kind == FieldKind::Records) return "a script sets single values; " + f.name + " is a list";
    // Numbers are parsed into this scratch array first, so text that is refused leaves the field
    // as it was.
    float v[4];
    switch (f.kind) {
        case FieldKind::Bool:
            if (text != "true" && text != "false") return f.name + " wants true or false";
            return put(f, text == "true"), std::string();
        case FieldKind::Int: {
            // Accepts "3" and "3.0" but not "3.5". The 2.0e9 bound keeps the cast inside int,
            // whose largest value is 2147483647.
            if (!readFloat(text, v[0]) || v[0] != std::floor(v[0]) || std::abs(v[0]) > 2.0e9f)
                return f.name + " wants a whole number";
            return put(f, static_cast<int>(v[0])), std::string();
        }
        case FieldKind::Float:
            if (!readFloat(text, v[0])) return f.name + " wants a number";
            return put(f, v[0]), std::string();
        case FieldKind::Text: return put(f, std::string(text)), std::string();
        case FieldKind::Vec2:
            if (!readFloats(text, v, 2)) return f.name + " wants 2 numbers: x,y";
            return put(f, glm::vec2(v[0], v[1])), std::string();
        case FieldKind::Vec3:
            if (!readFloats(text, v, 3)) return f.name + " wants 3 numbers: x,y,z";
            return put(f, glm::vec3(v[0], v[1], v[2])), std::string();
        case FieldKind::Vec4:
            if (!readFloats(text, v, 4)) return f.name + " wants 4 numbers: x,y,z,w";
            return put(f, glm::vec4(v[0], v[1], v[2], v[3])), std::string();
        case FieldKind::Quat:
            if (!readFloats(text, v, 3)) return f.name + " wants 3 angles in degrees: x,y,z";
            return put(f, Transform::fromEuler({v[0], v[1], v[2]})), std::string();
        // Stores the position of the name: with {"Normal", "Fire", "Ice"}, "Ice" stores 2. The
        // match is exact, case included, and a bare number is not taken as a value.
        case FieldKind::Enum:
            for (std::size_t k = 0; k < f.enumNames.size(); ++k)
                if (f.enumNames[k] == text) return put(f, static_cast<int>(k)), std::string();
            return f.name + " has no value named " + std::string(text);
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // Tested before the path lookup, so the word "none" clears the handle and is never
            // searched for as an object.
            if (text == "none") return f.assignRef(f.value, 0, nullptr), std::string();
            GameObject* target = Engine::current().findByPath(text);
            if (!target) return "there is no object " + std::string(text);
            // For a ComponentRef, assignRef looks on the target for the first component of the
            // handle's type. When it finds none, the handle keeps its old value.
            if (!f.assignRef(f.value, 0, target)) return std::string(text) + " has no component of the kind " + f.name + " wants";
            return {};
        }
        case FieldKind::Records: break;
    }
    return f.name + " cannot be set from a script";
}

bool fieldEquals(const Field& f, std::string_view text, std::string& error) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    error.clear();
    // Lists are compared as printed text, so the script has to write them as fieldToText does:
    // "[3, 1, 4]" with a space after each comma.
    if (f.list || f.kind == FieldKind::Records) return fieldToText(f) == text;
    float want[4];
    // The tolerance grows with the wanted value b but never drops below 1e-4: wanting 0.5 allows
    // 0.0001 either way, wanting 2000 allows 0.2.
    auto near = [](const float a, const float b) { return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b)); };
    switch (f.kind) {
        case FieldKind::Float:
            if (!readFloat(text, want[0])) return error = f.name + " is a number", false;
            return near(*static_cast<float*>(f.value), want[0]);
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            const int n = f.kind == FieldKind::Vec2 ? 2 : f.kind == FieldKind::Vec3 ? 3 : 4;
            if (!readFloats(text, want, n)) return error = f.name + " holds " + std::to_string(n) + " numbers", false;
            // Treats the vector's members as consecutive floats starting at x, as `vector` does.
            const float* have = static_cast<const float*>(f.value);
            for (int i = 0; i < n; ++i)
                if (!near(have[i], want[i])) return false;
            return true;
        }
        // Compared directly because fieldToText would put quotes around the value, while those
        // around `text` are already gone.
        case FieldKind::Text: return *static_cast<std::string*>(f.value) == text;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return objectText(Object::lookup(f.readRef(f.value, 0))) == text;
        // The remaining kinds must match their printed form exactly: an Int of 12 equals "12" but
        // not "12.0".
        default: return fieldToText(f) == text;
    }
}

// For "Spawner.list[2].inner" the first dot splits off the type, then each pass of the loop
// resolves one part of the rest. `field` stays null unless the lookup succeeds.
std::string findField(GameObject& object, const std::string_view typeAndField, FieldList& out, const Field*& field) {
    field = nullptr;
    const std::size_t dot = typeAndField.find('.');
    if (dot == std::string_view::npos) return "write the field as Type.field";
    const std::string_view type = typeAndField.substr(0, dot);
    std::string_view rest = typeAndField.substr(dot + 1);
    const std::type_index* id = ComponentTypes::typeOf(type);
    if (!id) return "there is no component type " + std::string(type);
    Component* component = nullptr;
    for (const auto& c : object.components())
        if (std::type_index(typeid(*c)) == *id) {
            component = c.get();
            break;
        }
    if (!component) return object.path() + " has no " + std::string(type);
    component->describe(out);
    const FieldList* at = &out;
    // list[2].inner reaches into a record; each level's description lives in `levels`.
    static thread_local std::vector<std::unique_ptr<FieldList>> levels;
    // Drops the descriptions of the previous lookup. A field found inside a record is therefore
    // valid only until the next findField call on the same thread.
    levels.clear();
    for (;;) {
        const std::size_t next = rest.find('.');
        std::string_view part = rest.substr(0, next);
        std::size_t index = 0;
        bool indexed = false;
        if (const std::size_t open = part.find('['); open != std::string_view::npos && part.back() == ']') {
            // strtoul stops at the closing bracket, so "2]" gives 2.
            index = static_cast<std::size_t>(std::strtoul(std::string(part.substr(open + 1)).c_str(), nullptr, 10));
            part = part.substr(0, open);
            indexed = true;
        }
        const Field* f = at->find(part);
        if (!f) return std::string(type) + " has no field " + std::string(part);
        // The last part without an index is the answer, even when it names a whole list.
        if (next == std::string_view::npos && !indexed) {
            field = f;
            return {};
        }
        // Going deeper needs a record list and an index, also for a single record:
        // "statusResist[0].stunResist".
        if (f->kind != FieldKind::Records || !indexed) return std::string(part) + " is not a list of records";
        // Checked before describeRecord, which indexes the vector without a check of its own. With
        // 3 entries, 2 is the last index accepted.
        if (index >= f->listSize(f->value))
            return std::string(part) + " has " + std::to_string(f->listSize(f->value)) + " entries";
        // Each FieldList is held by unique_ptr so that it keeps its address when `levels` grows;
        // `at` and the returned field point into it.
        levels.push_back(std::make_unique<FieldList>());
        f->describeRecord(*levels.back(), f->value, index);
        at = levels.back().get();
        if (next == std::string_view::npos) return std::string(part) + "[" + std::to_string(index) + "] needs .field";
        rest = rest.substr(next + 1);
    }
}

}  // namespace apex
