/*
 * Turns a recipe of hills, cliffs, pads and lakes into a grid of heights and the scene objects
 * that use it. On waking, the sample count and spacing are first brought into range, then the
 * heights are built, handed to the terrain components, and a water or ice child is made for the
 * lakes that lack one. Within the grid the order matters: map and hills add up, cliffs rise on
 * top, and pads and then lakes reshape the result, so a later step overrides an earlier one.
 */
#include "content/TerrainRecipe.h"

#include <algorithm>
#include <cmath>

#include "content/HeightMapFile.h"
#include "platform/core/ContentDir.h"
#include "platform/physics/physics.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

namespace apex::content {
namespace {

// 0 inside the core, 1 past core + blend, smooth between.
float falloff(const float distance, const float core, const float blend) {
    if (distance <= core) return 0.0f;
    // No blend means a hard edge, and leaving here also avoids dividing by zero. With core 10 and
    // blend 10, a distance of 12.5 gives t = 0.25 and a result of about 0.16.
    if (blend <= 0.0f || distance >= core + blend) return 1.0f;
    const float t = (distance - core) / blend;
    return t * t * (3.0f - 2.0f * t);
}

// Distance from a point to the segment from a to b.
float segmentDistance(const glm::vec2 p, const glm::vec2 a, const glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping t measures from the nearer end once the point is past it, which is what rounds a
    // cliff's ends. If both ends coincide, t is 0 and the cliff becomes a round hill.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Distance from a point to a rectangle (0 inside).
float rectDistance(const glm::vec2 p, const glm::vec2 centre, const glm::vec2 half) {
    // Past a corner both parts count: 3 m out along x and 4 m along z is 5 m away, so shores curve
    // round the corners.
    const glm::vec2 d = glm::max(glm::abs(p - centre) - half, glm::vec2(0.0f));
    return glm::length(d);
}

// The ground under a frozen lake lies this far below the ice's surface.
constexpr float kIceThickness = 0.04f;
const glm::vec4 kIceColour{0.56f, 0.76f, 0.93f, 0.88f};

}  // namespace

void TerrainRecipe::describe(FieldList& f) {
    f.add("samples", samples);
    f.add("spacing", spacing);
    f.add("centre", centre);
    f.add("heightMap", heightMap);
    f.add("heightScale", heightScale);
    f.add("color", color);
    f.addRecords("hills", hills, [](FieldList& r, Hill& h) {
        r.add("amplitude", h.amplitude);
        r.add("waveX", h.waveX);
        r.add("waveZ", h.waveZ);
        r.add("phase", h.phase);
    });
    f.addRecords("cliffs", cliffs, [](FieldList& r, Cliff& c) {
        r.add("from", c.from);
        r.add("to", c.to);
        r.add("height", c.height);
        r.add("width", c.width);
        r.add("face", c.face);
    });
    f.addRecords("pads", pads, [](FieldList& r, Pad& p) {
        r.add("centre", p.centre);
        r.add("radius", p.radius);
        r.add("blend", p.blend);
        r.add("height", p.height);
    });
    f.addRecords("lakes", lakes, [](FieldList& r, Lake& l) {
        r.add("centre", l.centre);
        r.add("size", l.size);
        r.add("depth", l.depth);
        r.add("waterLevel", l.waterLevel);
        r.add("shore", l.shore);
        r.add("frozen", l.frozen);
    });
    f.addRecord("layers", layers, describeGroundLayers);
}

std::shared_ptr<TerrainData> TerrainRecipe::buildHeights() const {
    HeightMap map;
    if (!heightMap.empty()) {
        std::string error;
        map = readHeightMap(contentFile(heightMap).string(), error);
        if (!error.empty()) logDebug(error + "; the ground takes its shape from the recipe alone.");
    }
    // A map that was read sets the grid's size in place of samples; otherwise at least 2 a side
    // are used. A failed read leaves the width at 0 and the ground is made from the recipe.
    const int nx = map.width > 0 ? map.width : std::max(samples, 2);
    const int nz = map.width > 0 ? map.height : std::max(samples, 2);
    // Starts flat so that the grid's origin is known before world positions are worked out from
    // it.
    auto ground = TerrainData::fromFunction(nx, nz, spacing, centre, [](float, float) { return 0.0f; });
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            const float wx = ground->origin.x + static_cast<float>(x) * spacing;
            const float wz = ground->origin.z + static_cast<float>(z) * spacing;
            float h = map.width > 0 ? map.values[static_cast<std::size_t>(z) * nx + x] * heightScale : 0.0f;
            for (const Hill& hill : hills) h += hill.amplitude * std::sin(hill.waveX * wx + hill.phase) * std::cos(hill.waveZ * wz);
            const glm::vec2 p(wx, wz);
            // The highest wall over this point wins where two meet, so a corner is no taller.
            float wall = 0.0f;
            // Full height out to width, nothing past width + face. With the defaults (10, 4, 6), a
            // point 7 m from the line is halfway down the face and gets 5 m.
            for (const Cliff& cliff : cliffs)
                wall = std::max(wall, cliff.height * (1.0f - falloff(segmentDistance(p, cliff.from, cliff.to), cliff.width, cliff.face)));
            h += wall;
            // Inside the radius the pad's height replaces the ground, cliffs included, so where
            // pads overlap the later one wins.
            for (const Pad& pad : pads) h = glm::mix(pad.height, h, falloff(glm::length(p - pad.centre), pad.radius, pad.blend));
            for (const Lake& lake : lakes) {
                if (lake.frozen) {
                    const float t = falloff(rectDistance(p, lake.centre, lake.size * 0.5f), 0.0f, lake.shore);
                    // Unlike open water, this also lifts ground that lies too low, so the ice has
                    // level ground under it.
                    h = glm::mix(lake.waterLevel - kIceThickness, h, t);
                    continue;
                }
                const float floor = lake.waterLevel - lake.depth;
                const float t = falloff(rectDistance(p, lake.centre, lake.size * 0.5f), 0.0f, lake.shore);
                // The min means a basin can cut ground away but never raise it. With water at
                // -0.5, depth 3 and shore 6, ground at 2 m standing 3 m outside the rectangle goes
                // halfway between -3.5 and 2, to -0.75. The slope aims at least half a metre above
                // the water, though lower ground keeps its own height.
                h = std::min(h, glm::mix(floor, std::max(h, lake.waterLevel + 0.5f), t));
            }
            ground->heights[static_cast<std::size_t>(z) * nx + x] = h;
        }
    return ground;
}

// Before waking this is the size the recipe asks for, 512 m by default; afterwards it is that of
// the grid built, which a height map may have changed.
float TerrainRecipe::size() const { return built_ ? built_->sizeX() : static_cast<float>(samples - 1) * spacing; }

void TerrainRecipe::awake() {
    if (samples > kMostSamples) {
        logDebug("Terrain " + gameObject().path() + " asks for " + std::to_string(samples) + " samples a side; the ground "
                 "is built with " + std::to_string(kMostSamples) + ", the most it takes.");
        samples = kMostSamples;
    }
    if (samples < 2 || spacing <= 0.0f) {
        logDebug("Terrain " + gameObject().path() + " needs at least 2 samples a side and a spacing above 0; it was "
                 "given " + std::to_string(samples) + " and " + std::to_string(spacing) + ", so the ground is flat.");
        samples = std::max(samples, 2);
        spacing = spacing > 0.0f ? spacing : 1.0f;
    }
    const std::shared_ptr<TerrainData> ground = buildHeights();
    built_ = ground;
    // Components already on the object are reused and given the new heights; those it lacks are
    // added.
    GameObject& o = gameObject();
    (o.getComponent<Terrain>() ? *o.getComponent<Terrain>() : o.addComponent<Terrain>()).data = ground;
    (o.getComponent<TerrainCollider>() ? *o.getComponent<TerrainCollider>() : o.addComponent<TerrainCollider>()).data = ground;
    TerrainRenderer& look = o.getComponent<TerrainRenderer>() ? *o.getComponent<TerrainRenderer>() : o.addComponent<TerrainRenderer>();
    look.data = ground;
    look.color = color;
    look.layers = layers;
    look.version += 1;
    for (std::size_t i = 0; i < lakes.size(); ++i) {
        const Lake& lake = lakes[i];
        if (lake.frozen) {
            // The lake's index in the list is part of the child's name, and a child found under
            // that name is kept as it is. Reordering the lakes therefore changes which child
            // belongs to which.
            const std::string name = "Ice" + std::to_string(i);
            if (o.findChild(name)) continue;
            GameObject& ice = GameObject::create(name);
            ice.setParent(&o, false);
            ice.setStatic(true);
            // centre is a point on the ground plan, so its y is the world's z.
            ice.transform().setPosition({lake.centre.x, lake.waterLevel, lake.centre.y});
            WaterSurface& sheet = ice.addComponent<WaterSurface>();
            sheet.size = lake.size;
            sheet.color = kIceColour;
            sheet.waveHeight = 0.0f;
            sheet.waveSpeed = 0.0f;
            continue;
        }
        const std::string name = "Water" + std::to_string(i);
        if (o.findChild(name)) continue;  // a copied terrain brings its water along
        GameObject& water = GameObject::create(name);
        water.setParent(&o, false);
        water.setTag("Swim");
        water.setStatic(true);
        water.transform().setPosition({lake.centre.x, lake.waterLevel, lake.centre.y});
        water.addComponent<WaterSurface>().size = lake.size;
        // The volume reaches from the basin's floor to a little above the surface.
        auto& volume = water.addComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = {lake.size.x, lake.depth + 1.0f, lake.size.y};
        // Measured from the water's surface: at depth 3 the box is 4 m tall and centred at -1, so
        // it spans -3 to +1.
        volume.center = {0.0f, 0.5f - lake.depth * 0.5f, 0.0f};
    }
}

}  // namespace apex::content
