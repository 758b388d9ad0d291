/*
 * Builds the Sandbox's scenery under one root object and supplies the small components that run
 * it. Props and animals are created at height 0, because the ground is only looked up later
 * through groundAt: StandOnGround sets the height of still things once at their start, while
 * WalkInCircle sets it on every update. An animal gets an AnimalPose here only if it has no
 * SkinnedAnimal, so WalkInCircle and KeepBiting look up both and drive what they find.
 */
#include "content/SandboxScenery.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"
#include "platform/ui/Gui.h"

namespace apex {
namespace {

// Searches for the terrain on every call instead of keeping a pointer. With no TerrainRenderer, or
// one without data, the ground counts as flat at height 0.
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
        // Only x and z survive; the height given by the builder is overwritten, so an offset from
        // the ground has to go through lift.
        glm::vec3 p = transform().position();
        p.y = groundAt(p.x, p.z) + lift;
        transform().setPosition(p);
    }
};

// Walks its animal round a circle, head first.
class WalkInCircle final : public Component {
public:
    glm::vec2 centre{0.0f};
    // Must not be zero, since update divides by it.
    float radius = 3.0f;
    float speed = 1.4f;  // units per second
    std::string gait = "walk";

    void update() override {
        // Distance over radius gives the angle: a wolf at speed 4.5 on radius 3.5 turns about 1.29
        // radians per second, a lap in roughly 4.9 seconds.
        angle_ += speed / radius * Time::deltaTime();
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(angle_), std::sin(angle_));
        transform().setPosition({p.x, groundAt(p.x, p.y), p.y});
        // The look direction is the derivative of the position on the circle, so the animal faces
        // along its path: at angle 0 it is at centre + (radius, 0) and looks towards +z.
        transform().setRotation(glm::quatLookAt(glm::vec3(-std::sin(angle_), 0.0f, std::cos(angle_)), glm::vec3(0, 1, 0)));
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) {
            pose->input.walk = true;
            pose->input.vertical = 1.0f;
        }
        // A fade is requested only while some other clip is playing, not on every frame.
        if (SkinnedAnimal* animal = gameObject().getComponent<SkinnedAnimal>(); animal && animal->playing() != gait)
            animal->crossFade(gait, 0.3f);
    }

    // Starts this far round the circle (radians).
    void start(const float angle) { angle_ = angle; }

private:
    // Grows as the animal walks. Without a call to start(angle) the walk begins at the +x side of
    // the circle.
    float angle_ = 0.0f;
};

// Bites again every so often, alternating its two attacks.
class KeepBiting final : public Component {
public:
    float every = 1.4f;
    void update() override {
        timer_ -= Time::deltaTime();
        if (timer_ > 0.0f) return;
        // The timer is set, not added to, so time overshot by a long frame is dropped and one
        // update never bites twice.
        timer_ = every;
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->attack(variant_++ % 2);
        if (SkinnedAnimal* animal = gameObject().getComponent<SkinnedAnimal>())
            animal->playOnce(variant_++ % 2 == 0 ? "attack1" : "attack2");
    }

private:
    // A short first delay; later bites wait for the full interval in every.
    float timer_ = 0.3f;
    int variant_ = 0;
};

// A frame round the screen's edge and a caption, drawn fresh every GUI pass.
class SandboxHudFrame final : public Component {
public:
    void drawImmediateGui() override {
        // Read again on each pass, so the panel keeps its place when the window changes size. The
        // box ends 10 units short of both width and height (w - 330 + 320 = w - 10).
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

// The trunk and crown are children with local offsets, so the scale on the tree resizes both and
// keeps them joined. The crown's offset of 3.0 equals the trunk's height; change the two together.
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

// Assembles the hat from parts parented to one object, then hands that object to the rig, so the
// whole hat goes with the head.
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
    // Raised by the brim's thickness, 0.03. The band is slightly wider than the crown (0.155
    // against 0.15), which keeps it visible outside the felt.
    ribbon.transform().localPosition = {0.0f, 0.03f, 0.0f};
    ribbon.addComponent<MeshRenderer>(Mesh::cylinder(0.155f, 0.15f, 0.05f), band);
    rig.attach(hat, "head");
    return hat;
}

}  // namespace

