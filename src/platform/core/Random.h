#pragma once
// The game's one random generator. Seeded runs repeat exactly on every platform,
// so the generator and the range mappings are our own, not the standard library's.

#include <cstdint>

namespace apex {

class Random {
public:
    static void seed(std::uint64_t seed);
    // Whole numbers drawn uniformly from [min, max); max <= min gives min.
    static int range(int min, int max);
    // Floats drawn uniformly from [min, max], both ends included.
    static float range(float min, float max);
    // A float in [0, 1].
    static float value();
    static std::uint64_t nextBits();
};

}  // namespace apex
