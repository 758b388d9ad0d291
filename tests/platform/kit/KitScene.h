#pragma once
// What the kit's tests share: flat ground, and a stand-in for the game's status
// component that answers hits the way a test tells it to and writes down every call.

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"

namespace apex::test {

constexpr double kFrame = 1.0 / 60.0;

inline GameObject& makeGround(const std::function<float(float, float)>& h = [](float, float) { return 0.0f; }) {
    auto& o = GameObject::create("Terrain");
    const auto data = TerrainData::fromFunction(129, 129, 1.0f, glm::vec3(0.0f), h);
    o.addComponent<TerrainCollider>().data = data;
    o.addComponent<Terrain>().data = data;
    return o;
}

class StatusDouble final : public Component, public Damageable, public Flinchable {
public:
    std::string answer = "7";  // what every hit answers
    std::vector<std::string> calls;
    std::vector<glm::vec3> flinches;
    int healed = 0;

    std::string takePhysicalDamage(const int amount, const int element) override {
        calls.push_back("physical " + std::to_string(amount) + " " + std::to_string(element));
        return answer;
    }
    std::string takeMagicDamage(const int amount, const int element) override {
        calls.push_back("magic " + std::to_string(amount) + " " + std::to_string(element));
        return answer;
    }
    void heal(const int hp, const int mp) override {
        healed += hp;
        calls.push_back("heal " + std::to_string(hp) + " " + std::to_string(mp));
    }
    void applyAbnormalStatus(const int id, const float d) override {
        calls.push_back("status " + std::to_string(id) + " " + std::to_string(static_cast<int>(d)));
    }
    void applyBuff(const int id, const float d, const int amount) override {
        calls.push_back("buff " + std::to_string(id) + " " + std::to_string(static_cast<int>(d)) + " " +
                        std::to_string(amount));
    }
    void flinch(const glm::vec3& direction) override { flinches.push_back(direction); }
};

// A character that can be hit: a character controller, a tag and the status double.
inline StatusDouble& makeCharacter(const std::string& name, const std::string& tag, const glm::vec3& at) {
    auto& o = GameObject::create(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>();
    return o.addComponent<StatusDouble>();
}

inline int logLinesWith(const std::string& text) {
    int n = 0;
    for (const std::string& l : Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace apex::test
