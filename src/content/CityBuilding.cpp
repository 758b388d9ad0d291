#include "content/CityBuilding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace apex::content {

namespace {

// One floor's bay of the facade: wall all round a window with a frame, a darker sill under it
// and a glint of sky in the upper pane. Tiled over the wall, one bay per window.
TextureRef facadeBay(const glm::vec4& wall, const glm::vec4& frame) {
    using Key = std::tuple<float, float, float, float, float, float>;
    static std::map<Key, TextureRef> made;
    TextureRef& t = made[Key{wall.r, wall.g, wall.b, frame.r, frame.g, frame.b}];
    if (t) return t;
    constexpr int n = 32;
    const std::shared_ptr<Texture> bay = Texture::solid(glm::vec4(1.0f), n);
    const glm::vec4 glass(0.26f, 0.36f, 0.48f, 1.0f), sky(0.55f, 0.68f, 0.80f, 1.0f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            glm::vec4 c = wall;
            const bool inFrame = x >= 8 && x < 24 && y >= 6 && y < 26;
            const bool inGlass = x >= 10 && x < 22 && y >= 8 && y < 24;
            if (inFrame) c = frame;
            if (inGlass) c = (y < 13 && x > 12 && x < 17) ? sky : glass;
            if (inGlass && (x == 15 || x == 16)) c = frame;  // the mullion
            if (y >= 26 && y < 28 && x >= 6 && x < 26) c = frame * 0.85f;  // the sill
            if (y >= 30) c = wall * 0.92f;  // the floor's band
            c.a = 1.0f;
            bay->setPixel(x, y, c);
        }
    t = bay;
    return t;
}

// Blocks of the same colours share their materials, so the street draws in few batches.
MaterialRef shared(const char* name, const glm::vec4& colour, const TextureRef& texture = {}, const glm::vec2 tiling = glm::vec2(1.0f)) {
    using Key = std::tuple<std::string, float, float, float, float, float, float>;
    static std::map<Key, MaterialRef> made;
    MaterialRef& m = made[Key{name, colour.r, colour.g, colour.b, colour.a, tiling.x, tiling.y}];
    if (!m) {
        m = Material::make(colour, name);
        m->mainTexture = texture;
        m->textureScale = tiling;
    }
    return m;
}

GameObject& part(GameObject& parent, const char* name, MeshRef mesh, MaterialRef material, const glm::vec3& at) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.transform().localPosition = at;
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

}  // namespace

void CityBuilding::awake() {
    const glm::vec3 s = glm::max(size, glm::vec3(1.0f));
    const float floor = std::max(storey, 1.0f);
    const bool shop = awning.a > 0.0f;
    const float shopHeight = shop ? std::min(4.0f, s.y * 0.5f) : 0.0f;

    // The walls above the shop, window bays tiled so a bay keeps its size on any block.
    const float upper = s.y - shopHeight;
    const glm::vec2 bays{std::max(1.0f, std::round(s.x / floor)), std::max(1.0f, std::round(upper / floor))};
    const MaterialRef walls = shared("CityFacade", glm::vec4(1.0f), facadeBay(wall, trim), bays);
    part(gameObject(), "Facade", Mesh::box({s.x, upper, s.z}), walls, {0.0f, shopHeight + upper * 0.5f, 0.0f});

    const MaterialRef trimMaterial = shared("CityTrim", trim);
    part(gameObject(), "Roof", Mesh::box({s.x + 0.4f, 0.5f, s.z + 0.4f}), trimMaterial, {0.0f, s.y + 0.25f, 0.0f});
    part(gameObject(), "RoofTop", Mesh::box({s.x - 0.6f, 0.1f, s.z - 0.6f}),
         shared("CityRoofTop", glm::vec4(0.36f, 0.36f, 0.38f, 1.0f)), {0.0f, s.y + 0.52f, 0.0f});
    if (!shop) return;

    // The ground floor: a plinth, the shop's glass all along the street and an awning over it.
    part(gameObject(), "Plinth", Mesh::box({s.x, shopHeight, s.z}), shared("CityPlinth", glm::vec4(glm::vec3(wall) * 0.78f, 1.0f)),
         {0.0f, shopHeight * 0.5f, 0.0f});
    part(gameObject(), "ShopWindow", Mesh::box({s.x - 1.2f, shopHeight - 1.0f, 0.12f}),
         shared("CityShopGlass", glm::vec4(0.20f, 0.28f, 0.34f, 1.0f)), {0.0f, shopHeight * 0.5f + 0.2f, -s.z * 0.5f - 0.02f});
    GameObject& shade = part(gameObject(), "Awning", Mesh::box({s.x - 0.8f, 0.12f, 1.8f}), shared("CityAwning", awning),
                             {0.0f, shopHeight - 0.35f, -s.z * 0.5f - 0.85f});
    shade.transform().localRotation = glm::angleAxis(glm::radians(-14.0f), glm::vec3(1, 0, 0));
}

}  // namespace apex::content
