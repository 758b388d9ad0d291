#include "shop/DisplayModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace apex::shop {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec4 opaque(const glm::vec3& c) { return glm::vec4(c, 1.0f); }

std::uint32_t seedOf(const std::string& name) { return static_cast<std::uint32_t>(std::hash<std::string>{}(name) | 1u); }

GameObject& piece(GameObject& parent, const std::string& name, MeshRef mesh, const MaterialRef& material,
                  const glm::vec3& position = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f),
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.transform().localPosition = position;
    o.transform().localScale = scale;
    o.transform().localRotation = rotation;
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

// The shortest turn that takes one direction to another.
glm::quat turnTo(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 axis = glm::cross(from, to);
    const float c = glm::dot(from, to);
    if (glm::length(axis) < 1e-6f) return c > 0.0f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(kPi, glm::vec3(1, 0, 0));
    return glm::angleAxis(std::atan2(glm::length(axis), c), glm::normalize(axis));
}

// ---- Shaped meshes -------------------------------------------------------------------------

// A grid of points, `rows` by `cols` (row-major), as one smooth-shaded mesh. Rows may close
// into a loop; a closed shape's triangles are turned to face outward. With `seam`, the first
// and last columns are the same points and share their shading.
MeshRef gridMesh(const std::string& name, const std::vector<glm::vec3>& p, const int rows, const int cols,
                 const bool wrapRows, const bool seam = false) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->vertices.resize(p.size());
    const auto at = [cols](const int r, const int c) { return static_cast<std::uint32_t>(r * cols + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Vertex& v = m->vertices[at(r, c)];
            v.position = p[at(r, c)];
            v.uv = {static_cast<float>(c) / static_cast<float>(std::max(cols - 1, 1)),
                    (static_cast<float>(r) + 0.5f) / static_cast<float>(rows)};
            v.normal = glm::vec3(0.0f);
        }
    const auto triangle = [&](const std::uint32_t a, const std::uint32_t b, const std::uint32_t c) {
        const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(n, n) < 1e-14f) return;  // a collapsed end
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    for (int r = 0; r < (wrapRows ? rows : rows - 1); ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const int r1 = (r + 1) % rows;
            triangle(at(r, c), at(r, c + 1), at(r1, c + 1));
            triangle(at(r, c), at(r1, c + 1), at(r1, c));
        }
    // Outward: a closed shape's signed volume is positive when its faces look out.
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3)
        volume += glm::dot(p[m->indices[i]], glm::cross(p[m->indices[i + 1]], p[m->indices[i + 2]]));
    if (volume < 0.0)
        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) std::swap(m->indices[i + 1], m->indices[i + 2]);
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const std::uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        for (const std::uint32_t k : {a, b, c}) m->vertices[k].normal += n;
    }
    if (seam)
        for (int r = 0; r < rows; ++r) {
            const glm::vec3 n = m->vertices[at(r, 0)].normal + m->vertices[at(r, cols - 1)].normal;
            m->vertices[at(r, 0)].normal = m->vertices[at(r, cols - 1)].normal = n;
        }
    for (Vertex& v : m->vertices) {
        const float l = glm::length(v.normal);
        v.normal = l > 1e-12f ? v.normal / l : glm::vec3(0, 1, 0);
    }
    m->computeBounds();
    return m;
}

// A shape turned about the Y axis: `profile` holds (radius, height) from bottom to top,
// beginning and ending on the axis so that the shape is closed.
MeshRef lathe(const std::string& name, const std::vector<glm::vec2>& profile, const int segments = 24) {
    const int cols = segments + 1;
    std::vector<glm::vec3> p;
    for (const glm::vec2& q : profile)
        for (int c = 0; c < cols; ++c) {
            const float a = 2.0f * kPi * static_cast<float>(c % segments) / static_cast<float>(segments);
            p.emplace_back(q.x * std::sin(a), q.y, q.x * std::cos(a));
        }
    return gridMesh(name, p, static_cast<int>(profile.size()), cols, false, true);
}

// A tube along a path, `radius` at each point (a zero radius closes an end).
MeshRef tube(const std::string& name, const std::vector<glm::vec3>& path, const std::vector<float>& radius,
             const int sides = 12) {
    const int cols = sides + 1;
    std::vector<glm::vec3> p;
    glm::vec3 side(1, 0, 0);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const glm::vec3 along = glm::normalize(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        // Carried along the path, so the rings do not twist.
        side = glm::normalize(side - along * glm::dot(side, along));
        const glm::vec3 up = glm::cross(along, side);
        for (int c = 0; c < cols; ++c) {
            const float a = 2.0f * kPi * static_cast<float>(c % sides) / static_cast<float>(sides);
            p.push_back(path[i] + (side * std::cos(a) + up * std::sin(a)) * radius[i]);
        }
    }
    return gridMesh(name, p, static_cast<int>(path.size()), cols, false, true);
}

