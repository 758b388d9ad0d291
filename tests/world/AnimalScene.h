#pragma once
// Animals for the AI tests: a hunter with its status, clips and bite, a player's animal to
// chase, and a count of the attack objects the animals have spawned.

#include <set>
#include <string>

#include "WorldScene.h"
#include "combat/StatusC.h"
#include "platform/anim/Animation.h"
#include "platform/kit/AttackStatus.h"
#include "platform/ui/Canvas.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"
#include "world/PatrollingAiC.h"

namespace apex::test {

inline GameObject& makeAnimal(const std::string& name, const char* tag, const glm::vec3& at) {
    GameObject& o = GameObject::create(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>();
    return o;
}

inline combat::StatusC& giveStatus(GameObject& o, const int maxHealth = 100, const int atk = 12) {
    auto& status = o.addComponent<combat::StatusC>();
    status.maxHealth = maxHealth;
    status.health = maxHealth;
    status.atk = atk;
    status.matk = 3;
    return status;
}

// An inactive bite template; its copies are the only active attack objects.
inline GameObject& makeBite(const std::string& name = "Bite") {
    GameObject& o = GameObject::create(name);
    o.addComponent<AttackStatus>();
    o.setActive(false);
    return o;
}

inline std::vector<AttackStatus*> spawnedAttacks() { return Engine::current().findAll<AttackStatus>(); }

inline Animation& giveClips(GameObject& model, std::initializer_list<const char*> names) {
    auto& clips = model.addComponent<Animation>();
    clips.playAutomatically = false;
    for (const char* n : names) clips.addClip(n, 1.0f, WrapMode::Loop);
    return clips;
}

// A wolf that hunts, at the origin facing -Z, with run, idle, hurt and bite clips.
struct Hunter {
    explicit Hunter(Engine& engine, const int attackClips = 1) : engine(engine) {
        status = &giveStatus(body);
        clips = &giveClips(body, {"Run", "Idle", "Hurt", "Bite0", "Bite1", "Bite2"});
        GameObject& bar = GameObject::create("HealthCanvas");
        bar.setParent(&body, false);
        canvas = &bar.addComponent<Canvas>();
        ai = &body.addComponent<world::AIsetC>();
        ai->Agressive = true;
        ai->movingAnimation = "Run";
        ai->idleAnimation = "Idle";
        ai->hurtAnimation = "Hurt";
        for (int i = 0; i < attackClips; ++i) ai->attackAnimation.push_back("Bite" + std::to_string(i));
        ai->bulletPrefab = &bite;
    }
    // The bite clips seen playing over the next `seconds`.
    std::set<std::string> bitesPlayed(const double seconds) {
        std::set<std::string> seen;
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            engine.step(kFrame);
            for (const char* b : {"Bite0", "Bite1", "Bite2"})
                if (clips->isPlaying(b)) seen.insert(b);
        }
        return seen;
    }
    glm::vec3 at() const { return body.transform().position(); }

    Engine& engine;
    GameObject& body = makeAnimal("Wolf", "Enemy", {0.0f, 1.0f, 0.0f});
    GameObject& bite = makeBite();
    combat::StatusC* status = nullptr;
    Animation* clips = nullptr;
    Canvas* canvas = nullptr;
    world::AIsetC* ai = nullptr;
};

}  // namespace apex::test
