// The living world's animals: hostile animals finding, chasing and biting the player's
// animal and its clan, prey that run from the player and wander, and the clan following
// the player and fighting back. Headless, 1/60 s frames, on rolling ground. Prints the
// simulation's time per frame for 200 and for 800 animals.
//
//   world_bench [--frames N] [--animals N]   (one count instead of 200 and 800)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "combat/StatusC.h"
#include "platform/anim/Animation.h"
#include "platform/core/core.h"
#include "platform/kit/AttackStatus.h"
#include "platform/physics/physics.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"
#include "world/PatrollingAiC.h"

using namespace apex;

namespace {

constexpr glm::vec3 kCentre{256.0f, 0.0f, 256.0f};

float groundHeight(const float x, const float z) { return 2.0f * std::sin(0.05f * x) * std::cos(0.05f * z); }

GameObject& animal(const char* name, const char* tag, const float x, const float z) {
    GameObject& o = GameObject::create(name);
    o.setTag(tag);
    o.transform().setPosition({x, groundHeight(x, z) + 1.0f, z});
    o.addComponent<CharacterController>();
    auto& clips = o.addComponent<Animation>();
    clips.playAutomatically = false;
    for (const char* clip : {"Run", "Walk", "Idle", "Hurt", "Bite0", "Bite1"}) clips.addClip(clip, 1.0f, WrapMode::Loop);
    return o;
}

combat::StatusC& status(GameObject& o, const int health, const bool immortal) {
    auto& s = o.addComponent<combat::StatusC>();
    s.maxHealth = 1000;
    s.health = health;
    s.atk = 10;
    s.immortal = immortal;  // nobody dies, so the population stays as built
    return s;
}

GameObject& bite(const char* name) {
    GameObject& o = GameObject::create(name);
    auto& volume = o.addComponent<SphereCollider>();
    volume.radius = 1.0f;
    volume.isTrigger = true;
    o.addComponent<AttackStatus>().lifetime = 0.2f;
    o.setActive(false);
    return o;
}

struct World {
    explicit World(const int animals) {
        GameObject& ground = GameObject::create("Terrain");
        const auto data = TerrainData::fromFunction(513, 513, 1.0f, glm::vec3(0.0f), groundHeight);
        ground.addComponent<TerrainCollider>().data = data;
        ground.addComponent<Terrain>().data = data;
        GameObject& enemyBite = bite("EnemyBite");
        GameObject& clanBite = bite("ClanBite");

        GameObject& player = animal("Cat", "Player", kCentre.x, kCentre.z);
        status(player, 1000, true);
        for (int i = 0; i < 3; ++i) {
            GameObject& pup = animal("Pup", "Untagged", kCentre.x + 2.0f * i, kCentre.z + 3.0f);
            status(pup, 1000, true);
            auto& ai = pup.addComponent<world::AIfriendC>();
            ai.master = &player;
            ai.movingAnimation = "Run";
            ai.idleAnimation = "Idle";
            ai.attackAnimation = {"Bite0", "Bite1"};
            ai.attackPrefab = &clanBite;
            ai.approachDistance = 2.5f;
        }
        // Three hostile animals for every prey animal, scattered over a disc that grows with
        // their number (90 m in radius for 200), so more animals means more land, not a denser
        // crowd; every other hostile one was hurt before, so it searches far.
        const int rings = static_cast<int>(80.0f * std::sqrt(static_cast<float>(animals) / 200.0f));
        for (int i = 0; i < animals; ++i) {
            const float a = 2.399963f * static_cast<float>(i);
            const float d = 10.0f + static_cast<float>(i % rings);
            const bool hostile = i % 4 != 3;
            GameObject& o = animal(hostile ? "Wolf" : "Deer", "Untagged", kCentre.x + d * std::cos(a),
                                   kCentre.z + d * std::sin(a));
            status(o, hostile && i % 2 == 0 ? 999 : 1000, true);
            auto& ai = o.addComponent<world::AIsetC>();
            ai.Agressive = hostile;
            ai.movingAnimation = "Run";
            ai.walkAnimation = "Walk";
            ai.idleAnimation = "Idle";
            ai.hurtAnimation = "Hurt";
            ai.attackAnimation = {"Bite0", "Bite1", "Bite1"};
            ai.bulletPrefab = &enemyBite;
            o.addComponent<world::PatrollingAiC>();
        }
    }
    Engine engine;
};

int option(const int argc, char** argv, const char* name, const int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i + 1], &end, 10);
            if (end && *end == '\0' && v > 0) return static_cast<int>(v);
            std::fprintf(stderr, "world_bench: %s wants a whole number above 0, got '%s'; using %d.\n", name,
                         argv[i + 1], fallback);
        }
    return fallback;
}

// Milliseconds of simulation per frame, after a warm-up second in which the chases begin.
double frameMs(const int animals, const int frames) {
    Random::seed(20261225);
    World world(animals);
    world.engine.runSeconds(1.0);
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) world.engine.step(1.0 / 60.0);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - begin).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = option(argc, argv, "--frames", 600);
    const int only = option(argc, argv, "--animals", 0);
    std::vector<int> counts = only > 0 ? std::vector<int>{only} : std::vector<int>{200, 800};
    for (const int n : counts) {
        const double ms = frameMs(n, frames);
        std::printf("world: %d animals with the player and three of its clan, %d frames\n", n, frames);
        std::printf("METRIC world_frame_ms_%d %.3f ms\n", n, ms);
        benchmark::DoNotOptimize(ms);
    }
    return 0;
}