// ---- Surfaces ------------------------------------------------------------------------------

// The light a finish gives texel row `y` of 64: eight rows of the plate's profile, blended.
float acrossProfile(const std::array<float, 8>& rowLight, const int y) {
    const float row = static_cast<float>(y) / 8.0f - 0.5f;
    const int r0 = static_cast<int>(std::floor(row)) & 7, r1 = (r0 + 1) & 7;
    const float f = row - std::floor(row);
    return rowLight[static_cast<std::size_t>(r0)] * (1.0f - f) + rowLight[static_cast<std::size_t>(r1)] * f;
}

// Polished plate: the profile's rows run inner edge, front face, bevel, crown, bevel, rear
// face, inner edge, inside (see `plate`), and the picture lights them as metal takes a sky:
// bright bevels, a darker crown with a sheen, dark faces and inside; fine brushing along the arc.
TextureRef metalFinish() {
    static const TextureRef made = [] {
        auto t = Texture::solid(glm::vec4(1.0f), 64);
        t->name = "ArmorMetal";
        const std::array<float, 8> rowLight = {0.30f, 0.55f, 1.00f, 0.72f, 1.00f, 0.55f, 0.30f, 0.25f};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float light = acrossProfile(rowLight, y);
                // A sheen across the crown and brushing along the arc.
                light += 0.12f * std::sin(static_cast<float>(x) * 0.21f + static_cast<float>(y) * 0.05f);
                light *= 0.92f + 0.08f * std::sin(static_cast<float>(y * 37 + x * 3) * 1.7f);
                const auto b = static_cast<std::uint8_t>(std::clamp(light, 0.0f, 1.0f) * 255.0f);
                std::uint8_t* q = &t->rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
                q[0] = q[1] = q[2] = b;
            }
        return TextureRef(t);
    }();
    return made;
}

// Tooled leather: a soft grain, darker edges and a row of stitches inside each bevel.
TextureRef leatherFinish() {
    static const TextureRef made = [] {
        auto t = Texture::noise(glm::vec4(0.80f, 0.80f, 0.80f, 1.0f), glm::vec4(1.0f), 64, 11, 12.0f);
        t->name = "ArmorLeather";
        const std::array<float, 8> rowLight = {0.35f, 0.55f, 0.75f, 1.00f, 0.75f, 0.55f, 0.35f, 0.30f};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float light = acrossProfile(rowLight, y);
                // Stitches: short pale dashes just inside the bevels.
                const bool stitchRow = y == 21 || y == 22 || y == 41 || y == 42;
                if (stitchRow && (x % 6) < 3) light = 1.6f;
                std::uint8_t* q = &t->rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
                for (int k = 0; k < 3; ++k)
                    q[k] = static_cast<std::uint8_t>(std::clamp(q[k] / 255.0f * light, 0.0f, 1.0f) * 255.0f);
            }
        return TextureRef(t);
    }();
    return made;
}

MaterialRef finished(const glm::vec3& colour, const std::string& name, const TextureRef& finish) {
    MaterialRef m = Material::make(colour, name);
    m->mainTexture = finish;
    return m;
}

// ---- Fitting armor to the body -------------------------------------------------------------

// The animal's skin as it stands when dressed, in the animal's own space, to measure how far
// its surface lies from a line through the body: armor is bent to sit just off it and hangs on
// the points as they are at that moment, so it follows the joints from there. Without a rigged
// model, the primitive stand-in's parts are the skin; where nothing is met, the reach is the
// piece's own guess.
class BodyFit {
public:
    BodyFit(const SkinnedAnimal* rigged, const GameObject& animal) {
        if (!rigged || !rigged->model || rigged->palette().size() < rigged->model->restPose.size() * 3) {
            addParts(animal, glm::inverse(animal.transform().localToWorld()));
            return;
        }
        const std::vector<glm::vec4>& rows = rigged->palette();
        const glm::mat4 toAnimal = glm::inverse(animal.transform().localToWorld()) * rigged->modelMatrix();
        std::vector<glm::vec3> posed;
        for (const SkinVertex& v : rigged->model->vertices) {
            const glm::vec4 q(v.position, 1.0f);
            glm::vec3 p(0.0f);
            for (int k = 0; k < 4; ++k) {
                const std::size_t j = static_cast<std::size_t>(v.joints[k]) * 3u;
                if (j + 2 >= rows.size()) continue;
                p += v.weights[k] * glm::vec3(glm::dot(rows[j], q), glm::dot(rows[j + 1], q), glm::dot(rows[j + 2], q));
            }
            posed.push_back(glm::vec3(toAnimal * glm::vec4(p, 1.0f)));
        }
        for (const std::uint32_t i : rigged->model->indices)
            if (i < posed.size()) corners_.push_back(posed[i]);
    }

