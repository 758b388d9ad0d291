#pragma once
// The game's random numbers, in separate streams: gameplay rolls, the scattering of
// content (trees, rocks, grass) and the simulated advert networks. Each stream has its
// own state, so adding a tree to a world never shifts a seeded gameplay roll. Seeded runs
// repeat exactly on every platform, so the generator and the range mappings are our own.

#include <cstdint>
#include <deque>

namespace apex {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) { this->seed(seed); }
    void seed(std::uint64_t seed);
    // Whole numbers drawn uniformly from [min, max); max <= min gives min.
    int range(int min, int max);
    // Floats drawn uniformly from [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();
    std::uint64_t nextBits();

    // Tests: the next draws answer these values, in order, before the generator is asked
    // again (a value outside a draw's range is brought to its nearest end).
    void force(double next) { forced_.push_back(next); }
    std::size_t forcedLeft() const { return forced_.size(); }

private:
    bool takeForced(double& out);
    std::uint64_t s_[4] = {};
    std::deque<double> forced_;
};

class Random {
public:
    // The gameplay stream, which the game's rules draw from.
    static void seed(std::uint64_t seed) { gameplay().seed(seed); }
    static int range(const int min, const int max) { return gameplay().range(min, max); }
    static float range(const float min, const float max) { return gameplay().range(min, max); }
    static float value() { return gameplay().value(); }
    static std::uint64_t nextBits() { return gameplay().nextBits(); }

    static RandomStream& gameplay();
    static RandomStream& scatter();
    static RandomStream& adverts();
};

}  // namespace apex
