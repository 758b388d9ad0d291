#pragma once
// Names for the 32 layers an object can be on, so scene files and the tree dump say
// "enemy" rather than 3. The game names its layers (and says which collide) at start-up.

#include <string>
#include <string_view>

namespace apex {

class LayerNames {
public:
    static constexpr int kCount = 32;
    // Names a layer; a name given to a second layer is refused with a log line.
    static void set(int layer, std::string_view name);
    // The layer of a name, or -1.
    static int find(std::string_view name);
    // The layer's name, or its number as text when it has none.
    static std::string nameOf(int layer);
};

}  // namespace apex
