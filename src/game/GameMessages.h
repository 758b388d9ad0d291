#pragma once
// The messages the game sends with an argument, each declared once with its type.
// (Messages without an argument, such as the status's death message, need no entry.)

#include <glm/vec3.hpp>

#include "platform/core/Message.h"

namespace apex::game {

// A hit that makes an animal flinch; the argument is the direction the blow travelled.
inline const Message<glm::vec3> Flinch{"Flinch"};

}  // namespace apex::game
