/*
 * These tests step a small engine and check the visible state of the effects: live particles,
 * canvas rectangles, panel openness, camera poses and recorded casts. Components are mostly tuned
 * before the first step, because that step wakes them and fixes their starting state. Later steps
 * then move an object or flip an animator flag, and the test reads how the component followed. The
 * last test calls the updates directly and compares an allocation counter before and after.
 */
#include <gtest/gtest.h>

#include "../AllocationCount.h"
#include "KitScene.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ui.h"

using namespace apex;
using namespace apex::test;

// Two limits act on each request, and emit() returns what was really made. Asking for 1000 gives
// 200, then 200 in the next frame, then only 100, because 400 of the 500 places are taken.
TEST(Particles, BurstsKeepToTheFrameBudgetAndThePoolAndDieAtTheEndOfTheirLife) {
    Engine engine;
    auto& o = GameObject::create("Blood");
    auto& e = o.addComponent<ParticleEmitter>();
    e.preset = ParticlePreset::Blood;
    e.maxParticles = 500;
    e.maxPerFrame = 200;
    engine.step(kFrame);
    EXPECT_EQ(e.lifeMax, 0.8f);  // the preset took hold when it woke
    EXPECT_EQ(e.emit(1000), 200);
    EXPECT_EQ(e.emit(10), 0);  // this frame's budget is spent
    // A new frame renews the budget; without this step the next emit() would return 0 like the one
    // before.
    engine.step(kFrame);
    EXPECT_EQ(e.emit(1000), 200);
    engine.step(kFrame);
    EXPECT_EQ(e.emit(1000), 100);  // the pool is full
    EXPECT_EQ(e.liveCount(), 500);
    const std::size_t capacity = e.particles.capacity();
    // The longest life is 0.8 seconds, so after 0.9 none can remain. The capacity read beforehand
    // shows that filling and emptying the pool did not resize it.
    engine.runSeconds(0.9);  // past the longest life
    EXPECT_EQ(e.liveCount(), 0);
    EXPECT_EQ(e.particles.capacity(), capacity);  // the pool was set aside once
}

TEST(Particles, TrailsAreLaidByDistanceAndABurstEmitterRemovesItselfWhenDone) {
    Engine engine;
    auto& feet = GameObject::create("Feet");
    auto& dust = feet.addComponent<ParticleEmitter>();
    // usePreset() writes its values at once, unlike the preset field, which is applied on waking.
    // Values set after this call therefore survive the first step.
    dust.usePreset(ParticlePreset::Dust);
    dust.ratePerMeter = 4.0f;
    dust.lifeMax = 3.0f;  // tuned after the preset: starting keeps the tuning
    engine.step(kFrame);
    EXPECT_EQ(dust.lifeMax, 3.0f);
    engine.runFrames(10);
    EXPECT_EQ(dust.liveCount(), 0);  // standing still lays no dust
    // Each move of 0.25 units at 4 specks a unit lays exactly one speck, and the ten frames are
    // too short for these to die.
    for (int i = 0; i < 10; ++i) {
        feet.transform().translate({0.25f, 0.0f, 0.0f});
        engine.step(kFrame);
    }
    EXPECT_EQ(dust.liveCount(), 10);  // 2.5 units at 4 a unit

    auto& hit = GameObject::create("Sparks");
    auto& sparks = hit.addComponent<ParticleEmitter>();
    sparks.usePreset(ParticlePreset::Sparks);
    sparks.burstOnStart = 30;
    sparks.destroyWhenDone = true;
    // The emitter destroys its own object, so the reference to it dangles afterwards. The handle
    // can still be asked whether the object exists.
    const Handle<GameObject> alive(hit);
    engine.step(kFrame);
    EXPECT_EQ(sparks.liveCount(), 30);
    engine.runSeconds(0.6);
    EXPECT_FALSE(alive);
}

