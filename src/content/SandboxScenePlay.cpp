/*
 * Builds a playable chase in code: the player's animal, a hare, thorns, a wanderer and a minimap.
 * addSandboxPlay makes the hidden templates first, since the bite points at the pop-up and the
 * blood and the player at the bite, then the animals, and last the cameras, which need the player.
 * At run time each animal's update turns motor or roaming state into its pose, and blows arrive
 * through the damage, flinch and status calls. Without a terrain, heights are 0; without a main
 * camera, its setup is skipped.
 */
#include "content/SandboxScenePlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/UiBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/core/core.h"
#include "platform/input/Input.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/Camera.h"
#include "platform/render/FloatingText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "world/world.h"

namespace apex::content {
namespace {

// Where the chase happens: north of the walker's circle, in the open.
constexpr glm::vec3 kPlayerStart{3.0f, 0.0f, 12.0f};
// 7 units ahead of the player, exactly the hare's flee distance. The test there is strictly less
// than, so the hare grazes until the player comes a step closer.
constexpr glm::vec3 kHareStart{3.0f, 0.0f, 19.0f};
constexpr float kHareScale = 0.45f;
// A thorn patch west of the start, clear of the walker's circle and of the chase.
constexpr glm::vec3 kThornsAt{-5.0f, 0.0f, 13.0f};
// The volume spans x -6.5 to -3.5 and z 11.5 to 14.5, which leaves the player's start at x 3 well
// outside.
constexpr glm::vec3 kThornsSize{3.0f, 1.2f, 3.0f};
// A second hare that only wanders, out east where it has room to roam westwards.
constexpr glm::vec3 kWandererStart{24.0f, 0.0f, 26.0f};

// A height of 0 stands in when there is no terrain. The start points above have y 0, so callers
// add this to them directly.
float groundAt(const glm::vec3& p) {
    const Terrain* t = Terrain::active();
    return t ? t->sampleHeight(p) : 0.0f;
}

// Feeds the animal's pose from how its motor moves.
void showGait(GameObject& animal, const CharacterMotor& motor) {
    AnimalPose* pose = animal.getComponent<AnimalPose>();
    if (!pose) return;
    const float speed = glm::length(motor.horizontalVelocity());
    // Below 0.2 units a second counts as standing, so leftover drift does not set the legs going;
    // above it exactly one of walk and run is on.
    pose->input.walk = speed > 0.2f && !motor.running;
    pose->input.run = speed > 0.2f && motor.running;
    pose->input.vertical = std::min(1.0f, speed / std::max(0.1f, motor.walkSpeed));
}

// The player's animal: bites with the game's key "A", shows its gait, and turns the
// minimap on and off with M. Thorns and bites cost it health, which the log tells.
class SandboxPredator final : public Component, public Damageable {
public:
    Handle<GameObject> bitePrefab;
    Handle<GameObject> minimap;
    Handle<GameObject> mapPanel;
    int attack = 10;
    float biteEvery = 0.45f;
    int maxHealth = 100;
    int health = 100;

    std::string takePhysicalDamage(const int amount, int) override { return hurt(amount); }
    std::string takeMagicDamage(const int amount, int) override { return hurt(amount); }
    void heal(const int hp, int) override { health = std::min(maxHealth, health + std::max(0, hp)); }
    // The sandbox predator shrugs off statuses and buffs.
    void applyAbnormalStatus(int, float) override {}
    void applyBuff(int, float, int) override {}

