/*
 * Places prefab copies by trial: awake draws random candidates in the rectangle, rejects those in
 * an exclusion circle or on low ground, and makes the rest children of its object. It stops when
 * count is reached or the tries run out, and logs any shortfall.
 */
#include "content/Scatter.h"

#include "platform/physics/Terrain.h"
#include "platform/scenefile/PrefabLibrary.h"

namespace apex::content {

void Scatter::describe(FieldList& f) {
    f.add("prefab", prefab);
    f.add("count", count);
    f.add("centre", centre);
    f.add("size", size);
    f.addRecords("exclusions", exclusions, [](FieldList& r, Exclusion& e) {
        r.add("centre", e.centre);
        r.add("radius", e.radius);
    });
    f.add("scale", scale);
    f.add("minHeight", minHeight);
    f.add("seed", seed);
}

void Scatter::awake() {
    if (count <= 0 || !gameObject().children().empty()) return;  // a copied rule brings its props along
    if (count > kMostProps) {
        logDebug("Scatter " + gameObject().path() + " asks for " + std::to_string(count) + " " + prefab + "; it places " +
                 std::to_string(kMostProps) + ", the most one rule places.");
        // The cap also keeps count * 10 in the loop below at one million or less, well within an
        // int.
        count = kMostProps;
    }
    const PrefabRef made = PrefabLibrary::game().get(prefab);
    if (!made) {
        logDebug("Scatter " + gameObject().path() + " cannot place " + prefab + ": " + PrefabLibrary::game().lastError());
        return;
    }
    RandomStream spots(static_cast<std::uint64_t>(seed));
    const Terrain* ground = Terrain::active();
    const glm::vec2 lo = centre - size * 0.5f;
    for (int tries = 0; placed_ < count && tries < count * 10; ++tries) {
        const glm::vec2 p(spots.range(lo.x, lo.x + size.x), spots.range(lo.y, lo.y + size.y));
        // Yaw and scale are drawn before the spot is tested, so a rejected try uses up the same
        // draws as an accepted one.
        const float yaw = spots.range(0.0f, 360.0f);
        const float s = spots.range(scale.x, scale.y);
        bool excluded = false;
        for (const Exclusion& e : exclusions) excluded = excluded || glm::length(p - e.centre) < e.radius;
        // Without an active terrain the height is 0, so a minHeight above 0 then rejects every
        // spot.
        const float y = ground ? ground->sampleHeight({p.x, 0.0f, p.y}) : 0.0f;
        if (excluded || y < minHeight) continue;
        GameObject* prop = Engine::current().instantiate(made, {p.x, y, p.y}, Transform::fromEuler({0.0f, yaw, 0.0f}),
                                                         &gameObject());
        // Multiplies, so the prefab's own scale still counts.
        prop->transform().localScale *= s;
        ++placed_;
    }
    if (placed_ < count)
        logDebug("Scatter " + gameObject().path() + " found room for " + std::to_string(placed_) + " of " +
                 std::to_string(count) + " " + prefab + " (the exclusion zones or water cover too much of its area).");
}

}  // namespace apex::content
