#include "content/SandboxScenery.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"
#include "platform/ui/Gui.h"

namespace apex {
namespace {

float groundAt(const float x, const float z) {
    if (const TerrainRenderer* t = Engine::current().findFirst<TerrainRenderer>(); t && t->data)
        return t->data->sampleHeight(x, z);
    return 0.0f;
}

// Puts its object on the ground once the scene's terrain exists.
class StandOnGround final : public Component {
public:
    float lift = 0.0f;
    void start() override {
        glm::vec3 p = transform().position();
        p.y = groundAt(p.x, p.z) + lift;
        transform().setPosition(p);
    }
};

// Walks its animal round a circle, head first.
class WalkInCircle final : public Component {
public:
    glm::vec2 centre{0.0f};
    float radius = 3.0f;
    float speed = 1.4f;  // units per second

    void update() override {
        angle_ += speed / radius * Time::deltaTime();
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(angle_), std::sin(angle_));
        transform().setPosition({p.x, groundAt(p.x, p.y), p.y});
        transform().setRotation(glm::quatLookAt(glm::vec3(-std::sin(angle_), 0.0f, std::cos(angle_)), glm::vec3(0, 1, 0)));
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) {
            pose->input.walk = true;
            pose->input.vertical = 1.0f;
        }
    }

private:
    float angle_ = 0.0f;
};

// Bites again every so often, alternating its two attacks.
class KeepBiting final : public Component {
public:
    float every = 1.4f;
    void update() override {
        timer_ -= Time::deltaTime();
        if (timer_ > 0.0f) return;
        timer_ = every;
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->attack(variant_++ % 2);
    }

private:
    float timer_ = 0.3f;
    int variant_ = 0;
};

// A frame round the screen's edge and a caption, drawn fresh every GUI pass.
class SandboxHudFrame final : public Component {
public:
    void drawImmediateGui() override {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        GuiStyle caption;
        caption.fontSize = 16;
        caption.bold = true;
        caption.textColor = {1.0f, 0.95f, 0.8f, 1.0f};
        Gui::box({w - 330.0f, h - 106.0f, 320.0f, 96.0f}, "Sandbox", caption);
        GuiStyle hint;
        hint.fontSize = 13;
        hint.textColor = {0.9f, 0.92f, 1.0f, 1.0f};
        hint.alignment = TextAnchor::UpperCenter;
        hint.wordWrap = true;
        Gui::label({w - 320.0f, h - 80.0f, 300.0f, 68.0f},
                   "WASD or the stick moves, Space jumps, J bites, Ctrl casts ice, R runs, M shows the map; click "
                   "the world to look with the mouse, Escape lets it go",
                   hint);
    }
};

GameObject& addTree(const std::string& name, const glm::vec2 at, const float scale, const MaterialRef& bark,
                    const MaterialRef& leaves) {
    GameObject& tree = GameObject::create(name);
    tree.transform().localPosition = {at.x, 0.0f, at.y};
    tree.transform().localScale = glm::vec3(scale);
    tree.addComponent<StandOnGround>();
    GameObject& trunk = GameObject::create("Trunk");
    trunk.setParent(&tree, false);
    trunk.addComponent<MeshRenderer>(Mesh::cylinder(0.35f, 0.3f, 3.0f), bark);
    GameObject& crown = GameObject::create("Crown");
    crown.setParent(&tree, false);
    crown.transform().localPosition = {0.0f, 3.0f, 0.0f};
    crown.addComponent<MeshRenderer>(Mesh::cone(1.5f, 4.0f), leaves);
    return tree;
}

GameObject& addHat(AnimalRig& rig, const MaterialRef& felt, const MaterialRef& band) {
    GameObject& hat = GameObject::create("Hat");
    GameObject& brim = GameObject::create("Brim");
    brim.setParent(&hat, false);
    brim.addComponent<MeshRenderer>(Mesh::cylinder(0.26f, 0.26f, 0.03f), felt);
    GameObject& crown = GameObject::create("Crown");
    crown.setParent(&hat, false);
    crown.addComponent<MeshRenderer>(Mesh::cylinder(0.15f, 0.13f, 0.22f), felt);
    GameObject& ribbon = GameObject::create("Band");
    ribbon.setParent(&hat, false);
    ribbon.transform().localPosition = {0.0f, 0.03f, 0.0f};
    ribbon.addComponent<MeshRenderer>(Mesh::cylinder(0.155f, 0.15f, 0.05f), band);
    rig.attach(hat, "head");
    return hat;
}

}  // namespace

