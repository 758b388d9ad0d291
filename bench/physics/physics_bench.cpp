// What one physics step costs in a busy field: 200 walking character controllers on a
// 257 x 257 heightfield, 50 trigger volumes and 200 ray casts. Ends with METRIC lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../common/Median.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

using namespace apex;

namespace {

// Field builds the whole scene: terrain, walkers on circles, trigger zones on some of those
// circles and, if asked, a component that casts rays in each fixed step. It then runs 50 frames,
// so measurements start with everyone already moving. The benchmark cases and printMetrics either
// step the complete field or leave the rays out and time single moves, ray casts and sphere
// queries directly. Placement uses fixed formulas instead of random numbers, so each Field starts
// from the same layout.
constexpr int kControllers = 200;
constexpr int kTriggers = 50;
constexpr int kRays = 200;
// The golden angle in radians. Turning by it from one point to the next keeps sunflower() from
// lining its points up in spokes.
constexpr float kGolden = 2.399963f;

// Shapes the terrain and also sets the starting heights of walkers, zones and level rays, so they
// all follow the same surface. Its values stay between -2 and 2.
float ground(const float x, const float z) { return 2.0f * std::sin(0.05f * x) * std::cos(0.05f * z); }

// The square root gives each point the same share of area, so density is even from the middle
// outwards. With a spacing of 7.5, point 0 lies about 5.3 from the origin and point 199 about
// 105.9.
glm::vec3 sunflower(const int i, const float spacing, const float y = 0.0f) {
    const float r = spacing * std::sqrt(static_cast<float>(i) + 0.5f);
    return {r * std::cos(kGolden * i), y, r * std::sin(kGolden * i)};
}

// Walks a circle around where it started, at 3 units per second, with gravity 10.
class Circler : public Component {
public:
    // Shared by all walkers of all fields and never reset, so a reader has to take the difference
    // between two readings.
    static inline long long zonesEntered = 0, zoneStays = 0;
    void onTriggerEnter(Collider&) override { ++zonesEntered; }
    void onTriggerStay(Collider&) override { ++zoneStays; }

    glm::vec3 centre{0.0f};
    float radius = 8.0f;
    float angle = 0.0f;
    float fall = 0.0f;

    // Advances angle and fall, so call it once per move. At radius 8 and dt 0.02 the angle grows
    // by 0.0075 rad, an arc of 0.06, which is also the cap on the horizontal step. A walker that
    // was held up therefore catches up at walking speed instead of jumping to its target.
    glm::vec3 nextMotion(const float dt) {
        angle += 3.0f / radius * dt;
        const glm::vec3 target = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius;
        glm::vec3 step = target - transform().position();
        step.y = 0.0f;
        const float len = glm::length(step);
        if (len > 3.0f * dt) step *= 3.0f * dt / len;
        // On the ground the falling speed goes back to -1 instead of building up, which still
        // leaves a small downward push. With dt 0.02 it becomes -1.2 and moves the walker down by
        // 0.024.
        if (controller->isGrounded() && fall < 0.0f) fall = -1.0f;
        fall -= 10.0f * dt;
        return step + glm::vec3(0.0f, fall * dt, 0.0f);
    }
    void fixedUpdate() override { controller->move(nextMotion(Time::deltaTime())); }

    // Not checked for null: Field sets it before the first step.
    CharacterController* controller = nullptr;
};

// The rays a busy frame casts: half look down for the ground, half look across at waist height.
std::vector<Ray> benchRays() {
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        const glm::vec3 at = sunflower(i, 7.5f);
        if (i % 2 == 0) {
            // Starting at height 30 over ground between -2 and 2, these rays need 28 to 32 units
            // to reach it, within the callers' limit of 40.
            rays.push_back({at + glm::vec3(0, 30, 0), {0, -1, 0}});
        } else {
            const float a = 1.7f * i;
            rays.push_back({at + glm::vec3(0, ground(at.x, at.z) + 1.0f, 0), {std::cos(a), 0, std::sin(a)}});
        }
    }
    return rays;
}

class RayCaster : public Component {
public:
    std::vector<Ray> rays = benchRays();
    int hits = 0;
    void fixedUpdate() override {
        auto& world = PhysicsWorld::get();
        RaycastHit hit;
        for (const Ray& r : rays) hits += world.raycast(r, hit, 40.0f);
    }
};

// With castRays false, caster stays null, so only code that builds the field with rays may read
// caster->hits.
struct Field {
    Engine engine;
    std::vector<Circler*> walkers;
    RayCaster* caster = nullptr;

