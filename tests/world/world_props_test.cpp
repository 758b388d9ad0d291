/*
 * Drives small world components (shaking, bobbing, spinning and orbiting props, map gates, event
 * counters, a feeding place, struck props and ambient loops) through a real engine and checks what
 * they leave behind. Each test constructs its Engine before it creates game objects, sets
 * component fields, steps frames or seconds, then reads transforms, counters, log lines or audio
 * sources. Event counters, the freeze flag, the audio library, the log and the current save store
 * are reached through static members, so tests set or clear the ones they depend on. Gate and
 * Strikes are fixtures that rebuild a shared scene for each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "WorldScene.h"
#include "combat/StatusC.h"
#include "game/GameLayers.h"
#include "platform/anim/Animation.h"
#include "platform/audio/audio.h"
#include "platform/input/ScriptedInput.h"
#include "platform/kit/AttackStatus.h"
#include "platform/render/Camera.h"
#include "platform/store/store.h"
#include "world/world.h"

using namespace apex;
using namespace apex::test;
using namespace apex::world;

namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them: 90 degrees
// apart gives about 0.707, acos gives 45, doubled 90. The absolute value is needed because q and
// -q are the same rotation, and the cap at 1 keeps a rounding excess from making acos return NaN.
// The result runs from 0 to 180 and carries no direction.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

}  // namespace

TEST(Shake, TheTrembleDiesAwayWithItsIntensityOrItsTimeAndLeavesThePropInPlace) {
    // The expected count is the smaller of intensity divided by decay and the duration in 60ths of
    // a second. 0.3 / 0.002 gives 150 frames, 0.5 s gives 30 although the intensity would last
    // longer, and 0.5 / 0.25 gives 2.
    const struct {
        float intensity, decay, duration;
        int frames;
    } cases[] = {
        {0.3f, 0.002f, 5.0f, 150},  // the defaults: 2.5 s, well before the 5 s limit
        {0.3f, 0.002f, 0.5f, 30},   // the time limit comes first
        {0.5f, 0.25f, 5.0f, 2},
    };
    for (const auto& c : cases) {
        Engine engine;
        GameObject& crate = GameObject::create("Crate");
        crate.transform().setPosition({2.0f, 0.5f, -3.0f});
        crate.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
        auto& shake = crate.addComponent<ShakeObject>();
        shake.shake_intensity = c.intensity;
        shake.shake_decay = c.decay;
        shake.ShakeDuration = c.duration;
        engine.step(kFrame);
        // Read after a first step but before the message, so the deviation below is measured from
        // the unshaken pose.
        const glm::quat rest = crate.transform().rotation();
        crate.send(Name("Shake"));
        int frames = 0;
        float largest = 0.0f;
        // The limit of 1000 frames keeps a shake that never ends from hanging the run; the frame
        // count check then fails instead.
        while (shake.shaking() && frames < 1000) {
            engine.step(kFrame);
            ++frames;
            largest = std::max(largest, degreesBetween(rest, crate.transform().rotation()));
        }
        EXPECT_EQ(frames, c.frames) << c.intensity << " " << c.decay << " " << c.duration;
        EXPECT_GT(largest, 0.0f);
        EXPECT_EQ(crate.transform().position(), glm::vec3(2.0f, 0.5f, -3.0f));
        const glm::quat last = crate.transform().rotation();
        // Ten idle frames after the end show that nothing goes on turning the crate or eases it
        // back to its rest pose.
        engine.runFrames(10);
        EXPECT_EQ(crate.transform().rotation(), last) << "the last jittered pose stays";
    }
}

TEST(Bob, RisesForItsDurationThenSinksBackAlongItsOwnAxes) {
    Engine engine;
    GameObject& coin = GameObject::create("Coin");
    auto& bob = coin.addComponent<UpDownObjectC>();
    GameObject& tilted = GameObject::create("Tilted");
    tilted.transform().setEulerAngles({0.0f, 0.0f, 90.0f});  // its up points along world -x
    tilted.addComponent<UpDownObjectC>();
    GameObject& still = GameObject::create("Still");
    still.addComponent<UpDownObjectC>().duration = 0.0f;

    // 1.05 s falls just past the turning point: the coin is still within 0.2 of its top at 5, yet
    // its moveY has already changed sign.
    engine.runSeconds(1.05);
    EXPECT_NEAR(coin.transform().position().y, 5.0f, 0.2f);
    EXPECT_NEAR(tilted.transform().position().x, -5.0f, 0.2f);
    EXPECT_NEAR(tilted.transform().position().y, 0.0f, 1e-4f);
    EXPECT_LT(bob.moveY, 0.0f) << "turned round";
    engine.runSeconds(1.0);
    EXPECT_NEAR(coin.transform().position().y, 0.0f, 0.35f);
    engine.runSeconds(0.5);
    EXPECT_GT(coin.transform().position().y, 1.5f) << "and up again";
    // Climbing about 5 units in about a second means roughly 0.083 in a 60th of a second, so the
    // 0.1 bound leaves room for a single frame's step and no steady drift.
    EXPECT_LT(std::abs(still.transform().position().y), 0.1f) << "duration 0 turns every frame";
}

TEST(Spin, TurnsAtItsRatesAboutItsOwnAxes) {
    const struct {
        glm::vec3 rates;
        double seconds;
        glm::vec3 axis;  // the own axis it turns about
        float degrees;
    } cases[] = {
        {{0.0f, 5.0f, 0.0f}, 2.0, {0, 1, 0}, 10.0f},    // the default
        {{0.0f, 90.0f, 0.0f}, 1.0, {0, 1, 0}, 90.0f},
        {{45.0f, 0.0f, 0.0f}, 2.0, {1, 0, 0}, 90.0f},
        {{0.0f, 0.0f, -30.0f}, 1.0, {0, 0, 1}, -30.0f},
    };
    for (const auto& c : cases) {
        Engine engine;
        GameObject& pickUp = GameObject::create("PickUp");
        // Starting from no rotation lets the final rotation be compared directly with the expected
        // turn.
        pickUp.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
        auto& spin = pickUp.addComponent<RotateObjectC>();
        spin.rotateX = c.rates.x;
        spin.rotateY = c.rates.y;
        spin.rotateZ = c.rates.z;
        engine.runSeconds(c.seconds);
        // Rate times seconds gives the angle, for example 45 a second for 2 s is 90. The sign
        // matters even though degreesBetween drops it: a prop turning +30 instead of -30 would end
        // 60 degrees away from this.
        const glm::quat expected = glm::angleAxis(glm::radians(c.degrees), c.axis);
        EXPECT_LT(degreesBetween(pickUp.transform().rotation(), expected), 0.5f) << c.rates.x << c.rates.y << c.rates.z;
    }
}

TEST(Spin, AShowModelTurnsSlowlyAloneAndFollowsADragWithTheSecondButton) {
    Engine engine;
    ScriptedInput& input = ScriptedInput::current();
    GameObject& model = GameObject::create("ShowModel");
    model.addComponent<RotateObjectWithSwipe>();
    engine.runSeconds(1.0);  // 50 physics steps of 0.25 degrees
    EXPECT_NEAR(glm::degrees(glm::angle(model.transform().rotation())), 12.5f, 0.6f);

    // Kept so that the drag is measured apart from the 12.5 degrees the idle spin has already
    // added.
    const glm::quat before = model.transform().rotation();
    input.mouseButton(1, true);
    input.axis("Mouse X", 2.0f);
    // In 0.2 s the idle spin alone would make 10 steps of 0.25, or 2.5 degrees, so a turn of more
    // than 5 can only come from the drag.
    engine.runSeconds(0.2);
    input.axis("Mouse X", 0.0f);
    input.mouseButton(1, false);
    // Dragged right, it turns the other way from its idle spin, and faster.
    EXPECT_GT(degreesBetween(before, model.transform().rotation()), 5.0f);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made during the
    // drag. Its angle is taken as positive, so the direction shows in the axis: close to -y means
    // a negative turn about the vertical.
    EXPECT_LT(glm::dot(glm::axis(glm::inverse(before) * model.transform().rotation()), glm::vec3(0, 1, 0)), -0.99f);
}

TEST(Orbit, TheCameraCirclesItsTargetLookingAtIt) {
    Engine engine;
    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0.0f, 3.0f, 10.0f});
    GameObject& statue = GameObject::create("Statue");
    statue.transform().setPosition({0.0f, 1.0f, 0.0f});
    auto& orbit = statue.addComponent<RotateCameraAround>();
    // Neither cam nor ObjectLookAt was set, so by the end of this step the component must have
    // filled them in itself: the camera tagged MainCamera, and its own object as the thing to look
    // at.
    engine.step(kFrame);
    EXPECT_EQ(orbit.cam.get(), &cam);
    EXPECT_EQ(orbit.ObjectLookAt.get(), &statue);
    engine.runSeconds(9.0);  // 90 degrees at the default 10 a second
    const glm::vec3 p = cam.transform().position();
    EXPECT_NEAR(p.y, 3.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 10.0f, 1e-2f);
    // The angle is measured from +z towards +x, so the camera starts at 0 and a quarter circle
    // takes it from (0, 3, 10) to about (10, 3, 0). The 1.5 degree margin covers the extra step
    // taken before the 9 seconds.
    EXPECT_NEAR(std::atan2(p.x, p.z), glm::radians(90.0f), glm::radians(1.5f));
    const glm::vec3 towards = glm::normalize(statue.transform().position() - p);
    EXPECT_GT(glm::dot(cam.transform().forward(), towards), 0.999f);
}

namespace {

// Stands in for a creature to ride and only counts the DestroySelf messages it gets. It does not
// destroy itself, so the count can still be read afterwards.
class Mount final : public Component {
public:
    int told = 0;
    void awake() override { onMessage("DestroySelf", [this] { ++told; }); }
};

// Builds a gate, a player with a status and a horse in the scene Jungle, with Snow registered as a
// second place to go. The engine is declared first, so it exists before the constructor body uses
// it and is destroyed after the other members. The pointers own nothing and are good only while
// their objects live.
struct Gate : ::testing::Test {
    Gate() {
        engine.registerScene("Jungle", [](Scene&) {});
        engine.registerScene("Snow", [](Scene&) { GameObject::create("SnowGround"); });
        engine.loadSceneNow("Jungle");
        gate = &GameObject::create("Teleporter").addComponent<TeleporterC>();
        player = &GameObject::create("Player");
        player->setTag("Player");
        status = &player->addComponent<combat::StatusC>();
        // A value unlike any gate's, so a test can tell whether the gate has overwritten it.
        status->spawnPointName = "Start";
        GameObject& horse = GameObject::create("Horse");
        horse.setTag("Mount");
        mount = &horse.addComponent<Mount>();
        engine.step(kFrame);
    }
    // SnowGround is created only by the Snow scene's builder, so finding it proves that the scene
    // was loaded.
    bool inSnow() const { return engine.findByPath("SnowGround") != nullptr; }

    Engine engine;
    FreshGlobals globals;
    TeleporterC* gate = nullptr;
    GameObject* player = nullptr;
    combat::StatusC* status = nullptr;
    Mount* mount = nullptr;
};

}  // namespace

TEST_F(Gate, AGateToASceneTheGameLacksSaysSoAndLeavesEverythingAsItWas) {
    Log::clear();
    // The gate's default destination, which the fixture does not register as a scene.
    EXPECT_EQ(gate->teleportToMap, "Level1");
    EXPECT_FALSE(gate->ChangeMap(*player));
    // Gives a scene change that had been requested the chance to happen before the checks that
    // nothing changed.
    engine.step(kFrame);
    EXPECT_EQ(logLinesWith("leads to \"Level1\", which is not a scene of the game"), 1);
    EXPECT_EQ(status->spawnPointName, "Start");
    EXPECT_EQ(mount->told, 0);
    EXPECT_EQ(engine.findByPath("Teleporter"), &gate->gameObject());
}

TEST_F(Gate, AGateCarriesTheSpawnPointSendsMountsAwayAndLoadsItsScene) {
    gate->teleportToMap = "Snow";
    gate->spawnPointName = "PlayerSpawn2";
    EXPECT_TRUE(gate->ChangeMap(*player));
    // The spawn point and the message to the horse must be in place as soon as ChangeMap returns.
    // Both are checked before the step that brings in Snow, while the Jungle objects are still
    // there to be read.
    EXPECT_EQ(status->spawnPointName, "PlayerSpawn2");
    EXPECT_EQ(mount->told, 1);
    engine.step(kFrame);
    EXPECT_TRUE(inSnow());
}

TEST_F(Gate, APlayerWithoutAStatusStillGoesAndAFrozenOneOnlyWhereMountsMayEnter) {
    gate->teleportToMap = "Snow";
    // The step after this lets the removal finish before the gate looks for a status. The
    // fixture's status pointer must not be used from here on.
    destroy(*status);
    engine.step(kFrame);
    Log::clear();
    EXPECT_TRUE(gate->ChangeMap(*player));
    EXPECT_EQ(logLinesWith("has no status to carry the spawn point"), 1);
    engine.step(kFrame);
    EXPECT_TRUE(inSnow());
}

TEST(GateEntry, WalkingInTeleportsUnlessMountsAreKeptOutWhileThePlayerIsFrozen) {
    // All four combinations: the player goes unless mounts are kept out and the player is frozen,
    // so only the last case stays in Jungle.
    const struct {
        bool allowMounts, frozen, goes;
    } cases[] = {{true, false, true}, {true, true, true}, {false, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        Engine engine;
        FreshGlobals globals;
        engine.registerScene("Jungle", [](Scene&) {});
        engine.registerScene("Snow", [](Scene&) { GameObject::create("SnowGround"); });
        engine.loadSceneNow("Jungle");
        GameObject& gate = GameObject::create("Teleporter");
        gate.setLayer(game::TriggerLayer);
        auto& box = gate.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2.0f, 2.0f, 2.0f};
        auto& teleporter = gate.addComponent<TeleporterC>();
        teleporter.teleportToMap = "Snow";
        teleporter.allowMountEnter = c.allowMounts;
        // A static flag, written in each pass so that no case depends on the one before.
        GlobalConditionC::freezePlayer = c.frozen;
        GameObject& player = GameObject::create("Player");
        player.setTag("Player");
        // The trigger box reaches 1 unit from the origin, so the player starts well outside it.
        // Two frames pass there before the move of -5 puts the player in the middle, which makes
        // the overlap a fresh entry.
        player.transform().setPosition({5.0f, 0.0f, 0.0f});
        player.addComponent<CharacterController>();
        engine.runFrames(2);
        player.getComponent<CharacterController>()->move({-5.0f, 0.0f, 0.0f});
        engine.runFrames(3);
        EXPECT_EQ(engine.findByPath("SnowGround") != nullptr, c.goes) << c.allowMounts << " " << c.frozen;
    }
}

TEST(ConditionWithoutTarget, PassesWithoutActingAndSaysSoOnce) {
    Engine engine;
    FreshGlobals globals;
    Log::clear();
    GlobalConditionC::eventVar[2] = 1;
    GameObject& o = GameObject::create("SpawnCondition");
    auto& c = o.addComponent<GlobalConditionC>();
    c.eventId = 2;
    c.keepUpdate = true;
    c.destroyWhenPass = false;
    // With keepUpdate set, the condition is looked at again on later frames; five of them show
    // that the message is not repeated.
    engine.runFrames(5);
    EXPECT_EQ(logLinesWith("has no targetObject to spawn"), 1);
    // The single root is the condition's own object: nothing was spawned, and with destroyWhenPass
    // off it has not removed itself.
    EXPECT_EQ(static_cast<int>(engine.roots().size()), 1);
}

TEST(FeedingPlace, ThePlayerSteppingInIsGreetedWhileTheLowerCaseKeyReadsZero) {
    const struct {
        int lowerKey;  // "currentQuest"; -1: never written
        const char* tag;
        bool greets;
    } cases[] = {{-1, "Player", true}, {0, "Player", true}, {3, "Player", false}, {-1, "Enemy", false}};
    for (const auto& c : cases) {
        // A new in-memory store for each case keeps a key written in one from being read in the
        // next. The inner block ends the engine's life before the store is detached and freed.
        auto save = SaveStore::openInMemory();
        SaveStore::setCurrent(save.get());
        {
            Engine engine;
            Prefs::setInt("CurrentQuest", 7);  // the quest's own key is not the one read
            if (c.lowerKey >= 0) Prefs::setInt("currentQuest", c.lowerKey);
            GameObject& food = GameObject::create("Kangaroo");
            auto& clips = food.addComponent<Animation>();
            // With automatic play off, a playing clip can only be the greeting.
            clips.playAutomatically = false;
            clips.addClip("Kang|IdleB", 2.0f);
            auto& place = food.addComponent<FoodScript>();
            engine.step(kFrame);
            GameObject& visitor = GameObject::create("Visitor");
            visitor.setTag(c.tag);
            // Calls the handler directly, without physics, so only the visitor's tag and the saved
            // key decide the outcome.
            place.onTriggerEnter(visitor.addComponent<SphereCollider>());
            EXPECT_EQ(clips.isPlaying("Kang|IdleB"), c.greets) << c.lowerKey << " " << c.tag;
        }
        SaveStore::setCurrent(nullptr);
    }
}

namespace {

// Sets up a crate that can be struck and a sound table with one sound for wood and one for metal.
// The member order matters: crate is created by its initializer, which needs the engine above it,
// and both are ready when the constructor body runs.
struct Strikes : ::testing::Test {
    Strikes() {
        AudioLibrary::add("wood", 0.5f);
        AudioLibrary::add("metal", 0.5f);
        GameObject& table = GameObject::create("SoundManager");
        source = &table.addComponent<AudioSource>();
        source->playOnAwake = false;
        auto& sounds = table.addComponent<SoundManager>();
        sounds.WoodSound = "wood";
        sounds.MetalSound = "metal";
        crate.setLayer(game::PropsLayer);
        crate.addComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
        crate.addComponent<PropHitC>();
        shake = &crate.addComponent<ShakeObject>();
        engine.step(kFrame);
    }
    // The audio library is static and outlives the fixture, so its clips are removed here.
    ~Strikes() override { AudioLibrary::clear(); }
    // An attack volume of this shooter put down on the crate.
    void strike(const std::string& shooterTag) {
        GameObject& bite = GameObject::create("Bite");
        // Starts clear of the crate, whose near face is at z = 0.5, and stays there for two frames
        // so that the later move counts as an entry.
        bite.transform().setPosition({0.0f, 0.0f, 3.0f});
        auto& sphere = bite.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.5f;
        bite.addComponent<AttackStatus>().shooterTag = shooterTag;
        engine.runFrames(2);
        // With a radius of 0.5 the sphere now spans z from 0.1 to 1.1 and overlaps the crate's
        // face at 0.5.
        bite.transform().setPosition({0.0f, 0.0f, 0.6f});
        engine.runFrames(3);
        // Removing the volume and stepping once leaves the crate untouched again, so another
        // strike is a new entry.
        destroy(bite);
        engine.step(kFrame);
    }

    Engine engine;
    GameObject& crate = GameObject::create("firewoodCrate");
    AudioSource* source = nullptr;
    ShakeObject* shake = nullptr;
};

}  // namespace

TEST_F(Strikes, ThePlayersBiteSoundsThePropByItsNameAndShakesIt) {
    strike("Player");
    EXPECT_EQ(source->soundsPlayed("wood"), 1) << "\"firewood\" comes before \"Crate\"";
    // The total over all clips is also 1, which rules out the metal sound having played as well.
    EXPECT_EQ(source->soundsPlayed(), 1);
    EXPECT_TRUE(shake->shaking());
    // Comes only a few frames after the first hit, while the default tremble of 150 frames is
    // still running, and must sound all the same.
    strike("Player");
    EXPECT_EQ(source->soundsPlayed("wood"), 2);
}

TEST_F(Strikes, AnEnemysAttackLeavesThePropAlone) {
    strike("Enemy");
    EXPECT_EQ(source->soundsPlayed(), 0);
    EXPECT_FALSE(shake->shaking());
}

TEST(EventPlace, RaisesItsCounterOnceAndAnEventOutsideTheCountersIsReported) {
    Engine engine;
    FreshGlobals globals;
    Log::clear();
    auto& circle = GameObject::create("StoneCircle").addComponent<EventVolumeC>();
    circle.eventId = 4;
    circle.amount = 2;
    auto& bad = GameObject::create("BadPlace").addComponent<EventVolumeC>();
    bad.eventId = 20;
    engine.step(kFrame);
    circle.Raise();
    // The second call must add nothing: the counter ends at 2, one amount, and not at 4.
    circle.Raise();
    bad.Raise();
    EXPECT_EQ(GlobalConditionC::eventVar[4], 2);
    EXPECT_EQ(logLinesWith("raises event 20, but events run from 0 to 19"), 1);
    // Summing every counter shows that the event numbered 20 did not spill into some other slot.
    int total = 0;
    for (const int v : GlobalConditionC::eventVar) total += v;
    EXPECT_EQ(total, 2);
}

// The river's sound loops from the scene's start, loud by the water and gone deep in the
// forest, fading between; it follows the camera that fills the screen, whichever it is.
TEST(AmbientSound, ALoopIsLoudNearItsPointsFadesWithDistanceAndFollowsTheScreensCamera) {
    Engine engine;
    AudioLibrary::add("water", 4.0f);
    GameObject& eyes = GameObject::create("Main Camera");
    eyes.setTag("MainCamera");
    eyes.addComponent<Camera>();
    GameObject& river = GameObject::create("River");
    auto& sound = river.addComponent<AmbientSound>();
    sound.clip = "water";
    sound.volume = 0.6f;
    // Points are x and z on the ground. The volume depends on the distance to the nearest one:
    // full up to the radius of 10, then falling evenly to nothing over the next 20.
    sound.points = {{0.0f, 0.0f}, {100.0f, 0.0f}};
    sound.radius = 10.0f;
    sound.fade = 20.0f;
    engine.step(kFrame);
    const AudioSource* source = river.getComponent<AudioSource>();
    // An assertion that ends the test, because the lines below dereference the source that
    // AmbientSound should have added during the first step.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->soundsPlayed("water"), 1);

    // At (3, 5, 4) the ground distance is 5, inside the radius, so the full 0.6 is heard. At z =
    // 20 it is (20 - 10) / 20, half of the fade, giving 0.3. The last place is about 78 from
    // either point, far beyond the 30 where the sound ends.
    const struct {
        glm::vec3 at;
        float volume;
    } cases[] = {
        {{3.0f, 5.0f, 4.0f}, 0.6f},    // by the first point, height aside
        {{96.0f, 0.0f, 0.0f}, 0.6f},   // by the second
        {{0.0f, 0.0f, 20.0f}, 0.3f},   // halfway through the fade
        {{50.0f, 0.0f, 60.0f}, 0.0f},  // deep in the forest
    };
    for (const auto& c : cases) {
        eyes.transform().setPosition(c.at);
        engine.step(kFrame);
        EXPECT_NEAR(source->volume, c.volume, 1e-3f) << c.at.x << "," << c.at.z;
    }
    EXPECT_EQ(source->soundsPlayed("water"), 1) << "one loop, never restarted";

    // The screen's camera gone, nobody hears it.
    eyes.setActive(false);
    engine.step(kFrame);
    EXPECT_EQ(source->volume, 0.0f);
}

TEST(AmbientSound, ASoundTheGameDoesNotHaveIsSaidAndStaysQuiet) {
    Engine engine;
    Log::clear();
    GameObject& place = GameObject::create("Swamp");
    place.addComponent<AmbientSound>().clip = "frogs";
    engine.step(kFrame);
    EXPECT_TRUE(Log::contains("AmbientSound on Swamp names the sound \"frogs\""));
    // No source is added for an unknown clip, so there is nothing that could play.
    EXPECT_EQ(place.getComponent<AudioSource>(), nullptr);
}