// A fire ball covers a unit or more a frame: its specks lie along the way it came, not in
// one clump where it stands.
TEST(Particles, AFastEmitterLaysItsTrailAlongTheWayItCame) {
    Engine engine;
    auto& ball = GameObject::create("Ball");
    auto& trail = ball.addComponent<ParticleEmitter>();
    trail.ratePerMeter = 4.0f;
    // With no radius and no speed the specks stay exactly where they were laid, so their positions
    // give the trail itself.
    trail.radius = 0.0f;
    trail.speedMin = trail.speedMax = 0.0f;
    trail.lifeMin = trail.lifeMax = 2.0f;
    // This step comes before the move so that the trail is measured from the origin and not from
    // where the ball ends up.
    engine.step(kFrame);
    // Three units at 4 a unit make 12 specks, 0.25 apart. The first lies at 0.25 and the last at
    // 3.0, where the ball now stands.
    ball.transform().translate({3.0f, 0.0f, 0.0f});
    engine.step(kFrame);
    ASSERT_EQ(trail.liveCount(), 12);
    float lowest = 10.0f, highest = -10.0f;
    for (const ParticleVertex& p : trail.particles) {
        lowest = std::min(lowest, p.position.x);
        highest = std::max(highest, p.position.x);
    }
    EXPECT_NEAR(lowest, 0.25f, 1e-4f);
    EXPECT_NEAR(highest, 3.0f, 1e-4f);
}

// The line from eye to bar is tested against the terrain heights. At height 2 it runs into the
// ridge of 5, at height 12 it clears it, and with both ends at x = 5 or beyond it never meets it.
TEST(WorldCanvas, AHillBetweenTheCameraAndTheBarHidesIt) {
    const auto ground = TerrainData::fromFunction(65, 65, 1.0f, glm::vec3(0.0f), [](const float x, float) {
        return std::abs(x) < 2.0f ? 5.0f : 0.0f;  // a wall of earth across x = 0
    });
    const struct {
        glm::vec3 eye, point;
        bool hidden;
    } cases[] = {
        {{-10, 2, 0}, {10, 2, 0}, true},     // straight through the ridge
        {{-10, 12, 0}, {10, 12, 0}, false},  // over it
        {{5, 2, 0}, {15, 2, 0}, false},      // both on the same side
        {{5, 2, 0}, {5, 0.2f, 8}, false},    // the ground right under the bar does not count
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldCanvas::hiddenByGround(c.eye, c.point, *ground), c.hidden) << c.eye.x << " " << c.point.x;
}

TEST(WorldCanvas, FollowsItsAnimalOnTheScreenAndShrinksWithDistance) {
    Engine engine;
    auto& cam = GameObject::create("Cam");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    auto& bar = GameObject::create("HealthCanvas");
    auto& canvas = bar.addComponent<Canvas>();
    bar.addComponent<RectTransform>();
    // The size is in world units, so the rectangle on screen depends on the distance: going from
    // 10 to 20 units away halves its width.
    bar.addComponent<WorldCanvas>().worldSize = {1.0f, 0.2f};
    bar.transform().setPosition({0.0f, 0.0f, -10.0f});
    engine.step(kFrame);
    EXPECT_TRUE(canvas.worldSpace);
    EXPECT_FALSE(canvas.hiddenInWorld);
    // This is a copy, since the canvas rewrites its own rectangle on the next step and the old
    // width is still needed for comparison.
    const Rect near = canvas.worldRect;
    EXPECT_NEAR(near.center().x, 640.0f, 1.0f);
    EXPECT_NEAR(near.center().y, 360.0f, 1.0f);
    bar.transform().setPosition({0.0f, 0.0f, -20.0f});
    engine.step(kFrame);
    EXPECT_NEAR(canvas.worldRect.width, near.width / 2.0f, 0.5f);
    // A point behind the camera has no valid place on the screen, so the canvas is flagged as
    // hidden.
    bar.transform().setPosition({0.0f, 0.0f, 10.0f});  // behind the camera
    engine.step(kFrame);
    EXPECT_TRUE(canvas.hiddenInWorld);
}

