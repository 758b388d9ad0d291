#pragma once
// The Sandbox made playable: the player's animal (WASD or the stick, Space jumps, J
// bites, Ctrl casts ice, R runs, M shows the map), a hare that flees and bleeds, a grey
// hare that only wanders, and the minimap in its panel (the kit's MinimapPicture). The scene file puts them
// together with the kit's motor, input controller, follow camera and pop-ups.

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/core.h"
#include "platform/kit/Damageable.h"

namespace apex {
class Image;
}  // namespace apex

namespace apex::content {

// The player's animal: bites with the game's key "A" (a copy of `bitePrefab` at its
// mouth), casts the ice ray with "Fire2" (the library prefab `iceRayPrefab`, aimed low
// over the ground ahead), shows its gait, and turns the minimap on and
// off with M. Thorns and bites cost it health, which the log tells.
class SandboxPredator final : public Component, public Damageable {
public:
    Handle<GameObject> bitePrefab;
    std::string iceRayPrefab = "IceRay";
    Handle<GameObject> minimap;
    Handle<GameObject> mapPanel;
    int attack = 10;
    float biteEvery = 0.45f;
    float iceEvery = 2.0f;
    int maxHealth = 100;
    int health = 100;

    void describe(FieldList& f) override;
    void update() override;

    std::string takePhysicalDamage(int amount, int) override { return hurt(amount); }
    std::string takeMagicDamage(int amount, int) override { return hurt(amount); }
    void heal(int hp, int) override;
    // The sandbox predator shrugs off statuses and buffs.
    void applyAbnormalStatus(int, float) override {}
    void applyBuff(int, float, int) override {}

private:
    std::string hurt(int amount);
    void bite();
    void castIce();

    float iceCooldown_ = 0.0f;
    float cooldown_ = 0.0f;
    int bites_ = 0;
    int jumps_ = 0;
};

// A hare: grazes until `threat` comes near, then bolts straight away for a while and
// stops to catch its breath. Bites cost it health, shown on `healthFill`; at none it
// drops, and a little later a new hare comes out of the grass where it started.
class SandboxHare final : public Component, public Damageable, public Flinchable {
public:
    Handle<GameObject> threat;
    Handle<Image> healthFill;
    int maxHealth = 60;
    int health = 60;
    int defence = 2;
    float fleeDistance = 7.0f;
    float boltSeconds = 1.6f;
    float restSeconds = 1.4f;

    void describe(FieldList& f) override;
    void start() override { home_ = transform().position(); }
    void update() override;

    std::string takePhysicalDamage(int amount, int) override { return hurt(amount - defence); }
    std::string takeMagicDamage(int amount, int) override { return hurt(amount); }
    void heal(int hp, int) override { setHealth(std::min(maxHealth, health + hp)); }
    // Only ice reaches a hare: it stands frozen for 0.8 s a tick.
    void applyAbnormalStatus(int statusId, float duration) override;
    void applyBuff(int, float, int) override {}
    void flinch(const glm::vec3& direction) override;

private:
    std::string hurt(int raw);
    void setHealth(int value);
    void comeBack();

    glm::vec3 home_{0.0f};
    float iced_ = 0.0f;
    bool bolting_ = false;
    float phase_ = 0.0f;
    float deadFor_ = 0.0f;
};

// Shows the wandering hare's gait from what its roaming does.
class SandboxWanderGait final : public Component {
public:
    void update() override;
};

}  // namespace apex::content
