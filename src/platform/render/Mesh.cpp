/*
 * Builds the primitive shapes and keeps each one for reuse. A factory such as Mesh::sphere packs a
 * shape number and sizes into a Key and hands cached a function that makes the geometry; cached
 * returns the stored mesh or, under one lock, builds, names and bounds a new one. Round shapes are
 * built once per row of kDetail, with the coarser copies hung on lod. Sphere, capsule, cylinder
 * and cone all go through revolve, which turns a bottom-to-top profile into triangles.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include <glm/gtc/constants.hpp>

namespace apex {
namespace {

// Tessellation per detail level (rings, segments): enough that silhouettes read as round
// up close, few enough far away that two hundred animals of eleven parts stay cheap on a
// software renderer.
struct Detail {
    int rings;
    int segments;
    bool caps;
};
// Row 0 is the mesh itself; rows 1 to 3 become lod[0] to lod[2]. A sphere gets 2 x segments x
// (rings - 1) triangles, so 224, 100, 36 and 16.
constexpr Detail kDetail[4] = {{8, 16, true}, {6, 10, true}, {4, 6, false}, {3, 4, false}};

using Key = std::tuple<int, float, float, float, int>;

// Nothing is ever erased, so a primitive lives until the program ends. Hold cacheMutex while using
// the map.
std::map<Key, std::shared_ptr<const Mesh>>& cache() {
    static std::map<Key, std::shared_ptr<const Mesh>> c;
    return c;
}
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

// `make(level)` builds the shape at a detail level; round shapes get their coarser copies.
template <class Make>
std::shared_ptr<const Mesh> cached(const Key& key, const char* name, const PrimitiveShape shape, const bool round,
                                   Make make) {
    // Held through the whole build, so two threads can't both make the same new shape. The mutex
    // isn't recursive: make must not call a Mesh factory.
    const std::lock_guard lock(cacheMutex());
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    auto build = [&](const int level) {
        auto m = std::make_shared<Mesh>(make(kDetail[level]));
        m->name = name;
        m->shape = shape;
        m->computeBounds();
        return m;
    };
    auto mesh = build(0);
    if (round)
        for (int level = 1; level <= 3; ++level) mesh->lod[level - 1] = build(level);
    // Stored only after the coarser copies are in place, because from here on the mesh is shared
    // as const.
    c.emplace(key, mesh);
    return mesh;
}

void addQuad(Mesh& m, const std::uint32_t a, const std::uint32_t b, const std::uint32_t c, const std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A ring-by-ring surface of revolution about Y: profile points (radius, y) with normals.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
    float v;
};

// Appends to m, so the mesh may already hold other parts. Each profile point gets segments + 1
// vertices: the last stands where the first does but carries u = 1 instead of 0, so the texture
// doesn't run backwards across the seam. Points must go from bottom to top, or the faces turn
// inward.
void revolve(Mesh& m, const std::vector<ProfilePoint>& profile, const int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            // Angle 0 points along +Z and turns toward +X, so outward faces wind counter-clockwise.
            Vertex v;
            v.position = {p.radius * sa, p.y, p.radius * ca};
            v.normal = glm::normalize(glm::vec3(p.normal.x * sa, p.normal.y, p.normal.x * ca));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments), p.v};
            m.vertices.push_back(v);
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b lie on the lower ring, d and c on the upper one. With 16 segments a row is
            // 17 vertices, so r = 1, s = 2 gives a = 19, b = 20, c = 37, d = 36, counted from
            // base.
            const std::uint32_t a = base + r * row + s;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + row + 1;
            const std::uint32_t d = a + row;
            // Rings go up the profile; skip the degenerate triangle at a pole.
            if (profile[r].radius > 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
            if (profile[r + 1].radius > 0.0f) m.indices.insert(m.indices.end(), {a, c, d});
        }
}

// A flat disc at height y facing up (or down).
void disc(Mesh& m, const float radius, const float y, const bool up, const int segments) {
    // The rim gets its own vertices even where it meets a wall, since one vertex can't hold both
    // the wall's normal and the disc's.
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        if (up) m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

Mesh makeBox(const glm::vec3& size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face, chosen so u x v = n (counter-clockwise from outside).
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::cross(glm::vec3(0, 1, 0), n);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Signs along u and v. For size (2, 4, 6) h is (1, 2, 3), and the first corner of the +X
        // face, where u = -Z and v = +Y, is (1, -1, 1) * h = (1, -2, 3).
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners)
            m.vertices.push_back({(n + u * c.x + v * c.y) * h, n, (c + 1.0f) * 0.5f});
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

Mesh makeSphere(const float radius, const Detail d) {
    Mesh m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= d.rings; ++r) {
        const float a = glm::pi<float>() * (static_cast<float>(r) / d.rings - 0.5f);  // -pi/2 .. pi/2
        // Poles are set to exactly 0: the float cosine of half pi is slightly off, and revolve
        // compares the radius with 0 to drop collapsed triangles.
        const float radial = r == 0 || r == d.rings ? 0.0f : std::cos(a);
        profile.push_back({radius * radial, radius * std::sin(a), {std::cos(a), std::sin(a)},
                           static_cast<float>(r) / d.rings});
    }
    revolve(m, profile, d.segments);
    return m;
}

Mesh makeCapsule(const float radius, const float length, const bool alongZ, const Detail d) {
    Mesh m;
    // Half the straight part between the cap centres: radius 0.5 and length 2 give 0.5. A length
    // under twice the radius gives 0, leaving a full sphere that is longer than asked.
    const float half = glm::max(length * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    const int capRings = d.rings / 2;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole first
        const float a = glm::half_pi<float>() * (static_cast<float>(r) / capRings - 1.0f);
        profile.push_back({r == 0 ? 0.0f : radius * std::cos(a), -half + radius * std::sin(a),
                           {std::cos(a), std::sin(a)}, 0.0f});
    }
    // The equator appears once per cap; the band revolve puts between those two rings is the
    // straight wall.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator first
        const float a = glm::half_pi<float>() * static_cast<float>(r) / capRings;
        profile.push_back({r == capRings ? 0.0f : radius * std::cos(a), half + radius * std::sin(a),
                           {std::cos(a), std::sin(a)}, 1.0f});
    }
    // Replaces the 0 and 1 set above with the share of the whole height: with radius and half both
    // 0.5, the lower equator at y = -0.5 gets 0.25.
    for (auto& p : profile) p.v = (p.y + half + radius) / (2.0f * (half + radius));
    revolve(m, profile, d.segments);
    if (alongZ)  // lay it down: +Y becomes -Z (the front of an animal's body is its -Z end)
        for (Vertex& v : m.vertices) {
            // A quarter turn about X, not a mirror, so the triangles keep their winding.
            v.position = {v.position.x, v.position.z, -v.position.y};
            v.normal = {v.normal.x, v.normal.z, -v.normal.y};
        }
    return m;
}

Mesh makeCylinder(const float r0, const float r1, const float height, const Detail d) {
    Mesh m;
    // Perpendicular to the slanted wall: r0 = 3, r1 = 0 and height 4 give (4, 3) / 5 = (0.8, 0.6).
    const glm::vec2 side = glm::normalize(glm::vec2(height, r0 - r1));
    revolve(m, {{r0, 0.0f, side, 0.0f}, {r1, height, side, 1.0f}}, d.segments);
    if (d.caps) {
        disc(m, r0, 0.0f, false, d.segments);
        if (r1 > 0.0f) disc(m, r1, height, true, d.segments);
    }
    return m;
}

Mesh makePlane(const float width, const float depth, const int divisions) {
    Mesh m;
    const int n = glm::max(divisions, 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            m.vertices.push_back({{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}});
        }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(n); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(n); ++x) {
            // With n = 2 a row is 3 vertices, so z = 1, x = 0 gives the quad 3, 6, 7, 4.
            const std::uint32_t a = z * row + x;
            // Seen from above (+Y), a -> a+row -> a+row+1 turns counter-clockwise.
            addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    return m;
}

}  // namespace

// The counter is atomic, so meshes made on different threads still get different numbers. Copying
// comes through here too, so a mesh moved into its shared pointer takes a new number.
MeshUid::MeshUid() {
    static std::atomic<std::uint64_t> next{1};
    value = next.fetch_add(1);
}

void Mesh::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starts from a real vertex, not the origin, which would stretch the bounds of a shape
    // standing away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

// The leading number in each key separates shapes whose sizes agree: without it capsule(1, 2) and
// cone(1, 2) would share an entry.
std::shared_ptr<const Mesh> Mesh::box(const glm::vec3& size) {
    return cached({0, size.x, size.y, size.z, 0}, "Box", PrimitiveShape::Box, false, [&](Detail) { return makeBox(size); });
}

std::shared_ptr<const Mesh> Mesh::sphere(const float radius) {
    return cached({1, radius, 0, 0, 0}, "Sphere", PrimitiveShape::Sphere, true,
                  [&](const Detail d) { return makeSphere(radius, d); });
}

std::shared_ptr<const Mesh> Mesh::capsule(const float radius, const float length, const bool alongZ) {
    return cached({2, radius, length, 0, alongZ ? 1 : 0}, "Capsule", PrimitiveShape::Capsule, true,
                  [&](const Detail d) { return makeCapsule(radius, length, alongZ, d); });
}

std::shared_ptr<const Mesh> Mesh::cylinder(const float bottomRadius, const float topRadius, const float height) {
    return cached({3, bottomRadius, topRadius, height, 0}, "Cylinder", PrimitiveShape::Cylinder, true,
                  [&](const Detail d) { return makeCylinder(bottomRadius, topRadius, height, d); });
}

std::shared_ptr<const Mesh> Mesh::cone(const float radius, const float height) {
    return cached({4, radius, height, 0, 0}, "Cone", PrimitiveShape::Cone, true,
                  [&](const Detail d) { return makeCylinder(radius, 0.0f, height, d); });
}

std::shared_ptr<const Mesh> Mesh::plane(const float width, const float depth, const int divisions) {
    return cached({5, width, depth, 0, divisions}, "Plane", PrimitiveShape::Plane, false,
                  [&](Detail) { return makePlane(width, depth, divisions); });
}

// Counts shapes, not detail levels: the coarser copies hang on their mesh and have no entries.
std::size_t Mesh::primitiveCount() {
    const std::lock_guard lock(cacheMutex());
    return cache().size();
}

}  // namespace apex