    // The bite stays last because its test leaves the method early; a step added below it would
    // run only on frames that bite.
    void update() override {
        CharacterMotor* motor = gameObject().getComponent<CharacterMotor>();
        if (motor) showGait(gameObject(), *motor);
        if (motor && motor->jumpsSinceGround() > jumps_)
            if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->jump();
        if (motor) jumps_ = motor->jumpsSinceGround();
        // A click on the world (not on a button) takes the pointer for looking round; Escape
        // gives it back.
        if (Input::getMouseButtonDown(0) && !Input::pointerLocked())
            if (const UiSystem* ui = Engine::current().findSystem<UiSystem>(); !ui || !ui->hitTest(Input::mousePosition())) {
                Input::setPointerLocked(true);
                Input::setPointerVisible(false);
            }
        // Checked every frame instead of on a key, so the pointer shows again whatever ended the
        // lock.
        if (!Input::pointerLocked() && !Input::pointerVisible()) Input::setPointerVisible(true);
        // M slides the map panel away (or back) and switches its camera.
        if (Input::getKeyDown("M"))
            if (GameObject* map = minimap.get()) {
                // The flag sent to the panel is read after the switch, so map and panel agree: an
                // active map that is switched off sends false, and the panel closes.
                map->setActive(!map->activeSelf());
                if (GameObject* panel = mapPanel.get())
                    if (Animator* a = panel->getComponent<Animator>()) a->setBool("Open", map->activeSelf());
            }
        iceCooldown_ -= Time::deltaTime();
        if (Input::getButtonDown("Fire2") && iceCooldown_ <= 0.0f) {
            // The timer goes on falling while the ice is idle, so any value at or below 0 means
            // ready, and a new wait is set outright and not added.
            iceCooldown_ = iceEvery;
            castIce();
        }
        cooldown_ -= Time::deltaTime();
        if (!Input::getKey("A") || cooldown_ > 0.0f) return;
        cooldown_ = biteEvery;
        bite();
    }

private:
    std::string hurt(const int amount) {
        const int damage = std::max(0, amount);
        if (health <= 0) return std::to_string(damage);
        health = std::max(0, health - damage);
        logDebug("Player is hurt for " + std::to_string(damage) + ", health " + std::to_string(health));
        if (health == 0) logDebug("Player is down");
        return std::to_string(damage);
    }

    void bite() {
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->attack(bites_++ % 2);
        const GameObject* prefab = bitePrefab.get();
        if (!prefab) return;
        // Facing +Z from the origin, this is (0, 0.6, 1.2). With the template's radius of 0.9 the
        // bite covers about 0.3 to 2.1 units ahead.
        const glm::vec3 mouth = transform().position() + transform().forward() * 1.2f + glm::vec3(0.0f, 0.6f, 0.0f);
        GameObject* hit = instantiate(*prefab, mouth, transform().rotation());
        if (!hit) return;
        hit->setActive(true);
        if (AttackStatus* a = hit->getComponent<AttackStatus>()) a->setting(attack, 0, "Player", &gameObject());
        logDebug("Player bites at " + std::to_string(Time::time()).substr(0, 5) + " s");
    }

    // A beam low over the ground ahead, following its rise and fall, so a small hare in
    // front is not missed on a slope; it freezes what it passes through and sprays ice.
    void castIce() {
        const glm::vec3 from = transform().position() + glm::vec3(0.0f, 0.35f, 0.0f) + transform().forward() * 0.8f;
        glm::vec3 to = from + transform().forward() * 10.0f;
        // Only the far end follows the terrain, and the beam between is straight. Ground 1 unit
        // lower at that point gives an end 0.7 below the animal's feet, so the beam tilts down the
        // slope.
        if (const Terrain* t = Terrain::active()) to.y = t->sampleHeight(to) + 0.3f;
        const glm::quat along = glm::quatLookAt(glm::normalize(to - from), glm::vec3(0, 1, 0));
        GameObject& ray = GameObject::create("IceRay");
        ray.transform().setPosition(from);
        ray.transform().setRotation(along);
        // Keeps to the same 10 units as the end point above; change the two together.
        ray.addComponent<IceRay>().range = 10.0f;
        auto& spray = ray.addComponent<ParticleEmitter>();
        // The preset goes in first, so that the values set after it have the last word.
        spray.usePreset(ParticlePreset::Ice);
        spray.direction = along * glm::vec3(0, 0, -1);
        spray.spread = 8.0f;
        spray.speedMin = 8.0f;
        spray.speedMax = 14.0f;
        spray.gravity = 0.0f;
        spray.burstOnStart = 150;
        spray.destroyWhenDone = true;
        logDebug("Player casts the ice ray");
    }

    float iceEvery = 2.0f;
    float iceCooldown_ = 0.0f;
    float cooldown_ = 0.0f;
    int bites_ = 0;
    int jumps_ = 0;
};

// A hare: grazes until the predator comes near, then bolts straight away for a while and
// stops to catch its breath. Bites cost it health; at none it drops, and a little later a
// new hare comes out of the grass where it started.
class SandboxHare final : public Component, public Damageable, public Flinchable {
public:
    Handle<GameObject> threat;
    Handle<Image> healthFill;
    int maxHealth = 60;
    int health = 60;
    int defence = 2;
    float fleeDistance = 7.0f;
    // A predator that stays near sees 1.6 seconds of running, then 1.4 of rest before the next
    // bolt.
    float boltSeconds = 1.6f, restSeconds = 1.4f;

