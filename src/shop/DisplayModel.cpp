#include "shop/DisplayModel.h"

#include <functional>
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

glm::vec4 opaque(const glm::vec3& c) { return glm::vec4(c, 1.0f); }

std::uint32_t seedOf(const std::string& name) { return static_cast<std::uint32_t>(std::hash<std::string>{}(name) | 1u); }

GameObject& piece(GameObject& parent, const std::string& name, MeshRef mesh, const MaterialRef& material,
                  const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.transform().localPosition = position;
    o.transform().localScale = scale;
    o.transform().localRotation = rotation;
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

glm::quat tilt(const float degreesX, const float degreesZ) {
    return glm::angleAxis(glm::radians(degreesZ), glm::vec3(0, 0, 1)) *
           glm::angleAxis(glm::radians(degreesX), glm::vec3(1, 0, 0));
}

// The hat's pieces, sized for a head of radius 0.25 seen from the top of the head.
void shapeHat(GameObject& hat, const HatItem& item) {
    const MaterialRef main = Material::make(item.colour, item.name);
    const MaterialRef trim = Material::make(item.colour * 0.6f, item.name + "/trim");
    if (item.shape == "crown") {
        piece(hat, "Band", Mesh::cylinder(0.17f, 0.18f, 0.1f), main, {0, -0.03f, 0});
        for (int i = 0; i < 5; ++i) {
            const float a = glm::radians(72.0f * static_cast<float>(i));
            piece(hat, "Spike" + std::to_string(i), Mesh::cone(0.045f, 0.12f), main,
                  {0.15f * std::sin(a), 0.06f, 0.15f * std::cos(a)});
        }
        piece(hat, "Jewel", Mesh::sphere(0.035f), Material::make(glm::vec3(0.8f, 0.1f, 0.15f), item.name + "/jewel"),
              {0, 0.03f, -0.18f});
    } else if (item.shape == "horns") {
        piece(hat, "HornL", Mesh::cone(0.06f, 0.3f), main, {-0.13f, -0.04f, 0.02f}, glm::vec3(1.0f), tilt(-15, 35));
        piece(hat, "HornR", Mesh::cone(0.06f, 0.3f), main, {0.13f, -0.04f, 0.02f}, glm::vec3(1.0f), tilt(-15, -35));
    } else if (item.shape == "cap") {
        piece(hat, "Dome", Mesh::sphere(0.2f), main, {0, -0.02f, 0}, {1.0f, 0.55f, 1.0f});
        piece(hat, "Peak", Mesh::box({0.26f, 0.025f, 0.18f}), trim, {0, -0.02f, -0.22f});
    } else if (item.shape == "wizard") {
        piece(hat, "Brim", Mesh::cylinder(0.27f, 0.27f, 0.025f), trim, {0, -0.02f, 0});
        piece(hat, "Cone", Mesh::cone(0.16f, 0.48f), main, {0, 0.0f, 0}, glm::vec3(1.0f), tilt(-12, 0));
    }
}

void shapeArmorPiece(GameObject& point, const std::string& name, const std::string& part, const MaterialRef& metal,
                     const MaterialRef& trim, std::vector<Handle<GameObject>>& out) {
    GameObject& o = GameObject::create(name);
    o.setParent(&point, false);
    if (part == "chest") {
        // A coat of plates over the middle of the back and flanks.
        piece(o, "Plates", Mesh::capsule(0.335f, 1.0f, true), metal, {0, -0.3f, -0.05f});
        piece(o, "Ridge", Mesh::box({0.08f, 0.06f, 0.8f}), trim, {0, 0.04f, -0.05f});
    } else if (part == "neck") {
        piece(o, "Collar", Mesh::cylinder(0.16f, 0.14f, 0.24f), metal, {0, 0.06f, 0});
    } else if (part == "shoulders") {
        piece(o, "PauldronL", Mesh::sphere(0.15f), metal, {-0.27f, -0.2f, -0.5f}, {0.8f, 1.0f, 1.0f});
        piece(o, "PauldronR", Mesh::sphere(0.15f), metal, {0.27f, -0.2f, -0.5f}, {0.8f, 1.0f, 1.0f});
    } else if (part == "helm") {
        piece(o, "Dome", Mesh::sphere(0.27f), metal, {0, -0.16f, 0.01f}, {1.0f, 0.8f, 1.05f});
        piece(o, "Crest", Mesh::box({0.05f, 0.1f, 0.36f}), trim, {0, 0.06f, 0.02f});
    }
    out.push_back(o);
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

    for (std::size_t i = 0; i < catalogue.armor.size(); ++i) {
        const ArmorItem& item = catalogue.armor[i];
        ArmorSet set;
        set.Price = item.price;
        set.available = item.available;
        const MaterialRef metal = Material::make(item.colour, item.name);
        const MaterialRef trim = Material::make(item.colour * 0.55f, item.name + "/trim");
        for (const std::string& part : item.parts) {
            const char* point = part == "helm" ? "hat" : part == "neck" ? "Neck" : "body";
            GameObject* at = rig.attachmentPoint(point);
            if (!at) continue;
            shapeArmorPiece(*at, "Armor" + std::to_string(i) + "_" + part, part, metal, trim, set.armoreParts);
            set.armoreParts.back()->setActive(false);
        }
        out.armor.push_back(std::move(set));
    }
    engine.endBuild();
    return out;
}

}  // namespace apex::shop
