/*
 * Keeps one table of names indexed by layer number and searches it from layer 0 upwards, both to
 * look a name up and to stop two layers sharing one. An empty string marks a layer without a name.
 */
#include "platform/core/LayerNames.h"

#include <array>

#include "platform/core/Log.h"

namespace apex {
namespace {

std::array<std::string, LayerNames::kCount>& names() {
    static std::array<std::string, LayerNames::kCount> table;
    return table;
}

}  // namespace

void LayerNames::set(const int layer, const std::string_view name) {
    if (layer < 0 || layer >= kCount) return;
    // Repeating a layer's own name passes, as other equals layer. An empty name finds -1, so it
    // gets through and clears the entry.
    if (const int other = find(name); other >= 0 && other != layer) {
        logDebug("The layer name " + std::string(name) + " already names layer " + std::to_string(other) +
                 "; layer " + std::to_string(layer) + " keeps its number.");
        return;
    }
    names()[static_cast<std::size_t>(layer)] = std::string(name);
}

int LayerNames::find(const std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::nameOf(const int layer) {
    if (layer < 0 || layer >= kCount) return std::to_string(layer);
    const std::string& n = names()[static_cast<std::size_t>(layer)];
    return n.empty() ? std::to_string(layer) : n;
}

}  // namespace apex