void addSandboxScenery(Scene&) {
    Engine& engine = Engine::current();
    engine.beginBuild();
    GameObject& root = GameObject::create("Scenery");

    const MaterialRef bark = Material::make(glm::vec3(0.40f, 0.27f, 0.15f), "Bark");
    const MaterialRef leaves = Material::make(glm::vec3(0.16f, 0.42f, 0.16f), "Leaves");
    const MaterialRef stone = Material::make(glm::vec3(0.47f, 0.46f, 0.44f), "Stone");
    const glm::vec2 trees[] = {{-12, -10}, {-16, 2}, {-9, 12}, {14, -12}, {18, 4}, {11, 15}, {-3, -20}, {6, -18}};
    for (std::size_t i = 0; i < std::size(trees); ++i)
        addTree("Tree" + std::to_string(i), trees[i], 0.8f + 0.1f * static_cast<float>(i % 5), bark, leaves)
            .setParent(&root, true);
    const glm::vec4 rocks[] = {{-6, -8, 0.9f, 0.3f}, {8, -6, 1.3f, 1.9f}, {-10, 6, 0.7f, 4.0f}, {5, 10, 1.1f, 2.6f}};
    for (std::size_t i = 0; i < std::size(rocks); ++i) {
        GameObject& rock = GameObject::create("Rock" + std::to_string(i));
        rock.setParent(&root, false);
        rock.transform().localPosition = {rocks[i].x, 0.0f, rocks[i].y};
        rock.transform().localRotation = glm::angleAxis(rocks[i].w, glm::vec3(0, 1, 0));
        rock.transform().localScale = glm::vec3(1.3f, 0.6f, 1.0f) * rocks[i].z;
        rock.addComponent<MeshRenderer>(Mesh::sphere(1.0f), stone);
        rock.addComponent<StandOnGround>();
    }
    GameObject& pond = GameObject::create("Pond");
    pond.setParent(&root, false);
    pond.transform().localPosition = {-18.0f, 0.0f, -16.0f};
    pond.addComponent<WaterSurface>().size = {14.0f, 10.0f};
    pond.addComponent<StandOnGround>().lift = 0.15f;

    // Three animals of the same kind, so they share materials.
    const std::vector<MaterialRef> fur = animalMaterials({0.62f, 0.42f, 0.22f}, "Sandbox");
    auto animal = [&](const std::string& name, const glm::vec3& at, const float yaw) -> GameObject& {
        AnimalSpec spec;
        spec.name = name;
        spec.materials = fur;
        GameObject& a = buildAnimal(spec);
        a.setParent(&root, false);
        a.transform().localPosition = at;
        a.transform().localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        a.addComponent<AnimalPose>();
        return a;
    };
    GameObject& standing = animal("StandingAnimal", {4.0f, 0.0f, -4.0f}, 0.6f);
    standing.addComponent<StandOnGround>();
    GameObject& walking = animal("WalkingAnimal", {0.0f, 0.0f, -8.0f}, 0.0f);
    walking.addComponent<WalkInCircle>().centre = {0.0f, -8.0f};
    GameObject& biting = animal("AttackingAnimal", {-4.0f, 0.0f, -3.0f}, -0.8f);
    biting.addComponent<StandOnGround>();
    biting.addComponent<KeepBiting>();
    addHat(*walking.getComponent<AnimalRig>(), Material::make(glm::vec3(0.15f, 0.12f, 0.3f), "HatFelt"),
           Material::make(glm::vec3(0.85f, 0.2f, 0.15f), "HatBand"));

    GameObject& hud = GameObject::create("SandboxHud");
    hud.setParent(&root, false);
    hud.addComponent<SandboxHudFrame>();
    engine.endBuild();
}

}  // namespace apex