TEST(PanelTween, SlidesInAndOutWithTheAnimatorsOpenFlag) {
    Engine engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("Open", AnimatorParameterType::Bool);
    controller->addState("Idle", 1.0f);
    auto& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    auto& tray = GameObject::create("QuestPanel");
    tray.setParent(&canvas);
    auto& rect = tray.addComponent<RectTransform>();
    // The position the panel has at start is its open pose. The closed pose is that plus the
    // offset: 100 - 300 = -200, with y unchanged.
    rect.anchoredPosition = {100.0f, 50.0f};
    auto& image = tray.addComponent<Image>();
    auto& animator = tray.addComponent<Animator>();
    animator.setController(controller);
    auto& tween = tray.addComponent<PanelTween>();
    tween.closedOffset = {-300.0f, 0.0f};
    tween.closedAlpha = 0.0f;
    tween.duration = 0.5f;
    engine.step(kFrame);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-200.0f, 50.0f));
    EXPECT_EQ(image.color.a, 0.0f);
    animator.setBool("Open", true);
    // Halfway through the 0.5 seconds only the bounds are checked, so the test does not depend on
    // the shape of the easing.
    engine.runSeconds(0.25);
    EXPECT_GT(rect.anchoredPosition.x, -200.0f);
    EXPECT_LT(rect.anchoredPosition.x, 100.0f);
    // Together with the 0.25 before, this makes 0.55 seconds, just past the duration, so the pose
    // and alpha must have arrived exactly.
    engine.runSeconds(0.3);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(100.0f, 50.0f));
    EXPECT_EQ(image.color.a, 1.0f);
    animator.setBool("Open", false);
    engine.runSeconds(0.6);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-200.0f, 50.0f));
}

// A panel from a layout file carries a bare animator: the tween gives it the bool, so the
// quest tray's button can flip it by name.
TEST(PanelTween, ABareAnimatorGetsTheOpenFlagAsThePanelStarts) {
    Engine engine;
    auto& tray = GameObject::create("QuestPanel");
    auto& rect = tray.addComponent<RectTransform>();
    // No controller is set here. The tween supplies the parameter during the first step, so asking
    // for it has to wait until after that step.
    auto& animator = tray.addComponent<Animator>();
    auto& tween = tray.addComponent<PanelTween>();
    tween.closedOffset = {-300.0f, 0.0f};
    tween.startOpen = true;
    engine.step(kFrame);
    ASSERT_TRUE(animator.hasParameter("Open"));
    EXPECT_TRUE(animator.getBool("Open"));
    engine.runSeconds(0.5);
    EXPECT_EQ(tween.openness(), 1.0f);  // the flag starts as the panel does: no slide at start
    // The flag is flipped from its current value, and from an open pose at the origin the panel
    // ends at the offset itself, (-300, 0).
    animator.setBool("Open", !animator.getBool("Open"));
    engine.runSeconds(0.5);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-300.0f, 0.0f));
}

// With named states the animator's current state takes the place of the flag. Playing the closed
// state closes the panel, playing the open one opens it, and a state that is neither leaves the
// openness alone.
TEST(PanelTween, NamedStatesDecideWhenTheyAreSet) {
    Engine engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Idle", 1.0f);
    controller->addState("QuestSlideR", 1.0f, false);
    controller->addState("QuestSlide", 1.0f, false);
    auto& tray = GameObject::create("Tray");
    tray.addComponent<RectTransform>();
    auto& animator = tray.addComponent<Animator>();
    animator.setController(controller);
    auto& tween = tray.addComponent<PanelTween>();
    tween.openState = "QuestSlideR";
    tween.closedState = "QuestSlide";
    tween.startOpen = true;
    engine.step(kFrame);
    engine.runSeconds(0.5);
    EXPECT_EQ(tween.openness(), 1.0f);  // "Idle" says neither: it stays as it started
    animator.play("QuestSlide");
    engine.runSeconds(0.5);
    EXPECT_EQ(tween.openness(), 0.0f);
    animator.play("QuestSlideR");
    engine.runSeconds(0.5);
    EXPECT_EQ(tween.openness(), 1.0f);
}