    void start() override { home_ = transform().position(); }

    // The order is a ranking: being down outweighs ice, and a frozen hare neither flees nor counts
    // phase_ down.
    void update() override {
        CharacterMotor* motor = gameObject().getComponent<CharacterMotor>();
        if (!motor) return;
        const float dt = Time::deltaTime();
        if (health <= 0) {
            motor->canControl = false;
            if ((deadFor_ += dt) > 4.0f) comeBack(*motor);
            return;
        }
        if (iced_ > 0.0f) {
            iced_ -= dt;
            motor->canControl = iced_ <= 0.0f;
            if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->input = PoseInput{};
            return;
        }
        showGait(gameObject(), *motor);
        phase_ -= dt;
        const GameObject* predator = threat.get();
        if (!predator) return;
        glm::vec3 away = transform().position() - predator->transform().position();
        away.y = 0.0f;
        const float distance = glm::length(away);
        if (bolting_) {
            if (distance > 1e-3f) motor->inputMoveDirection = away / distance;
            if (phase_ <= 0.0f) {
                bolting_ = false;
                phase_ = restSeconds;
            }
        } else if (phase_ <= 0.0f && distance < fleeDistance) {
            // Only the state changes now; the first push away from the predator comes in the next
            // update.
            bolting_ = true;
            phase_ = boltSeconds;
            logDebug("Hare flees");
        }
    }

    // Defence counts against physical blows alone; a magic one goes in whole.
    std::string takePhysicalDamage(const int amount, int) override { return hurt(amount - defence); }
    std::string takeMagicDamage(const int amount, int) override { return hurt(amount); }
    void heal(const int hp, int) override { setHealth(std::min(maxHealth, health + hp)); }
    // Only ice reaches a hare: it stands frozen for 0.8 s a tick.
    void applyAbnormalStatus(const int statusId, const float duration) override {
        if (statusId != 4 || health <= 0 || iced_ > 0.0f) return;
        iced_ = 0.8f * std::floor(duration);
        PopupText::spawn(nullptr, transform().position() + glm::vec3(0.0f, 1.0f, 0.0f), "Iced", {0.6f, 0.85f, 1.0f, 1.0f});
        logDebug("Hare is iced");
    }
    void applyBuff(int, float, int) override {}
    void flinch(const glm::vec3& direction) override {
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->hurt();
        // Turns the hare to look along the given direction, which must have unit length and must
        // not point straight up or down.
        transform().setRotation(glm::quatLookAt(direction, glm::vec3(0, 1, 0)));
        bolting_ = true;
        phase_ = boltSeconds;
    }

private:
    std::string hurt(const int raw) {
        if (health <= 0) return std::to_string(raw);
        const int damage = std::max(1, raw);
        setHealth(std::max(0, health - damage));
        if (health == 0) {
            if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->input.dead = true;
            // Blows after this one leave at the top of the method, so they cannot put off the
            // return.
            deadFor_ = 0.0f;
            logDebug("Hare is down");
        }
        return std::to_string(damage);
    }
    // hurt, heal and comeBack all go through here, so the bar keeps step with the number. Both
    // values are cast first, as 45 / 60 in whole numbers would be 0 and not 0.75.
    void setHealth(const int value) {
        health = value;
        if (Image* fill = healthFill.get()) fill->setFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
    }
    // Undoes what being down set: the lost control, the dead pose and the empty bar. The object
    // itself is kept, so its marker, its bar and handles to it go on working.
    void comeBack(CharacterMotor& motor) {
        setHealth(maxHealth);
        motor.canControl = true;
        if (AnimalPose* pose = gameObject().getComponent<AnimalPose>()) pose->input.dead = false;
        transform().setPosition(home_ + glm::vec3(0.0f, 0.3f, 0.0f));
        bolting_ = false;
        phase_ = 0.0f;
        logDebug("A new hare comes out of the grass");
    }

