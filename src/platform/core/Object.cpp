/*
 * Hands each Object a registry slot, reusing the most recently freed one before growing the
 * vector. Destruction empties the slot and raises its generation, so old ids no longer match when
 * it is reused.
 */
#include "platform/core/Object.h"

namespace apex {
namespace {
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t& live() {
    static std::size_t n = 0;
    return n;
}
}  // namespace

std::vector<Object::Slot>& Object::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty so a zero id is never live
    return s;
}

Object::Object() {
    auto& all = slots();
    auto& free = freeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(all.size());
        all.emplace_back();
    }
    all[index].object = this;
    id_ = {index, all[index].generation};
    ++live();
}

Object::~Object() {
    Slot& s = slots()[id_.index];
    s.object = nullptr;
    // After 4294967295 the counter wraps to 0, which must never name a live object, so it skips to
    // 1.
    if (++s.generation == 0) s.generation = 1;
    freeSlots().push_back(id_.index);
    --live();
}

std::size_t Object::liveCount() { return live(); }

}  // namespace apex