void addSandboxScenery(Scene&) {
    Engine& engine = Engine::current();
    // Everything below is created between beginBuild and endBuild; an early return added here
    // would have to call endBuild too.
    engine.beginBuild();
    GameObject& root = GameObject::create("Scenery");

    const MaterialRef bark = Material::make(glm::vec3(0.40f, 0.27f, 0.15f), "Bark");
    const MaterialRef leaves = Material::make(glm::vec3(0.16f, 0.42f, 0.16f), "Leaves");
    const MaterialRef stone = Material::make(glm::vec3(0.47f, 0.46f, 0.44f), "Stone");
    const glm::vec2 trees[] = {{-12, -10}, {-16, 2}, {-9, 12}, {14, -12}, {18, 4}, {11, 15}, {-3, -20}, {6, -18}};
    // Scales cycle through five sizes, 0.8 to 1.2: tree 4 gets 1.2 and tree 5 starts again at 0.8.
    // addTree returns an unparented tree, so it joins the root with its world placement kept.
    for (std::size_t i = 0; i < std::size(trees); ++i)
        addTree("Tree" + std::to_string(i), trees[i], 0.8f + 0.1f * static_cast<float>(i % 5), bark, leaves)
            .setParent(&root, true);
    // Each entry is x, z, size and yaw in radians. The second rock stands at x 8, z -6, turned by
    // 1.9, and its size 1.3 gives a flattened scale of (1.69, 0.78, 1.3).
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
    // The ground is sampled at the pond's own position only, and the lift raises the water a
    // little above that point.
    pond.addComponent<StandOnGround>().lift = 0.15f;

    // The animals of the game, each from its rigged model (the primitive stand-in, sharing
    // its materials, where a model is missing).
    const std::vector<MaterialRef> fur = animalMaterials({0.62f, 0.42f, 0.22f}, "Sandbox");
    // Shared recipe for the animals: builds one from species and skin, parents it to the root and
    // then sets its local place and yaw. Callers add the component that grounds or moves it.
    auto animal = [&](const std::string& species, const std::string& name, const glm::vec3& at, const float yaw,
                      const std::string& skin = {}) -> GameObject& {
        ModelAnimalSpec spec;
        spec.species = species;
        spec.skin = skin;
        spec.name = name;
        spec.standIn.name = name;
        spec.standIn.materials = fur;
        GameObject& a = buildModelAnimal(spec);
        a.setParent(&root, false);
        a.transform().localPosition = at;
        a.transform().localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        if (!a.getComponent<SkinnedAnimal>()) a.addComponent<AnimalPose>();
        return a;
    };
    GameObject& standing = animal("tiger", "StandingAnimal", {4.0f, 0.0f, -4.0f}, 0.6f);
    standing.addComponent<StandOnGround>();
    GameObject& walking = animal("tiger", "WalkingAnimal", {0.0f, 0.0f, -8.0f}, 0.0f, "leopard");
    // The first update moves the walker onto the circle, about 3 units from this centre, replacing
    // the position and yaw passed above.
    walking.addComponent<WalkInCircle>().centre = {0.0f, -8.0f};
    GameObject& biting = animal("bear", "AttackingAnimal", {-4.0f, 0.0f, -3.0f}, -0.8f);
    biting.addComponent<StandOnGround>();
    biting.addComponent<KeepBiting>().every = 2.2f;
    // Needs the AnimalRig on the walker, because the hat is attached through it.
    addHat(*walking.getComponent<AnimalRig>(), Material::make(glm::vec3(0.15f, 0.12f, 0.3f), "HatFelt"),
           Material::make(glm::vec3(0.85f, 0.2f, 0.15f), "HatBand"));
    // A wolf pack trotting round, hares at the field's edge, a crocodile by the water.
    for (int i = 0; i < 4; ++i) {
        GameObject& wolf = animal("wolf", "Wolf" + std::to_string(i), {9.0f, 0.0f, 4.0f}, 0.0f,
                                  i == 0 ? "wolf" : i == 1 ? "grey" : "white");
        // The wolves share centre, radius and speed, so the gaps set by their start angles stay
        // constant: 0.7 radians on radius 3.5 is about 2.45 units along the path.
        WalkInCircle& circle = wolf.addComponent<WalkInCircle>();
        circle.centre = {9.0f, 2.0f};
        circle.radius = 3.5f;
        circle.speed = 4.5f;
        circle.gait = "run";
        circle.start(0.7f * static_cast<float>(i));
    }
    static const char* const hareSkins[3] = {"brown", "grey", "light"};
    // Steps the hares along a diagonal, from (-9, 6) to (-6.6, 4.4) in x and z, each with its own
    // skin and yaw.
    for (int i = 0; i < 3; ++i)
        animal("hare", "Hare" + std::to_string(i), {-9.0f + 1.2f * static_cast<float>(i), 0.0f, 6.0f - 0.8f * static_cast<float>(i)},
               1.3f * static_cast<float>(i), hareSkins[i])
            .addComponent<StandOnGround>();
    animal("crocodile", "Crocodile", {-12.0f, 0.0f, -9.0f}, 2.2f).addComponent<StandOnGround>();

    GameObject& hud = GameObject::create("SandboxHud");
    hud.setParent(&root, false);
    hud.addComponent<SandboxHudFrame>();
    engine.endBuild();
}

}  // namespace apex
