/*
 * Copies described fields from one object to another by walking two field lists in step, and finds
 * a printable type name for a component. The field's kind selects a typed assignment, a reference
 * copy that can be redirected through the remap, or a recursive pass over records. A field that
 * fails is logged and counted while the walk goes on, so the result is a total that includes
 * nested records.
 */
#include "platform/core/FieldCopy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/Log.h"

namespace apex {
namespace {

// The value pointers are untyped, so T must match the storage behind the field's kind. Testing
// a.list alone is enough because copyFields has already rejected pairs whose list flags differ.
template <class T>
void copyValue(const Field& a, const Field& b) {
    if (a.list) *static_cast<std::vector<T>*>(b.value) = *static_cast<const std::vector<T>*>(a.value);
    else *static_cast<T*>(b.value) = *static_cast<const T*>(a.value);
}

// An empty reference skips the remap and is assigned as null. False means that the remap gave no
// target or that assignRef refused it.
bool copyRef(const Field& a, const Field& b, const std::size_t i, const RefRemap& remap) {
    Object* target = Object::lookup(a.readRef(a.value, i));
    if (target && remap && !(target = remap(target))) return false;
    return b.assignRef(b.value, i, target);
}

}  // namespace

int copyFields(const FieldList& from, const FieldList& to, const RefRemap& remap, const std::string_view owner) {
    int failures = 0;
    const auto& src = from.fields();
    const auto& dst = to.fields();
    // Fields pair up by position; with 5 on one side and 3 on the other, the last 2 are passed
    // over without counting as failures.
    for (std::size_t f = 0; f < src.size() && f < dst.size(); ++f) {
        const Field& a = src[f];
        const Field& b = dst[f];
        if (a.name != b.name || a.kind != b.kind || a.list != b.list) {
            logDebug("Copy of " + std::string(owner) + ": field " + a.name + " is described differently on the copy; "
                     "it keeps its default.");
            ++failures;
            continue;
        }
        switch (a.kind) {
            case FieldKind::Bool: copyValue<bool>(a, b); break;
            case FieldKind::Int:
            case FieldKind::Enum: copyValue<int>(a, b); break;
            case FieldKind::Float: copyValue<float>(a, b); break;
            case FieldKind::Text: copyValue<std::string>(a, b); break;
            case FieldKind::Vec2: copyValue<glm::vec2>(a, b); break;
            case FieldKind::Vec3: copyValue<glm::vec3>(a, b); break;
            case FieldKind::Vec4: copyValue<glm::vec4>(a, b); break;
            case FieldKind::Quat: copyValue<glm::quat>(a, b); break;
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                // A single reference is handled as a list of one, at index 0.
                const std::size_t n = a.list ? a.listSize(a.value) : 1;
                if (a.list) b.listResize(b.value, n);
                for (std::size_t i = 0; i < n; ++i)
                    if (!copyRef(a, b, i, remap)) {
                        logDebug("Copy of " + std::string(owner) + ": field " + a.name +
                                 (a.list ? "[" + std::to_string(i) + "]" : std::string()) +
                                 " points at an object the copy cannot point at; it was left empty.");
                        // When the remap fails nothing has been written yet, so the slot is
                        // cleared explicitly.
                        b.assignRef(b.value, i, nullptr);
                        ++failures;
                    }
                break;
            }
            case FieldKind::Records: {
                const std::size_t n = a.listSize(a.value);
                b.listResize(b.value, n);
                for (std::size_t i = 0; i < n; ++i) {
                    FieldList ra, rb;
                    a.describeRecord(ra, a.value, i);
                    b.describeRecord(rb, b.value, i);
                    // The owner text grows into a path for the log: owner "A", field "b", record 2
                    // gives "A.b[2]".
                    failures += copyFields(ra, rb, remap, std::string(owner) + "." + a.name + "[" + std::to_string(i) + "]");
                }
                break;
            }
        }
    }
    return failures;
}

std::string typeNameOf(const Component& component) {
    if (const std::string& registered = ComponentTypes::nameOf(component); !registered.empty()) return registered;
    const char* raw = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(raw);
}

}  // namespace apex
