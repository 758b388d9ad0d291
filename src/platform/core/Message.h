#pragma once
// Messages carry at most one argument: none, a number, a vector, a text or an object.
// Each message the game sends with an argument is declared once, with the argument's type,
// and found by search:
//
//     inline const Message<glm::vec3> Flinch{"Flinch"};   // the direction of the blow
//     onMessage(Flinch, [this](const glm::vec3& from) { ... });
//     target.send(Flinch, direction);
//
// Messages without an argument need no declaration: onMessage("Die", ...), send("Die").

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/core/Name.h"
#include "platform/core/Object.h"

namespace apex {

class GameObject;

enum class MessageArgKind { None, Number, Vector, Text, Object };

using MessageArg = std::variant<std::monostate, float, glm::vec3, std::string, Handle<GameObject>>;

namespace detail {
template <class A>
constexpr MessageArgKind argKindOf() {
    if constexpr (std::is_same_v<A, float>) return MessageArgKind::Number;
    else if constexpr (std::is_same_v<A, glm::vec3>) return MessageArgKind::Vector;
    else if constexpr (std::is_same_v<A, std::string>) return MessageArgKind::Text;
    else if constexpr (std::is_same_v<A, Handle<GameObject>>) return MessageArgKind::Object;
    else static_assert(sizeof(A) == 0, "a message carries a float, a glm::vec3, a std::string or a Handle<GameObject>");
}
void declareMessage(Name name, MessageArgKind kind);
}  // namespace detail

// The declared argument of a message; None for messages never declared.
MessageArgKind messageArgKind(Name name);
std::string_view messageArgKindName(MessageArgKind kind);

template <class A>
struct Message {
    explicit Message(const char* text) : name(text) { detail::declareMessage(name, detail::argKindOf<A>()); }
    Name name;
};

}  // namespace apex