    // The first surface along the ray from inside the body (its skin), within `cap`; `guess`
    // when it meets none.
    float reach(const glm::vec3& from, const glm::vec3& dir, const float guess, const float cap) const {
        float best = -1.0f;
        for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
            const glm::vec3 e1 = corners_[i + 1] - corners_[i], e2 = corners_[i + 2] - corners_[i];
            const glm::vec3 h = glm::cross(dir, e2);
            const float det = glm::dot(e1, h);
            if (std::abs(det) < 1e-9f) continue;
            const glm::vec3 s = from - corners_[i];
            const float u = glm::dot(s, h) / det;
            if (u < 0.0f || u > 1.0f) continue;
            const glm::vec3 q = glm::cross(s, e1);
            const float v = glm::dot(dir, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = glm::dot(e2, q) / det;
            if (t > 0.0f && t <= cap && (best < 0.0f || t < best)) best = t;
        }
        return best > 0.0f ? best : guess;
    }

private:
    void addParts(const GameObject& o, const glm::mat4& toAnimal) {
        for (const GameObject* c : o.children())
            if (c->activeSelf()) addParts(*c, toAnimal);
        const MeshRenderer* r = o.getComponent<MeshRenderer>();
        if (!r || !r->mesh) return;
        const glm::mat4 m = toAnimal * o.transform().localToWorld();
        for (const std::uint32_t i : r->mesh->indices)
            corners_.push_back(glm::vec3(m * glm::vec4(r->mesh->vertices[i].position, 1.0f)));
    }

    std::vector<glm::vec3> corners_;  // three to a triangle
};

// A line through a part of the body and which way is "up" round it: plates are bent around
// the line, `arc` radians to either side of up.
struct Frame {
    glm::vec3 origin{0.0f};
    glm::vec3 along{0, 0, 1};
    glm::vec3 up{0, 1, 0};
    glm::vec3 around(const float angle) const {
        const glm::vec3 side = glm::normalize(glm::cross(along, up));
        return up * std::cos(angle) + side * std::sin(angle);
    }
};

// One plate bent around a frame's line: from `from` to `to` along it, `arc` to either side.
struct PlateShape {
    float from = 0.0f, to = 0.3f;
    float arc = 1.3f;
    float thick = 0.025f;
    float lift = 0.02f;   // off the skin
    float flare = 0.0f;   // how much wider the plate's rear edge is than its front
    float guess = 0.3f;   // the reach when the skin is not measured
    float cap = 0.6f;     // the farthest the skin is looked for
};

// The plate's cross-section: (share of its length, share of its thickness), a closed loop
// from the inner front edge over the outside and back along the inside.
constexpr std::array<glm::vec2, 8> kPlateProfile = {{{0.0f, 0.0f}, {0.0f, 0.55f}, {0.07f, 1.0f}, {0.5f, 1.15f},
                                                      {0.93f, 1.0f}, {1.0f, 0.55f}, {1.0f, 0.0f}, {0.5f, -0.1f}}};

// The distance from the line to the skin at each column's angle, at the plate's front, middle
// and rear: the most over the neighbouring columns, smoothed, so a low-poly body never pokes
// through, while the plate still narrows where the body does.
using Reach = std::array<std::vector<float>, 3>;

Reach fittedReach(const BodyFit& fit, const Frame& f, const PlateShape& s, const std::vector<float>& angles) {
    Reach out;
    const float stations[3] = {s.from, (s.from + s.to) * 0.5f, s.to};
    for (int k = 0; k < 3; ++k) {
        std::vector<float> raw;
        for (const float a : angles) raw.push_back(fit.reach(f.origin + f.along * stations[k], f.around(a), s.guess, s.cap));
        const auto at = [&](const std::size_t i, const int d) {
            return raw[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + d, 0,
                                                                            static_cast<std::ptrdiff_t>(raw.size()) - 1))];
        };
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const float widest = std::max({at(i, -1), at(i, 0), at(i, 1)});
            out[static_cast<std::size_t>(k)].push_back(std::max(raw[i], 0.5f * widest + 0.25f * (at(i, -1) + at(i, 1))));
        }
    }
    return out;
}

// The reach at a column, `share` of the way along the plate.
float reachAt(const Reach& r, const std::size_t column, const float share) {
    return share < 0.5f ? glm::mix(r[0][column], r[1][column], share * 2.0f)
                        : glm::mix(r[1][column], r[2][column], share * 2.0f - 1.0f);
}