    glm::vec3 home_{0.0f};
    float iced_ = 0.0f;
    bool bolting_ = false;
    // Time left of the bolt or of the rest, whichever bolting_ says; at or below 0 a resting hare
    // is ready to flee.
    float phase_ = 0.0f;
    float deadFor_ = 0.0f;
};

// Sizes follow the scale: at 0.45 the body is 0.2025 in radius and 0.585 high. The centre at half
// the height puts its lowest point at the object's origin. The motor is returned so that callers
// can tune it.
CharacterMotor& walkingAnimal(GameObject& animal, const float scale) {
    auto& controller = animal.addComponent<CharacterController>();
    controller.radius = 0.45f * scale;
    controller.height = 1.3f * scale;
    controller.center = {0.0f, controller.height * 0.5f, 0.0f};
    controller.stepOffset = 0.3f * scale;
    return animal.addComponent<CharacterMotor>();
}

GameObject& hiddenTemplate(const std::string& name) {
    GameObject& o = GameObject::create(name);
    // Inactive before any component is added, so a template's burst or trigger does not go off by
    // itself.
    o.setActive(false);
    return o;
}

GameObject& markOnMap(GameObject& animal, const glm::vec4& colour) {
    GameObject& flag = GameObject::create("MinimapMarker");
    flag.setParent(&animal, false);
    auto& marker = flag.addComponent<MinimapMarker>();
    marker.color = colour;
    marker.size = 3.0f;
    return flag;
}

// The bar over the hare: a canvas hung in the world, 1.1 by 0.16 units.
Image& healthBarOver(GameObject& animal, const float height) {
    GameObject& bar = GameObject::create("HealthCanvas");
    bar.setParent(&animal, false);
    bar.transform().localPosition = {0.0f, height, 0.0f};
    auto& canvas = bar.addComponent<Canvas>();
    // 110 by 16 canvas units on 1.1 by 0.16 in the world is 100 to the unit; keep that ratio when
    // resizing.
    canvas.referenceResolution = {110.0f, 16.0f};
    canvas.sortOrder = -10;  // under the HUD
    bar.addComponent<RectTransform>();
    bar.addComponent<WorldCanvas>().worldSize = {1.1f, 0.16f};
    Image& back = uiImage(bar, "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 16.0f}, {0.05f, 0.05f, 0.05f, 0.75f});
    // Not a click target, so a click on the bar still counts as one on the world and takes the
    // pointer.
    back.raycastTarget = false;
    Image& fill = uiImage(bar, "_healthSlider", {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 10.0f}, colours::bad);
    fill.raycastTarget = false;
    fill.sprite.cornerRadius = 3.0f;
    back.sprite.cornerRadius = 4.0f;
    return fill;
}

// Shows the wanderer's gait from what its roaming does.
class SandboxWanderGait final : public Component {
public:
    void update() override {
        AnimalPose* pose = gameObject().getComponent<AnimalPose>();
        const world::MyPatrollingAIScript* roam = gameObject().getComponent<world::MyPatrollingAIScript>();
        if (!pose || !roam) return;
        // Only the roaming's state is read, so the strength is a fixed 0.6 and not a measured
        // speed.
        pose->input.walk = roam->state > 0;
        pose->input.vertical = roam->state > 0 ? 0.6f : 0.0f;
    }
};

void buildThorns() {
    GameObject& thorns = GameObject::create("Thorns");
    // The box is centred on its object, so lifting it by half its height, 0.6, rests it on the
    // ground.
    thorns.transform().setPosition(kThornsAt + glm::vec3(0.0f, groundAt(kThornsAt) + kThornsSize.y * 0.5f, 0.0f));
    auto& volume = thorns.addComponent<BoxCollider>();
    volume.size = kThornsSize;
    volume.isTrigger = true;
    thorns.addComponent<world::DamageAreaC>().damage = 15;
    // A bed of dry earth bristling with red spines, lower than the volume that hurts.
    GameObject& bed = GameObject::create("Bed");
    bed.setParent(&thorns, false);
    // Down from the box's centre to the ground, then up by half the bed's thickness of 0.06.
    bed.transform().localPosition = {0.0f, -kThornsSize.y * 0.5f + 0.03f, 0.0f};
    bed.addComponent<MeshRenderer>(Mesh::cylinder(kThornsSize.x * 0.55f, kThornsSize.x * 0.5f, 0.06f),
                                   Material::make(glm::vec3(0.36f, 0.25f, 0.16f), "thorn bed"));
    const auto spine = Mesh::cone(0.11f, 0.55f);
    const auto red = Material::make(glm::vec3(0.55f, 0.1f, 0.08f), "thorn");
    for (int i = 0; i < 16; ++i) {
        GameObject& thorn = GameObject::create("Spine");
        thorn.setParent(&thorns, false);
        const float a = 2.39996f * static_cast<float>(i);  // spread like seeds in a flower head
        // The square root keeps the spines evenly dense from middle to rim. Spine 0 lands 0.24
        // from the centre and spine 15 at 1.33, inside the volume's half width of 1.5.
        const float r = 1.35f * std::sqrt((static_cast<float>(i) + 0.5f) / 16.0f);
        thorn.transform().localPosition = {r * std::cos(a), -kThornsSize.y * 0.5f + 0.05f, r * std::sin(a)};
        thorn.transform().localRotation = Transform::fromEuler({12.0f * std::sin(3.0f * a), 0.0f, 12.0f * std::cos(2.0f * a)});
        thorn.addComponent<MeshRenderer>(spine, red);
    }
}

void buildWanderer() {
    AnimalSpec spec;
    spec.name = "WanderingHare";
    spec.scale = kHareScale;
    spec.baseColor = {0.62f, 0.6f, 0.55f};
    GameObject& hare = buildAnimal(spec);
    hare.transform().setPosition(kWandererStart + glm::vec3(0.0f, groundAt(kWandererStart) + 0.2f, 0.0f));
    hare.addComponent<AnimalPose>();
    // The motor only keeps it on the ground; the roaming walks it.
    CharacterMotor& motor = walkingAnimal(hare, kHareScale);
    motor.canControl = false;
    auto& roam = hare.addComponent<world::MyPatrollingAIScript>();
    roam.speed = 2.5f;
    hare.addComponent<SandboxWanderGait>();
    markOnMap(hare, {0.85f, 0.85f, 0.8f, 1.0f});
}

GameObject& buildMinimap(GameObject& follow, const TextureRef& picture) {
    GameObject& map = GameObject::create("MinimapCam");
    auto& cam = map.addComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 20.0f;
    cam.clearFlags = CameraClear::Color;
    cam.backgroundColor = {0.2f, 0.3f, 0.2f, 1.0f};
    cam.farClipPlane = 200.0f;
    cam.targetTexture = picture;
    map.addComponent<MinimapCamera>().follow(&follow);
    return map;
}

// The map panel in the lower left corner: a frame, a title and the minimap's picture.
GameObject& buildMapPanel(const TextureRef& picture) {
    GameObject& canvas = uiCanvas("MapCanvas", 5);
    Image& panel = uiImage(canvas, "mapPnl", {0.0f, 1.0f}, {16.0f, -16.0f}, {252.0f, 282.0f}, colours::panel);
    panel.raycastTarget = false;
    uiText(panel.gameObject(), "Title", "Map  (M)", {0.5f, 0.0f}, {0.0f, 4.0f}, {236.0f, 24.0f}, 16).bold = true;
    // The panel is 252 by 282: the picture leaves 10 at the sides and below, and 40 above for the
    // title.
    Image& image = uiImage(panel.gameObject(), "MapImage", {0.5f, 1.0f}, {0.0f, -10.0f}, {232.0f, 232.0f},
                           glm::vec4(1.0f), SpriteShape::Picture);
    image.sprite.texture = picture;
    image.raycastTarget = false;
    // Built once and shared by later panels. Open begins at 1 to match the tween's startOpen and
    // the map camera, which is not switched off when built; the name must match the one the
    // player's update sets.
    static const auto slide = [] {
        auto c = std::make_shared<AnimatorController>();
        c->addParameter("Open", AnimatorParameterType::Bool, 1.0f);
        c->addState("Shown", 1.0f);
        return c;
    }();
    panel.gameObject().addComponent<Animator>().setController(slide);
    auto& tween = panel.gameObject().addComponent<PanelTween>();
    // The panel's right edge is at 16 + 252 = 268, so a shift of 300 takes it wholly off the
    // screen.
    tween.closedOffset = {-300.0f, 0.0f};
    tween.closedAlpha = 0.0f;
    tween.startOpen = true;
    return panel.gameObject();
}

}  // namespace

// Works on the current engine and not on its argument. Keep new objects between beginBuild and
// endBuild, and call this once the terrain and the main camera exist.
void addSandboxPlay(Scene&) {
    Engine& engine = Engine::current();
    engine.beginBuild();

    // Templates, hidden until copied.
    GameObject& blood = hiddenTemplate("BloodBurst");
    auto& spray = blood.addComponent<ParticleEmitter>();
    spray.preset = ParticlePreset::Blood;
    spray.burstOnStart = 40;
    spray.destroyWhenDone = true;
    spray.direction = {0.0f, 1.0f, 0.0f};

    GameObject& popup = hiddenTemplate("PopUps");
    auto& popupText = popup.addComponent<PopupText>();
    popupText.size = PopupSize::Medium;
    popupText.riseSpeed = 1.8f;

    GameObject& bite = hiddenTemplate("Bite");
    auto& volume = bite.addComponent<SphereCollider>();
    volume.radius = 0.9f;
    volume.isTrigger = true;
    auto& hit = bite.addComponent<AttackStatus>();
    hit.minDamage = 6;
    hit.maxDamage = 12;
    hit.variance = 15;
    hit.flinch = true;
    // Shorter than the 0.45 seconds between bites, so one bite's volume is gone before the next
    // appears.
    hit.lifetime = 0.25f;
    hit.popup = &popup;
    hit.popupHeight = 0.9f;
    hit.popupColor = {1.0f, 0.92f, 0.3f, 1.0f};
    hit.hitEffect = &blood;
    hit.effectOnHit = true;

    // The player's animal.
    AnimalSpec spec;
    spec.name = "Player";
    spec.baseColor = {0.36f, 0.34f, 0.33f};
    GameObject& player = buildAnimal(spec);
    player.setTag("Player");
    // Starts 0.2 above the ground, so the body does not begin sunk into it.
    player.transform().setPosition(kPlayerStart + glm::vec3(0.0f, groundAt(kPlayerStart) + 0.2f, 0.0f));
    player.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));  // faces +Z
    player.addComponent<AnimalPose>();
    player.addComponent<PlayerInputController>();
    walkingAnimal(player, 1.0f);
    auto& predator = player.addComponent<SandboxPredator>();
    predator.bitePrefab = &bite;
    GameObject& feet = GameObject::create("Dust");
    feet.setParent(&player, false);
    feet.transform().localPosition = {0.0f, 0.1f, 0.3f};
    auto& dust = feet.addComponent<ParticleEmitter>();
    dust.preset = ParticlePreset::Dust;
    dust.ratePerMeter = 3.0f;
    dust.radius = 0.35f;
    dust.maxParticles = 300;
    markOnMap(player, {1.0f, 0.85f, 0.2f, 1.0f});

