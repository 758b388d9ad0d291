#pragma once
// Where a component sits in the render registry's list. A copied component is a new
// component: it is not in any list until it is enabled, so the slot does not travel.

namespace apex {

struct RegistrySlot {
    int index = -1;
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

}  // namespace apex
