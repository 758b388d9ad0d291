/*
 * Builds the world of the chase and measures how it went. build() lays the terrain, then places
 * movers and enemies on it and keeps plain pointers to them; the other methods read those
 * pointers, so the objects must still be alive. One height function shapes the ground, sets the
 * starting heights and later tells who fell through.
 */
#include "ChaseScene.h"

#include <cmath>

#include "ChaseRules.h"

using namespace apex;

namespace chase {

float groundHeight(const float x, const float z) { return 2.0f * std::sin(0.05f * x) * std::cos(0.05f * z); }

namespace {

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;  // a cylinder of 1 between the caps

CharacterController& animal(GameObject& o) {
    auto& cc = o.addComponent<CharacterController>();
    cc.radius = kRadius;
    cc.height = kHeight;
    return cc;
}

}  // namespace

// Adds to the two lists without clearing them, so a second call would mix two scenes in the
// counts.
void ChaseScene::build(const int enemyCount, const bool solidMovers) {
    // The movers keep to their circles through the pack: movers and enemies pass through
    // each other, while enemies still jostle one another.
    PhysicsWorld::get().setLayerCollision(kMoverLayer, kEnemyLayer, solidMovers);
    auto& ground = GameObject::create("Ground");
    const auto data = TerrainData::fromFunction(257, 257, 1.0f, glm::vec3(0.0f), groundHeight);
    ground.addComponent<TerrainCollider>().data = data;
    ground.addComponent<Terrain>().data = data;

    for (int i = 0; i < 6; ++i) {
        auto& o = GameObject::create(i == 0 ? "Player" : "Ally");
        o.setLayer(kMoverLayer);
        const float r = 30.0f + 2.0f * i;
        const float a = glm::radians(60.0f * i);
        const float x = r * std::cos(a), z = r * std::sin(a);
        // The position is the middle of the capsule, so half its height puts the feet on the
        // ground.
        o.transform().setPosition({x, groundHeight(x, z) + kHeight * 0.5f, z});
        animal(o);
        auto& m = o.addComponent<Mover>();
        m.radius = r;
        movers.push_back(&m);
    }
    for (int i = 0; i < enemyCount; ++i) {
        auto& o = GameObject::create("Enemy");
        o.setLayer(kEnemyLayer);
        // Each enemy is turned about 137.5 degrees from the last while the distance cycles from 20
        // to 59, so enemy 40 is back at 20 but in another direction.
        const float a = 2.399963f * i;
        const float d = 20.0f + static_cast<float>(i % 40);
        const float x = d * std::cos(a), z = d * std::sin(a);
        const glm::vec3 at(x, groundHeight(x, z) + 1.5f, z);
        o.transform().setPosition(at);
        animal(o);
        auto& e = o.addComponent<Enemy>();
        e.start = at;
        enemies.push_back(&e);
    }
}

// Straight-line distance, height included, so the drop from the raised start counts and a walk
// back to the start does not.
double ChaseScene::meanMoved() const {
    if (enemies.empty()) return 0.0;
    double sum = 0.0;
    for (const Enemy* e : enemies) sum += glm::length(e->transform().position() - e->start);
    return sum / static_cast<double>(enemies.size());
}

int ChaseScene::fellThrough() const {
    int n = 0;
    for (const Enemy* e : enemies) {
        const glm::vec3 p = e->transform().position();
        // With the ground at 0.5, a middle at 0.4 puts the feet at -0.6, below the -0.5 limit, and
        // counts.
        n += p.y - kHeight * 0.5f < groundHeight(p.x, p.z) - 1.0f;
    }
    return n;
}

int ChaseScene::bitesLanded() const {
    int n = 0;
    for (const Mover* m : movers) n += m->bitten;
    return n;
}

}  // namespace chase