// An animator without a controller is given one holding both named states, and it begins in the
// one that matches startOpen. Playing the other state then has to move the panel fully across,
// from either side.
TEST(PanelTween, ABareAnimatorWithNamedStatesGetsThoseTwoStartingAsThePanelDoes) {
    for (const bool open : {true, false}) {
        // The engine lives inside the loop, so the second pass starts with a scene of its own.
        Engine engine;
        auto& tray = GameObject::create("Tray");
        tray.addComponent<RectTransform>();
        auto& animator = tray.addComponent<Animator>();
        auto& tween = tray.addComponent<PanelTween>();
        tween.openState = "QuestSlideR";
        tween.closedState = "QuestSlide";
        tween.startOpen = open;
        engine.runSeconds(0.5);
        ASSERT_NE(animator.controller(), nullptr);
        EXPECT_EQ(animator.currentStateName(), open ? "QuestSlideR" : "QuestSlide");
        EXPECT_EQ(tween.openness(), open ? 1.0f : 0.0f);
        animator.play(open ? "QuestSlide" : "QuestSlideR");
        engine.runSeconds(0.5);
        EXPECT_EQ(tween.openness(), open ? 0.0f : 1.0f);
    }
}

TEST(Minimap, FollowsItsTargetFromAboveAndMarkersLiveOnTheMinimapLayer) {
    Engine engine;
    auto& hare = GameObject::create("Hare");
    auto& flag = GameObject::create("Marker");
    flag.setParent(&hare, false);
    flag.addComponent<MinimapMarker>().color = {0.2f, 0.9f, 0.3f, 1.0f};
    auto& map = GameObject::create("MinimapCam");
    map.addComponent<Camera>().orthographic = true;
    map.addComponent<MinimapCamera>().follow(&hare);
    hare.transform().setPosition({5.0f, 1.0f, -7.0f});
    engine.step(kFrame);
    // The camera keeps 60 units above its target: the hare's height of 1 gives 61, with x and z
    // taken over unchanged.
    EXPECT_NEAR(glm::length(map.transform().position() - glm::vec3(5.0f, 61.0f, -7.0f)), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(map.transform().forward(), glm::vec3(0, -1, 0)), 0.9999f);
    EXPECT_GT(glm::dot(map.transform().up(), glm::vec3(0, 0, -1)), 0.9999f);  // north up
    // The marker draws through a child object of its own, and only that child goes on the minimap
    // layer. The hare must stay on layer 0.
    EXPECT_EQ(hare.layer(), 0);
    ASSERT_FALSE(flag.children().empty());
    EXPECT_EQ(flag.children().front()->layer(), kMinimapLayer);
    EXPECT_TRUE(flag.children().front()->getComponent<MeshRenderer>());

    // Drawn into the map panel's picture, the minimap is never the camera that fills the
    // screen, whatever its rectangle.
    Camera& mapCam = *map.getComponent<Camera>();
    mapCam.targetTexture = Texture::target(256, 128, "Minimap");
    EXPECT_EQ(mapCam.pixelRect(), glm::ivec4(0, 0, 256, 128));
    EXPECT_FALSE(mapCam.coversWholeScreen());
    // The only camera so far draws into a texture, so no camera counts as the screen's until the
    // plain one is added below.
    EXPECT_EQ(Camera::screenCamera(), nullptr);
    auto& view = GameObject::create("View");
    view.addComponent<Camera>();
    EXPECT_EQ(Camera::screenCamera(), view.getComponent<Camera>());
}

