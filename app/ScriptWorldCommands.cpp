// Script commands that move the world for a test: put an object somewhere, turn it to
// face another (send and the field commands are in ScriptFieldCommands.cpp).

#include <cmath>

#include "GameHost.h"
#include "ScriptCommands.h"
#include "platform/core/core.h"

namespace apex::app {
namespace {

using Result = std::optional<std::string>;
using Args = std::vector<std::string>;

Result coordinates(const Args& a) {
    for (std::size_t i = 1; i < a.size(); ++i)
        if (auto why = script::number(a[i], "teleport", -1e7, 1e7)) return why;
    return std::nullopt;
}

}  // namespace

void addWorldCommands(ScriptCommands& table) {
    table.add({"teleport", "PATH X Y Z", 4, 4, coordinates, [](ScriptTurn& t) -> Result {
                   GameObject* o = t.host.find(t.args[0]);
                   if (!o) return "there is no object " + t.args[0];
                   o->transform().setPosition(
                       {script::toNumber(t.args[1]), script::toNumber(t.args[2]), script::toNumber(t.args[3])});
                   return std::nullopt;
               }});
    // Turns about the vertical only, as an animal on the ground turns.
    table.add({"face", "MOVER TARGET", 2, 2, nullptr, [](ScriptTurn& t) -> Result {
                   GameObject* mover = t.host.find(t.args[0]);
                   if (!mover) return "there is no object " + t.args[0];
                   const GameObject* target = t.host.find(t.args[1]);
                   if (!target) return "there is no object " + t.args[1];
                   const glm::vec3 d = target->transform().position() - mover->transform().position();
                   if (d.x * d.x + d.z * d.z < 1e-12f) return t.args[0] + " stands on " + t.args[1] + "; there is no way to face";
                   const float yaw = std::atan2(-d.x, -d.z);  // forward is -Z
                   mover->transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
                   return std::nullopt;
               }});
}

}  // namespace apex::app
