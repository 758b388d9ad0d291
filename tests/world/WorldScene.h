#pragma once
// What the world's tests share: flat ground named as the game names it, and a stand-in for
// the status component that writes down every hit it takes.

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/kit/Damageable.h"
#include "platform/physics/physics.h"
#include "world/GlobalConditionC.h"

namespace apex::test {

constexpr double kFrame = 1.0 / 60.0;

inline GameObject& makeGround(const std::string& name = "Terrain", const int layer = 0) {
    auto& o = GameObject::create(name);
    o.setLayer(layer);
    const auto data = TerrainData::fromFunction(129, 129, 1.0f, glm::vec3(0.0f),
                                                [](float, float) { return 0.0f; });
    o.addComponent<TerrainCollider>().data = data;
    o.addComponent<Terrain>().data = data;
    return o;
}

class HitBook final : public Component, public Damageable {
public:
    std::vector<std::string> hits;
    std::string takePhysicalDamage(const int amount, const int element) override {
        hits.push_back("physical " + std::to_string(amount) + " " + std::to_string(element));
        return std::to_string(amount);
    }
    std::string takeMagicDamage(const int amount, const int element) override {
        hits.push_back("magic " + std::to_string(amount) + " " + std::to_string(element));
        return std::to_string(amount);
    }
    void heal(int, int) override {}
    void applyAbnormalStatus(int, float) override {}
    void applyBuff(int, float, int) override {}
};

// The freeze flags and counters outlive scenes; every test starts from a fresh program's.
struct FreshGlobals {
    FreshGlobals() { clear(); }
    ~FreshGlobals() { clear(); }
    static void clear() {
        world::GlobalConditionC::eventVar.fill(0);
        world::GlobalConditionC::freezeAll = false;
        world::GlobalConditionC::freezePlayer = false;
        world::GlobalConditionC::interacting = false;
        world::GlobalConditionC::playerId = 0;
    }
};

inline int logLinesWith(const std::string& text) {
    int n = 0;
    for (const std::string& l : Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace apex::test