// Points of a plate in the animal's space, turned into the attachment point's space.
struct PointSpace {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 local(const glm::vec3& p) const { return glm::inverse(rotation) * (p - position); }
};

MeshRef plate(const std::string& name, const BodyFit& fit, const Frame& f, const PlateShape& s, const PointSpace& space) {
    constexpr int kArcColumns = 15;
    // Two columns at each end taper the plate shut.
    std::vector<float> angles, squeeze;
    const auto add = [&](const float a, const float k) {
        angles.push_back(a);
        squeeze.push_back(k);
    };
    add(-s.arc * 1.05f, 0.0f);
    add(-s.arc * 1.025f, 0.6f);
    for (int i = 0; i < kArcColumns; ++i)
        add(s.arc * (2.0f * static_cast<float>(i) / static_cast<float>(kArcColumns - 1) - 1.0f), 1.0f);
    add(s.arc * 1.025f, 0.6f);
    add(s.arc * 1.05f, 0.0f);
    const Reach reach = fittedReach(fit, f, s, angles);
    const int rows = static_cast<int>(kPlateProfile.size()), cols = static_cast<int>(angles.size());
    std::vector<glm::vec3> p(static_cast<std::size_t>(rows * cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float k = squeeze[static_cast<std::size_t>(c)];
            const glm::vec2 q = glm::vec2(0.5f, 0.5f) + (kPlateProfile[static_cast<std::size_t>(r)] - glm::vec2(0.5f, 0.5f)) * k;
            const float along = s.from + (s.to - s.from) * q.x;
            const float out = reachAt(reach, static_cast<std::size_t>(c), q.x) + s.lift + s.thick * q.y + s.flare * q.x;
            p[static_cast<std::size_t>(r * cols + c)] =
                space.local(f.origin + f.along * along + f.around(angles[static_cast<std::size_t>(c)]) * out);
        }
    return gridMesh(name, p, rows, cols, true);
}

// Where on a plate's crown a rivet goes: at `angle`, `share` of the way along it.
glm::vec3 onPlate(const BodyFit& fit, const Frame& f, const PlateShape& s, const float angle, const float share,
                  const PointSpace& space) {
    const float t = s.from + (s.to - s.from) * share;
    const float r = reachAt(fittedReach(fit, f, s, {angle}), 0, share) + s.lift + s.thick * 1.1f + s.flare * share;
    return space.local(f.origin + f.along * t + f.around(angle) * r);
}

// ---- Hats ----------------------------------------------------------------------------------

// The hat's pieces, sized for a head of radius 0.25 seen from the top of the head.
void shapeHat(GameObject& hat, const HatItem& item) {
    const MaterialRef main = finished(item.colour, item.name, metalFinish());
    const MaterialRef plain = Material::make(item.colour, item.name + "/plain");
    const MaterialRef trim = Material::make(item.colour * 0.6f, item.name + "/trim");
    if (item.shape == "crown") {
        // A band with rolled rims, five spikes with balls on their tips, and jewels.
        piece(hat, "Band", lathe("CrownBand", {{0, -0.03f}, {0.175f, -0.03f}, {0.19f, -0.015f}, {0.19f, 0.0f}, {0.182f, 0.01f},
                                               {0.182f, 0.05f}, {0.193f, 0.058f}, {0.193f, 0.072f}, {0.18f, 0.08f},
                                               {0.165f, 0.08f}, {0.165f, -0.02f}, {0, -0.02f}}),
              main);
        const MeshRef spike = lathe("CrownSpike", {{0, 0}, {0.042f, 0}, {0.03f, 0.05f}, {0.014f, 0.1f}, {0, 0.115f}}, 12);
        const MaterialRef red = Material::make(glm::vec3(0.8f, 0.08f, 0.12f), item.name + "/ruby");
        const MaterialRef blue = Material::make(glm::vec3(0.1f, 0.3f, 0.85f), item.name + "/sapphire");
        for (int i = 0; i < 5; ++i) {
            const float a = glm::radians(72.0f * static_cast<float>(i) + 36.0f);
            const glm::vec3 at(0.178f * std::sin(a), 0.075f, -0.178f * std::cos(a));
            piece(hat, "Spike" + std::to_string(i), spike, main, at);
            piece(hat, "Tip" + std::to_string(i), Mesh::sphere(0.022f), main, at + glm::vec3(0, 0.125f, 0));
            const float b = glm::radians(72.0f * static_cast<float>(i));
            piece(hat, i == 0 ? std::string("Jewel") : "Jewel" + std::to_string(i), Mesh::sphere(i == 0 ? 0.032f : 0.022f),
                  i % 2 == 0 ? red : blue, {0.192f * std::sin(b), 0.03f, -0.192f * std::cos(b)}, {1.0f, 1.0f, 0.6f},
                  glm::angleAxis(-b, glm::vec3(0, 1, 0)));
        }
    } else if (item.shape == "horns") {
        // Two horns sweeping out, up and forward from a ridged base, narrowing to a point.
        for (const float side : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> path;
            std::vector<float> radius;
            constexpr int kSteps = 14;
            for (int i = 0; i <= kSteps; ++i) {
                const float s = static_cast<float>(i) / kSteps;
                path.emplace_back(side * (0.12f + 0.13f * s + 0.03f * s * s), -0.04f + 0.05f * s + 0.2f * s * s,
                                  0.02f - 0.13f * s * s);
                radius.push_back(i == kSteps ? 0.0f : 0.062f * std::pow(1.0f - s, 0.75f) + 0.004f);
            }
            const std::string name = side < 0 ? "HornL" : "HornR";
            piece(hat, name, tube(name, path, radius), plain);
            for (int r = 0; r < 3; ++r) {
                const float s = 0.06f + 0.09f * static_cast<float>(r);
                const std::size_t k = static_cast<std::size_t>(s * kSteps);
                piece(hat, name + "Ring" + std::to_string(r), Mesh::sphere(radius[k] * 1.08f), trim, path[k],
                      {1.0f, 0.45f, 1.0f},
                      turnTo(glm::vec3(0, 1, 0), glm::normalize(path[k + 1] - path[k])));
            }
        }
    } else if (item.shape == "cap") {
        // A soft crown with a button on top and a curved peak over the eyes.
        piece(hat, "Dome", lathe("CapDome", {{0, -0.02f}, {0.2f, -0.02f}, {0.203f, 0.0f}, {0.19f, 0.05f}, {0.16f, 0.09f},
                                             {0.1f, 0.115f}, {0, 0.122f}}),
              plain);
        piece(hat, "Button", Mesh::sphere(0.025f), trim, {0, 0.12f, 0}, {1.0f, 0.6f, 1.0f});
        std::vector<glm::vec3> peak;
        constexpr int kCols = 15;
        const glm::vec2 loop[4] = {{0.0f, 0.004f}, {1.0f, 0.0f}, {1.0f, -0.014f}, {0.0f, -0.012f}};
        for (const glm::vec2& q : loop)
            for (int c = 0; c < kCols; ++c) {
                const float f = 2.0f * static_cast<float>(c) / (kCols - 1) - 1.0f;
                const float a = glm::radians(75.0f) * f;
                const float reach = 0.13f * std::sqrt(std::max(1.0f - f * f, 0.0f));
                const float r = 0.195f + reach * q.x;
                peak.emplace_back(r * std::sin(a), -0.01f + q.y - 0.04f * q.x * reach / 0.13f, -r * std::cos(a));
            }
        piece(hat, "Peak", gridMesh("CapPeak", peak, 4, kCols, true), trim);
    } else if (item.shape == "wizard") {
        // A wide brim with a rolled edge, a band, and a tall cone whose tip flops back.
        piece(hat, "Brim", lathe("WizardBrim", {{0, -0.03f}, {0.25f, -0.03f}, {0.28f, -0.018f}, {0.284f, -0.002f},
                                                {0.27f, 0.004f}, {0.2f, -0.004f}, {0.16f, 0.0f}, {0, 0.0f}}),
              plain);
        std::vector<glm::vec3> path;
        std::vector<float> radius;
        constexpr int kSteps = 16;
        for (int i = 0; i <= kSteps; ++i) {
            const float s = static_cast<float>(i) / kSteps;
            path.emplace_back(0.0f, 0.5f * s - 0.07f * s * s * s * s, 0.2f * s * s * s);
            radius.push_back(i == kSteps ? 0.0f : 0.16f * (1.0f - s) + 0.012f);
        }
        piece(hat, "Cone", tube("WizardCone", path, radius, 20), plain);
        piece(hat, "Band", lathe("WizardBand", {{0, 0.0f}, {0.163f, 0.0f}, {0.167f, 0.02f}, {0.158f, 0.045f}, {0, 0.045f}}),
              trim);
        piece(hat, "Star", lathe("WizardStar", {{0, -0.03f}, {0.03f, 0.0f}, {0, 0.03f}}, 5), main, {0.0f, 0.2f, -0.1f},
              {1.0f, 0.35f, 1.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    }
}

// ---- Armor ---------------------------------------------------------------------------------

// The attachment points in the animal's space, and the skin the armor is measured on.
struct Fitting {
    const BodyFit& skin;
    PointSpace body, neck, head;
};

struct ArmorLook {
    MaterialRef plate, trim, strap;
    bool leather = false;
};

void addRivets(GameObject& o, const std::string& name, const Fitting& fit, const Frame& f, const PlateShape& s,
               const PointSpace& space, const MaterialRef& trim, const std::vector<float>& angles) {
    const MeshRef rivet = Mesh::sphere(0.018f);
    for (std::size_t i = 0; i < angles.size(); ++i)
        piece(o, name + "Rivet" + std::to_string(i), rivet, trim, onPlate(fit.skin, f, s, angles[i], 0.5f, space));
}

// A coat of overlapping plates over the back and flanks, a raised ridge along the spine and
// a girth strap under the belly.
void shapeChest(GameObject& o, const Fitting& fit, const ArmorLook& look) {
    const Frame back{fit.body.position + glm::vec3(0.0f, -0.46f, 0.0f), {0, 0, 1}, {0, 1, 0}};
    const int plates = look.leather ? 3 : 4;
    const float length = look.leather ? 0.38f : 0.3f, first = -0.42f, span = 0.97f;
    const float step = (span - length) / static_cast<float>(plates - 1);
    for (int k = 0; k < plates; ++k) {
        PlateShape s;
        s.from = first + step * static_cast<float>(k);
        s.to = s.from + length;
        s.arc = look.leather ? 1.15f : 1.2f;
        s.thick = look.leather ? 0.034f : 0.026f;
        // Each plate lies over the one behind it, as scales do.
        s.lift = 0.012f + 0.011f * static_cast<float>(plates - 1 - k);
        s.guess = 0.42f;
        const std::string name = "Plate" + std::to_string(k);
        piece(o, name, plate(name, fit.skin, back, s, fit.body), look.plate);
        addRivets(o, name, fit, back, s, fit.body, look.trim, {-s.arc * 0.88f, s.arc * 0.88f});
    }
    if (!look.leather) {
        const PlateShape ridge{.from = first + 0.03f, .to = first + span - 0.03f, .arc = 0.07f, .thick = 0.032f,
                               .lift = 0.03f, .guess = 0.42f};
        piece(o, "Ridge", plate("Ridge", fit.skin, back, ridge, fit.body), look.trim);
    }
    const PlateShape girth{.from = 0.06f, .to = 0.15f, .arc = 2.7f, .thick = 0.014f, .lift = 0.006f, .guess = 0.4f};
    piece(o, "Girth", plate("Girth", fit.skin, back, girth, fit.body), look.strap);
}

// Rings of plates round the neck, the widest at the shoulders.
void shapeNeck(GameObject& o, const Fitting& fit, const ArmorLook& look) {
    const glm::vec3 start = fit.body.position + glm::vec3(0.0f, -0.33f, -0.535f);
    const glm::vec3 along = glm::normalize(fit.head.position + glm::vec3(0.0f, -0.2f, 0.0f) - start);
    const Frame neck{start, along, glm::normalize(glm::vec3(0, 1, 0) - along * along.y)};
    const int rings = look.leather ? 2 : 3;
    for (int k = 0; k < rings; ++k) {
        PlateShape s;
        s.from = (look.leather ? 0.14f : 0.1f) * static_cast<float>(k);
        s.to = s.from + (look.leather ? 0.2f : 0.16f);
        s.arc = 1.9f;
        s.thick = look.leather ? 0.03f : 0.024f;
        s.lift = 0.012f + 0.011f * static_cast<float>(rings - 1 - k);
        s.guess = 0.24f;
        s.cap = 0.45f;
        const std::string name = "Ring" + std::to_string(k);
        piece(o, name, plate(name, fit.skin, neck, s, fit.neck), look.plate);
        if (k == 0) addRivets(o, name, fit, neck, s, fit.neck, look.trim, {-1.5f, -0.75f, 0.0f, 0.75f, 1.5f});
    }
}

// Over each shoulder, three plates hanging one below the other, flaring toward the leg.
void shapeShoulders(GameObject& o, const Fitting& fit, const ArmorLook& look) {
    for (const float side : {-1.0f, 1.0f}) {
        const Frame f{fit.body.position + glm::vec3(side * 0.16f, -0.17f, -0.55f), {0, -1, 0}, {side, 0, 0}};
        const std::string name = side < 0 ? "PauldronL" : "PauldronR";
        for (int k = 0; k < 3; ++k) {
            PlateShape s;
            s.from = 0.11f * static_cast<float>(k);
            s.to = s.from + 0.16f;
            s.arc = 1.25f;
            s.thick = 0.026f;
            s.lift = 0.022f + 0.01f * static_cast<float>(k);
            s.flare = 0.025f;
            s.guess = 0.12f;
            s.cap = 0.3f;
            const std::string plateName = name + std::to_string(k);
            piece(o, plateName, plate(plateName, fit.skin, f, s, fit.body), look.plate);
            if (k == 0) addRivets(o, plateName, fit, f, s, fit.body, look.trim, {-0.8f, 0.0f, 0.8f});
        }
    }
}

// A brow band and a skull plate over the head, with a crest from brow to nape.
void shapeHelm(GameObject& o, const Fitting& fit, const ArmorLook& look) {
    const Frame head{fit.head.position + glm::vec3(0.0f, -0.2f, 0.0f), {0, 0, 1}, {0, 1, 0}};
    const PlateShape brow{.from = -0.15f, .to = -0.05f, .arc = 1.5f, .thick = 0.03f, .lift = 0.012f, .guess = 0.2f, .cap = 0.35f};
    piece(o, "Brow", plate("Brow", fit.skin, head, brow, fit.head), look.plate);
    addRivets(o, "Brow", fit, head, brow, fit.head, look.trim, {-1.2f, -0.6f, 0.6f, 1.2f});
    const PlateShape skull{.from = -0.07f, .to = 0.14f, .arc = 1.3f, .thick = 0.026f, .lift = 0.03f, .guess = 0.2f, .cap = 0.35f};
    piece(o, "Skull", plate("Skull", fit.skin, head, skull, fit.head), look.plate);
    std::vector<glm::vec3> path;
    std::vector<float> radius;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float s = static_cast<float>(i) / kSteps;
        path.push_back(onPlate(fit.skin, head, skull, 0.0f, 0.05f + 0.9f * s, fit.head) + glm::vec3(0, 0.012f, 0));
        radius.push_back(i == 0 || i == kSteps ? 0.0f : 0.03f * std::sqrt(std::sin(kPi * s)));
    }
    piece(o, "Crest", tube("Crest", path, radius, 10), look.trim, glm::vec3(0.0f), {0.6f, 1.0f, 1.0f});
}

GameObject& shapeArmorPiece(GameObject& point, const std::string& name, const std::string& part, const Fitting& fit,
                            const ArmorLook& look) {
    GameObject& o = GameObject::create(name);
    o.setParent(&point, false);
    if (part == "chest") shapeChest(o, fit, look);
    else if (part == "neck") shapeNeck(o, fit, look);
    else if (part == "shoulders") shapeShoulders(o, fit, look);
    else if (part == "helm") shapeHelm(o, fit, look);
    return o;
}

// Where a point sits in its animal now.
PointSpace spaceOf(const GameObject* point, const GameObject& animal) {
    if (!point) return {};
    const glm::mat4 m = glm::inverse(animal.transform().localToWorld()) * point->transform().localToWorld();
    glm::mat3 turn(m);
    for (int c = 0; c < 3; ++c) turn[c] = glm::normalize(turn[c]);
    return {glm::vec3(m[3]), glm::quat_cast(turn)};
}

bool isLeather(const std::string& name) {
    std::string lower;
    for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("leather") != std::string::npos;
}

}  // namespace

// The cat's coat in a skin's colours: the coat's light and shade stay, its fur takes the body
// colour and its dark marks (stripes, or the spotted coat's spots) the hair colour; a plain
// skin keeps the marks only as a shade of its body colour.
std::shared_ptr<Texture> repaint(const Texture& coat, const SkinItem& skin) {
    auto t = std::make_shared<Texture>(coat);
    const bool marked = skin.pattern == "stripes" || skin.pattern == "spots";
    for (std::size_t i = 0; i + 3 < t->rgba.size(); i += 4) {
        const float l = (0.3f * coat.rgba[i] + 0.59f * coat.rgba[i + 1] + 0.11f * coat.rgba[i + 2]) / 255.0f;
        const bool mark = l < 0.2f;
        glm::vec3 c;
        if (mark && marked) c = skin.hairColour * (0.7f + l);
        else if (mark) c = skin.bodyColour * 0.6f;
        else c = skin.bodyColour * glm::clamp(0.45f + 1.1f * l, 0.5f, 1.45f);
        for (int k = 0; k < 3; ++k) t->rgba[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f);
    }
    return t;
}

TextureRef DisplayModelBuilder::bodyTexture(const SkinItem& skin, const SkinnedModel* model) {
    if (model) {
        const ModelSkin* coat = model->skin(skin.pattern == "spots" ? "leopard" : "tiger");
        if (!coat) coat = model->skins.empty() ? nullptr : &model->skins.front();
        if (coat && coat->texture) {
            std::shared_ptr<Texture> t = repaint(*coat->texture, skin);
            t->name = skin.name;
            return t;
        }
    }
    std::shared_ptr<Texture> t;
    const glm::vec4 base = opaque(skin.bodyColour);
    const glm::vec4 mark = opaque(skin.hairColour);
    if (skin.pattern == "stripes") t = Texture::stripes(base, mark, 64, 7);
    else if (skin.pattern == "spots") t = Texture::spots(base, mark, 64, seedOf(skin.name));
    else t = Texture::noise(base, opaque(skin.bodyColour * 0.82f), 64, seedOf(skin.name), 6.0f);
    t->name = skin.name;
    return t;
}

TextureRef DisplayModelBuilder::hairTexture(const SkinItem& skin) {
    auto t = Texture::noise(opaque(skin.hairColour), opaque(skin.hairColour * 0.7f), 64, seedOf(skin.hair), 10.0f);
    t->name = skin.hair;
    return t;
}

DisplayModel DisplayModelBuilder::build(const ShopCatalogue& catalogue, GameObject* parent) {
    Engine& engine = Engine::current();
    engine.beginBuild();
    DisplayModel out;

    // Mane, ears and tail wear the hair texture; the rest of the animal the body texture.
    const MaterialRef hair = Material::make(glm::vec3(1.0f), "DisplayHair");
    const MaterialRef body = Material::make(glm::vec3(1.0f), "DisplayBody");
    ModelAnimalSpec cat;
    cat.species = "tiger";
    cat.name = "PlayerBody";
    cat.standIn.name = "PlayerBody";
    cat.standIn.materials.assign(kAnimalPartCount, body);
    for (const AnimalPart p : {AnimalPart::Neck, AnimalPart::Tail, AnimalPart::EarL, AnimalPart::EarR})
        cat.standIn.materials[static_cast<std::size_t>(p)] = hair;
    GameObject& animal = buildModelAnimal(cat, parent);
    out.root = &animal;
    // The rigged cat is one coat: it wears the body material; the hair texture goes unseen.
    SkinnedAnimal* rigged = animal.getComponent<SkinnedAnimal>();
    const SkinnedModel* model = rigged ? rigged->model.get() : nullptr;
    if (rigged) rigged->material = body;
    auto& renderer = *animal.getComponent<SkinnedMeshRenderer>();
    renderer.materials = {hair, body};
    out.setting.PlayerBody = renderer;

    for (const SkinItem& skin : catalogue.skins) {
        out.setting.P_BodyTexture.push_back(skin.available ? bodyTexture(skin, model) : nullptr);
        out.setting.P_HairTexture.push_back(skin.available ? hairTexture(skin) : nullptr);
        out.setting.texturePrices.push_back(skin.price);
    }

    // Dressed as a fresh shop shows it: the starting skin.
    if (!out.setting.P_HairTexture.empty()) renderer.setMainTexture(0, out.setting.P_HairTexture.front());
    if (!out.setting.P_BodyTexture.empty()) renderer.setMainTexture(1, out.setting.P_BodyTexture.front());

    const AnimalRig& rig = *animal.getComponent<AnimalRig>();
    // Measured before anything is put on it.
    const BodyFit skin(rigged, animal);
    for (const HatItem& item : catalogue.hats) {
        if (!item.available) {
            out.setting.Hats.emplace_back();
            out.setting.HatsPrices.push_back(0);
            continue;
        }
        GameObject& hat = GameObject::create(item.name);
        shapeHat(hat, item);
        rig.attach(hat, "head");
        hat.setActive(false);
        out.setting.Hats.push_back(hat);
        out.setting.HatsPrices.push_back(item.price);
    }

    const Fitting fit{skin, spaceOf(rig.attachmentPoint("body"), animal), spaceOf(rig.attachmentPoint("Neck"), animal),
                      spaceOf(rig.attachmentPoint("head"), animal)};
    for (std::size_t i = 0; i < catalogue.armor.size(); ++i) {
        const ArmorItem& item = catalogue.armor[i];
        ArmorSet set;
        set.Price = item.price;
        set.available = item.available;
        ArmorLook look;
        look.leather = isLeather(item.name);
        look.plate = finished(item.colour, item.name, look.leather ? leatherFinish() : metalFinish());
        look.trim = finished(look.leather ? glm::vec3(0.78f, 0.74f, 0.66f) : item.colour * 0.62f, item.name + "/trim",
                             metalFinish());
        look.strap = finished(look.leather ? item.colour * 0.7f : glm::vec3(0.30f, 0.19f, 0.10f), item.name + "/strap",
                              leatherFinish());
        for (const std::string& part : item.parts) {
            const char* point = part == "helm" ? "hat" : part == "neck" ? "Neck" : "body";
            GameObject* at = rig.attachmentPoint(point);
            if (!at) continue;
            GameObject& made = shapeArmorPiece(*at, "Armor" + std::to_string(i) + "_" + part, part, fit, look);
            made.setActive(false);
            set.armoreParts.push_back(made);
        }
        out.armor.push_back(std::move(set));
    }
    engine.endBuild();
    return out;
}

}  // namespace apex::shop
