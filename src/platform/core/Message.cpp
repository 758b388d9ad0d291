/*
 * Remembers the argument kind each message name was declared with, in a mutex-guarded map keyed by
 * the name's id. Constructing a Message fills it, and messageArgKind reads it back.
 */
#include "platform/core/Message.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"

namespace apex {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, MessageArgKind> kinds;
};

// A local static, because Message objects at namespace scope may declare themselves before this
// file's own globals would be ready.
Table& table() {
    static Table t;
    return t;
}

}  // namespace

void detail::declareMessage(const Name name, const MessageArgKind kind) {
    Table& t = table();
    const std::lock_guard lock(t.mutex);
    // emplace leaves an existing entry alone, so it->second is the first kind. Repeating the same
    // kind is silent; a different one is only logged.
    const auto [it, fresh] = t.kinds.emplace(name.id(), kind);
    if (!fresh && it->second != kind)
        logDebug("The message " + name.str() + " is declared twice with different arguments (" +
                 std::string(messageArgKindName(it->second)) + " and " + std::string(messageArgKindName(kind)) +
                 "); the first declaration stands.");
}

MessageArgKind messageArgKind(const Name name) {
    Table& t = table();
    const std::lock_guard lock(t.mutex);
    const auto it = t.kinds.find(name.id());
    return it == t.kinds.end() ? MessageArgKind::None : it->second;
}

std::string_view messageArgKindName(const MessageArgKind kind) {
    switch (kind) {
        case MessageArgKind::None: return "none";
        case MessageArgKind::Number: return "a number";
        case MessageArgKind::Vector: return "a vector";
        case MessageArgKind::Text: return "a text";
        case MessageArgKind::Object: return "an object";
    }
    return "none";
}

}  // namespace apex
