// Script commands that reach into the scene through the components' described fields,
// build prefabs, force the gameplay rolls and send messages with their argument:
//
//   expect field PATH Type.field VALUE    set PATH Type.field VALUE
//   spawn PREFAB X Y Z                    roll N...
//   send PATH MESSAGE [ARG]
//
// VALUE is written as the tree dump shows it (vectors as 1,2,3, objects by path or none).
// send's ARG is read as the message's declared argument: a number, x,y,z, a text or the
// path of an object.

#include "GameHost.h"
#include "ScriptCommands.h"
#include "platform/core/FieldText.h"
#include "platform/core/core.h"
#include "platform/scenefile/PrefabLibrary.h"

namespace apex::app {
namespace {

using Result = std::optional<std::string>;
using Args = std::vector<std::string>;

Result fieldAt(GameHost& host, const std::string& path, const std::string& name, FieldList& fields,
               const Field*& field) {
    GameObject* o = host.find(path);
    if (!o) return "there is no object " + path;
    if (std::string e = findField(*o, name, fields, field); !e.empty()) return e;
    return std::nullopt;
}

Result messageArgument(GameHost& host, const Name message, const std::string& text, MessageArg& out) {
    switch (messageArgKind(message)) {
        case MessageArgKind::None: return "the message " + message.str() + " carries no argument";
        case MessageArgKind::Number:
            if (auto why = script::number(text, message.str(), -1e9, 1e9)) return why;
            out = static_cast<float>(script::toNumber(text));
            return std::nullopt;
        case MessageArgKind::Vector: {
            glm::vec3 v(0.0f);
            FieldList probe;
            probe.add("direction", v);
            if (!fieldFromText(probe.fields()[0], text).empty()) return message.str() + " carries a vector: x,y,z";
            out = v;
            return std::nullopt;
        }
        case MessageArgKind::Text: out = text; return std::nullopt;
        case MessageArgKind::Object: {
            GameObject* o = host.find(text);
            if (!o) return "there is no object " + text;
            out = Handle<GameObject>(o);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

void addFieldCommands(ScriptCommands& table) {
    table.add({"expect field", "PATH Type.field VALUE", 3, 3, nullptr, [](ScriptTurn& t) -> Result {
                   FieldList fields;
                   const Field* field = nullptr;
                   if (auto why = fieldAt(t.host, t.args[0], t.args[1], fields, field)) return why;
                   std::string error;
                   if (fieldEquals(*field, t.args[2], error)) return std::nullopt;
                   return error.empty() ? t.args[1] + " is " + fieldToText(*field) : error;
               }});
    table.add({"set", "PATH Type.field VALUE", 3, 3, nullptr, [](ScriptTurn& t) -> Result {
                   FieldList fields;
                   const Field* field = nullptr;
                   if (auto why = fieldAt(t.host, t.args[0], t.args[1], fields, field)) return why;
                   if (std::string e = fieldFromText(*field, t.args[2]); !e.empty()) return e;
                   return std::nullopt;
               }});
    table.add({"spawn", "PREFAB X Y Z", 4, 4,
               [](const Args& a) -> Result {
                   for (std::size_t i = 1; i < a.size(); ++i)
                       if (auto why = script::number(a[i], "spawn", -1e7, 1e7)) return why;
                   return std::nullopt;
               },
               [](ScriptTurn& t) -> Result {
                   const PrefabRef prefab = PrefabLibrary::game().get(t.args[0]);
                   if (!prefab) return PrefabLibrary::game().lastError();
                   const glm::vec3 at(script::toNumber(t.args[1]), script::toNumber(t.args[2]), script::toNumber(t.args[3]));
                   Engine::current().instantiate(prefab, at, glm::quat(1, 0, 0, 0));
                   return std::nullopt;
               }});
    // The next gameplay draws answer these numbers, in order.
    table.add({"roll", "N...", 1, 64,
               [](const Args& a) -> Result {
                   for (const std::string& n : a)
                       if (auto why = script::number(n, "roll", -1e9, 1e9)) return why;
                   return std::nullopt;
               },
               [](ScriptTurn& t) -> Result {
                   for (const std::string& n : t.args) Random::gameplay().force(script::toNumber(n));
                   return std::nullopt;
               }});
    table.add({"send", "PATH MESSAGE [ARGUMENT]", 2, 3, nullptr, [](ScriptTurn& t) -> Result {
                   GameObject* o = t.host.find(t.args[0]);
                   if (!o) return "there is no object " + t.args[0];
                   const Name message(t.args[1]);
                   MessageArg arg;
                   if (t.args.size() == 3)
                       if (auto why = messageArgument(t.host, message, t.args[2], arg)) return why;
                   o->send(message, arg);
                   t.settleFrames = 1;
                   return std::nullopt;
               }});
}

}  // namespace apex::app
