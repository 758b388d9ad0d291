/*
 * Interns text under one mutex: a name's id is its index in the deque, and a map leads from text
 * back to id. Entries are never removed, so ids stay valid.
 */
#include "platform/core/Name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace apex {
namespace {

struct Table {
    std::mutex mutex;
    // Both containers start with the empty text at id 0, matching a default Name.
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view(), 0}};
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Name::Name(const std::string_view text) {
    if (text.empty()) return;
    Table& t = table();
    const std::lock_guard lock(t.mutex);
    if (const auto it = t.ids.find(text); it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    // The key must view the stored copy, since the caller's text may not outlive this call.
    t.ids.emplace(t.texts.back(), id_);
}

const std::string& Name::str() const {
    Table& t = table();
    const std::lock_guard lock(t.mutex);
    return t.texts[id_];  // deque keeps references stable while it grows
}

std::uint32_t Name::count() {
    Table& t = table();
    const std::lock_guard lock(t.mutex);
    return static_cast<std::uint32_t>(t.texts.size());
}

Tag untaggedTag() {
    static const Tag tag("Untagged");
    return tag;
}

}  // namespace apex