    explicit Field(const bool castRays = true) {
        auto& terrain = GameObject::create("Terrain");
        const auto data = TerrainData::fromFunction(257, 257, 1.0f, glm::vec3(0.0f), ground);
        terrain.addComponent<TerrainCollider>().data = data;
        terrain.addComponent<Terrain>().data = data;
        for (int i = 0; i < kControllers; ++i) {
            glm::vec3 at = sunflower(i, 7.5f);
            at.y = ground(at.x, at.z) + 1.05f;
            auto& o = GameObject::create("Walker");
            // The sphere queries filter with layerBit(8); change both together or they stop
            // finding walkers.
            o.setLayer(8);
            o.transform().setPosition(at);
            auto& c = o.addComponent<Circler>();
            c.controller = &o.addComponent<CharacterController>();
            c.radius = 4.0f + static_cast<float>(i % 5);
            c.angle = 0.7f * i;
            // Worked back from the starting point, so each walker already stands on its circle at
            // its starting angle.
            c.centre = at - glm::vec3(std::cos(c.angle), 0, std::sin(c.angle)) * c.radius;
            walkers.push_back(&c);
        }
        // Each zone sits on the path of one walker in four, so walkers pass through them.
        for (int i = 0; i < kTriggers; ++i) {
            const Circler& w = *walkers[static_cast<std::size_t>(i) * kControllers / kTriggers];
            // Two radians ahead of the walker. On the smallest circle, radius 4, that is about 6.7
            // units away in a straight line, so walkers start outside their 3-unit zone and enter
            // it later.
            glm::vec3 at = w.centre + glm::vec3(std::cos(w.angle + 2.0f), 0, std::sin(w.angle + 2.0f)) * w.radius;
            at.y = ground(at.x, at.z) + 1.0f;
            auto& o = GameObject::create("Zone");
            o.transform().setPosition(at);
            auto& s = o.addComponent<SphereCollider>();
            s.radius = 3.0f;
            s.isTrigger = true;
        }
        if (castRays) caster = &GameObject::create("Eyes").addComponent<RayCaster>();
        engine.clock().fixedDeltaTime = 0.02f;
        engine.runFrames(50, 0.02);  // one fixed step per frame; everyone standing and walking
    }
    // Has to match fixedDeltaTime, or a frame no longer holds exactly one physics step.
    void step() { engine.step(0.02); }
};

void BM_PhysicsStep(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.step();
    benchmark::DoNotOptimize(field.caster->hits);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// Moves one walker per iteration, in turn and outside the engine's step. The time includes
// nextMotion().
void BM_ControllerMove(benchmark::State& state) {
    Field field(false);
    std::size_t i = 0;
    for (auto _ : state) {
        Circler& c = *field.walkers[i++ % field.walkers.size()];
        benchmark::DoNotOptimize(c.controller->move(c.nextMotion(0.02f)));
    }
}
BENCHMARK(BM_ControllerMove);

void BM_Raycast(benchmark::State& state) {
    Field field(false);
    const auto rays = benchRays();
    auto& world = PhysicsWorld::get();
    RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.raycast(rays[i++ % rays.size()], hit, 40.0f));
}
BENCHMARK(BM_Raycast);

void BM_OverlapSphere(benchmark::State& state) {
    Field field(false);
    auto& world = PhysicsWorld::get();
    // Starting points are spaced so that a 15-unit circle covers about four of them, (15 / 7.5)
    // squared, so 64 slots leave ample room.
    Collider* found[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 at = field.walkers[i++ % field.walkers.size()]->transform().position();
        benchmark::DoNotOptimize(world.overlapSphere(at, 15.0f, found, layerBit(8)));
    }
}
BENCHMARK(BM_OverlapSphere);

using apex::bench::medianNs;

void printMetrics() {
    {
        Field field;
        // Readings taken after the warm-up, so that only the timed steps count. The divisor 301.0
        // below must equal the number of samples.
        const long long entered = Circler::zonesEntered, stays = Circler::zoneStays;
        const int hits = field.caster->hits;
        const double ns = medianNs([&] { field.step(); }, 301);
        // What the steps did, so the figure is known to come from a busy field.
        std::printf("field: per step %.2f walkers entering zones, %.1f inside them, %.0f of %d rays hitting\n",
                    (Circler::zonesEntered - entered) / 301.0, (Circler::zoneStays - stays) / 301.0,
                    (field.caster->hits - hits) / 301.0, kRays);
        std::printf("METRIC physics_step_ms %.3f ms\n", ns / 1e6);
    }
    {
        Field field(false);
        const double ns = medianNs(
            [&] {
                for (Circler* c : field.walkers) c->controller->move(c->nextMotion(0.02f));
            },
            301);
        // One sample moves all 200 walkers, so a median of 400,000 ns prints as 2.000 us per move.
        std::printf("METRIC controller_move_us %.3f us\n", ns / kControllers / 1e3);
    }
    {
        Field field(false);
        const auto rays = benchRays();
        auto& world = PhysicsWorld::get();
        RaycastHit hit;
        int hits = 0;
        const double ns = medianNs(
            [&] {
                for (const Ray& r : rays) hits += world.raycast(r, hit, 40.0f);
            },
            301);
        std::printf("METRIC raycast_us %.3f us\n", ns / kRays / 1e3);
        benchmark::DoNotOptimize(hits);
    }
    {
        Field field(false);
        auto& world = PhysicsWorld::get();
        Collider* found[64];
        std::size_t total = 0;
        const double ns = medianNs(
            [&] {
                for (const Circler* c : field.walkers)
                    total += world.overlapSphere(c->transform().position(), 15.0f, found, layerBit(8));
            },
            301);
        std::printf("METRIC overlap_sphere_us %.3f us\n", ns / kControllers / 1e3);
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

int main(int argc, char** argv) { return apex::bench::runThenPrint(argc, argv, printMetrics); }