namespace {

// This stands in for the animal's casting side and writes each request down as one text, so a
// single comparison covers the skill and all its numbers. std::to_string prints floats with six
// decimals, hence 0.500000.
class CasterDouble final : public Component, public SkillCaster {
public:
    std::vector<std::string> casts;
    void castSkill(GameObject& skill, const float castTime, const float delay, const std::string& animation,
                   const float minDistance, const float maxDistance) override {
        casts.push_back(skill.name() + " " + animation + " " + std::to_string(castTime) + " " + std::to_string(delay) +
                        " " + std::to_string(minDistance) + " " + std::to_string(maxDistance));
    }
};

}  // namespace

TEST(MonsterSkill, AsksItsAnimalToCastOnItsIntervalAndWithoutATemplateAsksNothing) {
    Engine engine;
    auto& breath = GameObject::create("FireBreath");
    auto& wolf = GameObject::create("Wolf");
    auto& caster = wolf.addComponent<CasterDouble>();
    auto& skills = wolf.addComponent<MonsterSkill>();
    skills.interval = 1.0f;
    // The order is skill, cast time, delay, animation, least distance and greatest distance; the
    // recorded text below confirms that each value arrives in its place.
    skills.skills.push_back({&breath, 0.5f, 1.0f, "breath", 2.0f, 9.0f});
    // At one cast a second, 2.55 seconds hold two casts, and the half second left over keeps the
    // count away from a frame boundary.
    engine.runSeconds(2.55);
    ASSERT_EQ(caster.casts.size(), 2u);
    EXPECT_EQ(caster.casts[0], "FireBreath breath 0.500000 1.000000 2.000000 9.000000");
    // Clearing the reference to the template leaves the entry in the list, so castOne() meets an
    // entry without a skill and has to report false.
    skills.skills[0].skill.reset();
    EXPECT_FALSE(skills.castOne());
}

TEST(Particles, AWarmFrameOfEffectsCamerasAndBarsAllocatesNothing) {
    Engine engine;
    makeGround();
    auto& animal = GameObject::create("Animal");
    animal.transform().setPosition({0.0f, 0.0f, 0.0f});
    animal.addComponent<CharacterController>().center = {0.0f, 1.0f, 0.0f};
    animal.addComponent<CharacterMotor>();
    auto& cam = GameObject::create("Cam");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    auto& follow = cam.addComponent<FollowCamera>();
    follow.target = &animal;
    follow.targetBody = &animal;
    auto& fire = GameObject::create("Fire").addComponent<ParticleEmitter>();
    fire.usePreset(ParticlePreset::Fire);
    fire.rate = 300.0f;
    fire.maxParticles = 400;
    auto& bar = GameObject::create("Bar");
    bar.setParent(&animal, false);
    bar.addComponent<Canvas>();
    bar.addComponent<RectTransform>();
    bar.addComponent<WorldCanvas>();
    engine.runSeconds(2.0);  // the pool fills and the fire reaches its steady state
    // The counter is read only after the warm-up, so buffers that grow once at the start are not
    // counted.
    const std::size_t before = gAllocations;
    // The updates are called directly instead of through the engine, which limits the count to
    // these components. The motor runs before the camera and the bar, so both work from the
    // position the animal has just reached.
    for (int i = 0; i < 30; ++i) {
        animal.getComponent<CharacterMotor>()->inputMoveDirection = {1.0f, 0.0f, 0.0f};
        fire.simulate(1.0f / 60.0f);
        fire.emit(5);
        animal.getComponent<CharacterMotor>()->update();
        follow.lateUpdate();
        bar.getComponent<WorldCanvas>()->lateUpdate();
    }
    EXPECT_EQ(gAllocations, before);
    // This guards against an empty result: with hardly any live particles, the frames would
    // allocate nothing without proving anything.
    EXPECT_GT(fire.liveCount(), 100);
}