    // The hare.
    AnimalSpec hareSpec;
    hareSpec.name = "Hare";
    hareSpec.scale = kHareScale;
    hareSpec.baseColor = {0.78f, 0.62f, 0.42f};
    GameObject& hareObject = buildAnimal(hareSpec);
    hareObject.setTag("Enemy");
    hareObject.transform().setPosition(kHareStart + glm::vec3(0.0f, groundAt(kHareStart) + 0.2f, 0.0f));
    hareObject.addComponent<AnimalPose>();
    CharacterMotor& hareMotor = walkingAnimal(hareObject, kHareScale);
    // At this pace a bolt of 1.6 seconds covers up to 8.8 units.
    hareMotor.walkSpeed = 5.5f;
    hareMotor.turnSpeed = 540.0f;
    auto& hare = hareObject.addComponent<SandboxHare>();
    hare.threat = &player;
    hare.healthFill = &healthBarOver(hareObject, 1.0f);
    markOnMap(hareObject, {0.95f, 0.3f, 0.25f, 1.0f});

    buildThorns();
    buildWanderer();

    // The camera trails the player; the minimap watches from above.
    if (GameObject* main = engine.findByPath("Main Camera")) {
        // Takes out the minimap's layer bit alone and leaves the other layers as they were.
        if (Camera* cam = main->getComponent<Camera>()) cam->cullingMask &= ~layerBit(kMinimapLayer);
        auto& follow = main->addComponent<FollowCamera>();
        follow.target = &player;
        follow.targetBody = &player;
        follow.targetHeight = 0.8f;
        follow.distance = 8.0f;
        follow.height = 1.0f;
        follow.setOrbit(180.0f, 32.0f);
        // Behind and above the animal, which faces +Z, so the view starts on the side it will
        // follow from.
        main->transform().setPosition(player.transform().position() + glm::vec3(0.0f, 3.0f, -7.0f));
    }
    // Square like the picture's 232 by 232 frame, so the map is not stretched. The map camera
    // draws into it and the panel shows it.
    const TextureRef picture = Texture::target(256, 256, "Minimap");
    predator.minimap = &buildMinimap(player, picture);
    predator.mapPanel = &buildMapPanel(picture);
    engine.endBuild();
}

}  // namespace apex::content
