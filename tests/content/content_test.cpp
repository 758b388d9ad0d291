/*
 * Builds scene files, terrain recipes, scattered props and animal bodies through a real engine,
 * then inspects the objects, heights and log messages that result. Where a component is set up in
 * code, it is added between beginBuild and endBuild, so its fields are filled in before it acts on
 * them; the results can be read straight after endBuild. The engine belongs to the fixture, but
 * the log, the layer table and the gameplay random stream are reached through static calls. Tests
 * that search the log therefore clear it first, and the scatter test seeds the stream itself.
 */
#include <gtest/gtest.h>

#include "content/AnimalBody.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "content/SandboxParts.h"
#include "content/Scatter.h"
#include "content/SceneFiles.h"
#include "content/TerrainRecipe.h"
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/ComponentTypes.h"
#include "platform/core/FieldText.h"
#include "platform/core/LayerNames.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace apex::content {
namespace {

// GoogleTest makes a new fixture object for each test, so no test sees scene objects through
// another test's engine.
class ContentTest : public ::testing::Test {
protected:
    // Scene files and ComponentTypes::factory find components by their registered names, so
    // registration has to come before any test body. It runs again for each test in the same
    // process.
    void SetUp() override { registerComponentTypes(); }
    Engine engine;
};

TEST_F(ContentTest, TheSandboxFileBuildsAndItsButtonCountsThroughAMessage) {
    Log::clear();
    applyGameLayers(PhysicsWorld::get());
    // ASSERT_TRUE inside the lambda leaves only the lambda when it fails, not the test. The load
    // on the next line has its own assertion for that reason.
    engine.registerScene("Sandbox", [](Scene&) { ASSERT_TRUE(buildSceneFile("Sandbox")); });
    ASSERT_TRUE(engine.loadSceneNow("Sandbox"));
    engine.runFrames(3);
    for (const char* path : {"Terrain", "Sun", "Main Camera", "Walker", "Gate", "Crate", "Canvas/Panel/Status",
                             "Scenery/Tree7/Crown", "Scenery/WalkingAnimal/Body", "Player/Body", "Player/Dust",
                             "Hare/Body", "Hare/MinimapMarker", "Hare/HealthCanvas/_healthSlider",
                             "WanderingHare/MinimapMarker", "Thorns/Spine15", "MapCanvas/mapPnl/MapImage"})
        EXPECT_NE(engine.findByPath(path), nullptr) << path;
    // The minimap draws into the picture its panel shows, and the world view leaves its marks out.
    const Camera* map = engine.findByPath("MinimapCam")->getComponent<Camera>();
    // Has to come before the comparison below, because two missing textures would compare equal
    // and pass.
    ASSERT_NE(map->targetTexture, nullptr);
    EXPECT_EQ(map->targetTexture, engine.findByPath("MapCanvas/mapPnl/MapImage")->getComponent<Image>()->sprite.texture);
    // The two masks are checked as a pair: the marker layer's bit is clear in the world camera and
    // set in the minimap camera.
    EXPECT_EQ(Camera::main()->cullingMask & layerBit(kMinimapLayer), 0u);
    EXPECT_NE(map->cullingMask & layerBit(kMinimapLayer), 0u);
    const AnimalRig* rig = engine.findByPath("Scenery/WalkingAnimal/Body")->getComponent<AnimalRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->headPoint->findChild("Hat"), nullptr) << "the hat sits on the walking animal's head";
    EXPECT_EQ(engine.findByPath("Scenery/Tree0")->getComponent<StandOnGround>() != nullptr, true);
    // No frame runs between the press and the read of the text, so the message has to reach the
    // counter within activate() itself.
    engine.findByPath("Canvas/Panel/Button")->getComponent<Button>()->activate();
    EXPECT_EQ(engine.findByPath("Canvas/Panel/Status")->getComponent<Text>()->text, "Presses: 1");
    EXPECT_FALSE(Log::contains("cannot")) << "every reference in the file found its object";
    EXPECT_EQ(engine.findByPath("Walker")->layer(), LayerNames::find("player"));
    // Walker and crate need simulated time: ten seconds for one to pass through the gate's volume
    // and the other to fall. Both report by log line, and the log has not been cleared since the
    // test began.
    engine.runSeconds(10.0);
    EXPECT_TRUE(Log::contains("Gate: Walker came through (1)")) << "the gate's volume senses the walker";
    EXPECT_TRUE(Log::contains("Crate landed on Terrain"));
}

TEST_F(ContentTest, TheWorldsAreFilesOfAtLeast512MetresWithTheirPropsScattered) {
    for (const char* world : {"Jungle", "Snow"}) {
        // Cleared for each world, so a shortage logged while building Jungle is not blamed on
        // Snow.
        Log::clear();
        engine.registerScene(world, [world](Scene&) { ASSERT_TRUE(buildSceneFile(world)); });
        ASSERT_TRUE(engine.loadSceneNow(world));
        const TerrainRecipe* ground = engine.findFirst<TerrainRecipe>();
        ASSERT_NE(ground, nullptr) << world;
        EXPECT_GE(ground->size(), 512.0f) << world;
        // The 1500 is a total over all the scatters of one world, not a minimum for each of them.
        std::size_t placed = 0;
        for (const Scatter* s : engine.findAll<Scatter>()) placed += static_cast<std::size_t>(s->placed());
        EXPECT_GE(placed, 1500u) << world;
        EXPECT_FALSE(Log::contains("found room for")) << world << ": every prop found its place";
    }
}

TEST_F(ContentTest, TheLayerTablePutsTheGroundOnLayerZeroAndKeepsMarkersOffEverything) {
    PhysicsWorld& world = PhysicsWorld::get();
    applyGameLayers(world);
    const int player = LayerNames::find("player"), enemy = LayerNames::find("enemy");
    const int trigger = LayerNames::find("trigger"), terrain = LayerNames::find("terrain");
    const int markers = LayerNames::find("markers"), carcass = LayerNames::find("carcass");
    // Stops the test if one of these layers has no index above zero, so the pair checks below
    // don't run on a wrong layer. Terrain is left out because it is expected to be exactly 0.
    ASSERT_TRUE(player > 0 && enemy > 0 && trigger > 0 && markers > 0 && carcass > 0);
    EXPECT_EQ(terrain, 0) << "the ground is on layer 0, where the roaming rule walks over it";
    EXPECT_TRUE(world.layersCollide(player, enemy));
    EXPECT_TRUE(world.layersCollide(trigger, player));
    EXPECT_TRUE(world.layersCollide(carcass, terrain));
    EXPECT_TRUE(world.layersCollide(carcass, player)) << "the player eats it";
    EXPECT_FALSE(world.layersCollide(carcass, enemy));
    EXPECT_TRUE(world.layersCollide(terrain, terrain)) << "a crate on the default layer lands on the ground";
    EXPECT_FALSE(world.layersCollide(trigger, trigger));
    // The loop includes layer 0 and the markers layer itself, so markers may not collide with one
    // another either.
    for (int l = 0; l < LayerNames::kCount; ++l) EXPECT_FALSE(world.layersCollide(markers, l)) << l;
}

TEST_F(ContentTest, EveryRegisteredComponentIsMadeByNameAndCopiedWithEveryDescribedField) {
    Log::clear();
    for (const std::string& name : ComponentTypes::names()) {
        // On a hidden object nothing wakes: only the making, describing and copying are tried.
        engine.beginBuild();
        GameObject& o = GameObject::create("Probe");
        // Must come before the factory adds the component; on an active object it could wake.
        o.setActive(false);
        Component& made = ComponentTypes::factory(name)(o);
        engine.endBuild();
        EXPECT_EQ(ComponentTypes::nameOf(made), name);
        FieldList fields;
        made.describe(fields);
        std::set<std::string> seen;
        // insert().second is false when the name is already in the set, so a field described twice
        // under one name fails here.
        for (const Field& f : fields.fields()) EXPECT_TRUE(seen.insert(f.name).second) << name << "." << f.name << " twice";
        GameObject* copy = engine.instantiate(o, {}, glm::quat(1, 0, 0, 0));
        // Exactly one component is expected: none means the type was not copied, and more means
        // that making or copying it added others.
        ASSERT_EQ(copy->components().size(), 1u) << name << " was not copied";
        FieldList copied;
        copy->components()[0]->describe(copied);
        // An assertion rather than an expectation, since the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(copied.fields().size(), fields.fields().size()) << name;
        for (std::size_t i = 0; i < fields.fields().size(); ++i)
            EXPECT_EQ(fieldToText(copied.fields()[i]), fieldToText(fields.fields()[i])) << name << "." << fields.fields()[i].name;
        engine.destroy(o);
        engine.destroy(*copy);
        engine.step(1.0 / 60.0);
    }
    // Without a minimum, an empty registry would let the loop above pass without testing anything.
    EXPECT_GE(ComponentTypes::count(), 40u);
    EXPECT_FALSE(Log::contains("cannot be copied"));
}

TEST_F(ContentTest, TerrainRecipeFlattensPadsCarvesLakesAndMakesThemSwimmable) {
    GameObject& o = GameObject::create("Ground");
    // The fields are set after addComponent, so the recipe must not build until endBuild. With 129
    // samples there are 128 gaps of 4 m, which gives the 512 m.
    engine.beginBuild();
    TerrainRecipe& recipe = o.addComponent<TerrainRecipe>();
    recipe.samples = 129;
    recipe.spacing = 4.0f;  // 512 m across
    recipe.hills = {{6.0f, 0.05f, 0.04f, 0.0f}};
    recipe.pads = {{{100.0f, 100.0f}, 20.0f, 10.0f, 2.0f}};
    recipe.lakes = {{{-120.0f, 50.0f}, {60.0f, 40.0f}, 3.0f, -1.0f, 8.0f}};
    recipe.layers.snowLine = 4.0f;
    recipe.layers.rock = {0.3f, 0.3f, 0.3f};
    engine.endBuild();
    const Terrain* terrain = o.getComponent<Terrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NE(o.getComponent<TerrainCollider>(), nullptr);
    ASSERT_NE(o.getComponent<TerrainRenderer>(), nullptr);
    // The ground is drawn with the layers written on the recipe.
    EXPECT_EQ(o.getComponent<TerrainRenderer>()->layers.snowLine, 4.0f);
    EXPECT_EQ(o.getComponent<TerrainRenderer>()->layers.rock, glm::vec3(0.3f));
    EXPECT_GE(recipe.size(), 512.0f);
    // The points lie 0, about 18.0 and about 17.2 m from the pad's centre, all inside its 20 m, so
    // each must be level at 2 m although the recipe has hills.
    for (const glm::vec2 p : {glm::vec2(100, 100), glm::vec2(115, 90), glm::vec2(86, 110)})
        EXPECT_NEAR(terrain->sampleHeight({p.x, 0, p.y}), 2.0f, 1e-3f) << "on the pad";
    // The floor follows from the recipe's numbers: -1 less 3 is -4.
    EXPECT_NEAR(terrain->sampleHeight({-120, 0, 50}), -4.0f, 1e-3f) << "the lake's floor";

    GameObject* water = o.findChild("Water0");
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->compareTag("Swim"));
    EXPECT_EQ(water->getComponent<WaterSurface>()->size, glm::vec2(60, 40));

    // A slip of the keyboard (a million samples a side) is capped and said, not a crash.
    Log::clear();
    GameObject& huge = GameObject::create("Huge");
    engine.beginBuild();
    huge.addComponent<TerrainRecipe>().samples = 1000000;
    engine.endBuild();
    EXPECT_EQ(huge.getComponent<Terrain>()->data->samplesX, TerrainRecipe::kMostSamples);
    EXPECT_TRUE(Log::contains("asks for 1000000 samples a side"));
    // Back to the first ground's lake: the swim volume must be a trigger, so that it doesn't block
    // bodies, and as wide as the lake's 60 m.
    const BoxCollider* volume = water->getComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_FLOAT_EQ(volume->size.x, 60.0f);
}

// A cliff is a wall of rock, not a hill: its face is steeper than the rock layer's slope
// over a few metres, its top flat at the height asked, and a pad laid across it stays level.
TEST_F(ContentTest, ACliffRisesInSteepRockFacesAndAPadOverItStaysLevel) {
    // Used without a GameObject or a build: buildHeights() is called directly and returns the
    // height data.
    TerrainRecipe recipe;
    recipe.samples = 65;
    recipe.spacing = 2.0f;  // 128 m across, flat but for the cliff
    // The top is level to 3 m either side of the line and the face falls over the next 5 m, so the
    // foot is 8 m out. The checks at z = 2 and z = 10 fall on either side of the face, and x = -40
    // is 10 m past the end.
    recipe.cliffs = {{{-30.0f, 0.0f}, {30.0f, 0.0f}, 12.0f, 3.0f, 5.0f}};
    recipe.pads = {{{30.0f, 0.0f}, 6.0f, 4.0f, 0.0f}};
    const auto ground = recipe.buildHeights();
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->sampleHeight(0.0f, 0.0f), 12.0f, 1e-3f) << "the top";
    EXPECT_NEAR(ground->sampleHeight(0.0f, 2.0f), 12.0f, 1e-3f) << "flat out to its width";
    EXPECT_NEAR(ground->sampleHeight(0.0f, 10.0f), 0.0f, 1e-3f) << "the foot";
    EXPECT_NEAR(ground->sampleHeight(-40.0f, 0.0f), 0.0f, 1e-3f) << "past its rounded end";
    // A normal's y is 1 on level ground and shrinks as the ground steepens, so the smallest value
    // marks the steepest point. An even drop of 12 m over 5 m would give about 0.38.
    float steepest = 1.0f;
    for (float z = 3.0f; z <= 8.0f; z += 0.5f) steepest = std::min(steepest, ground->normalAt(0.0f, z).y);
    EXPECT_LT(steepest, GroundLayers{}.rockSlope - 0.3f) << "a face too steep for grass";
    EXPECT_NEAR(ground->sampleHeight(30.0f, 0.0f), 0.0f, 1e-3f) << "the pad cuts its clearing out of the wall";
    EXPECT_NEAR(ground->sampleHeight(33.0f, 2.0f), 0.0f, 1e-3f);
}

TEST_F(ContentTest, AHeightMapShapesTheGroundAndABrokenOneIsReported) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("apex-heights-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // 3 by 2 samples: a ramp up along x, written as text with a comment.
    std::ofstream(dir / "ramp.pgm") << "P2\n# a ramp\n3 2\n100\n0 50 100\n0 50 100\n";
    // The header promises 3 x 2 = 6 samples but only 4 follow.
    std::ofstream(dir / "short.pgm") << "P2\n3 2\n100\n0 50 100\n0\n";
    auto build = [&](const std::string& file) -> TerrainRecipe& {
        GameObject& o = GameObject::create("Ground");
        engine.beginBuild();
        TerrainRecipe& r = o.addComponent<TerrainRecipe>();
        r.heightMap = (dir / file).string();
        r.heightScale = 20.0f;
        r.spacing = 10.0f;
        engine.endBuild();
        return r;
    };
    const TerrainRecipe& ramp = build("ramp.pgm");
    const Terrain& t = *ramp.gameObject().getComponent<Terrain>();
    EXPECT_EQ(t.data->samplesX, 3);
    EXPECT_EQ(t.data->samplesZ, 2);
    // Three samples along x leave two gaps of 10 m. The grid is centred on the object, so the
    // samples sit at x = -10, 0 and 10, and 50 of 100 at a scale of 20 gives 10 m.
    EXPECT_FLOAT_EQ(ramp.size(), 20.0f);
    EXPECT_NEAR(t.sampleHeight({-10, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(t.sampleHeight({0, 0, 0}), 10.0f, 1e-4f);
    EXPECT_NEAR(t.sampleHeight({10, 0, 0}), 20.0f, 1e-4f);

    Log::clear();
    const TerrainRecipe& broken = build("short.pgm");
    EXPECT_TRUE(Log::contains("short.pgm ends before its 6 samples")) << "said, not silently flat";
    EXPECT_EQ(broken.gameObject().getComponent<Terrain>()->data->samplesX, 129) << "the recipe's own grid instead";
    build("missing.pgm");
    EXPECT_TRUE(Log::contains("missing.pgm cannot be opened"));
    std::filesystem::remove_all(dir);
}

TEST_F(ContentTest, ScatterRepeatsItsSpotsKeepsOutOfExclusionsAndLeavesGameplayRollsAlone) {
    auto scatter = [&](const int seed) {
        GameObject& o = GameObject::create("Rocks");
        engine.beginBuild();
        Scatter& s = o.addComponent<Scatter>();
        s.prefab = "Rock";
        s.count = 40;
        s.size = {200.0f, 200.0f};
        // The excluded circle covers about a fifth of the 200 m square, so some draws can be
        // expected to land in it; all 40 rocks must still be placed.
        s.exclusions = {{{0.0f, 0.0f}, 50.0f}};
        s.seed = seed;
        engine.endBuild();
        std::vector<glm::vec3> spots;
        for (const GameObject* c : o.children()) spots.push_back(c->transform().position());
        return spots;
    };
    Random::seed(7);
    // A copy of the stream's state, taken before any scattering. Later the next value of this copy
    // is compared with the next value of the live stream, which match only if nothing was drawn in
    // between.
    const RandomStream before = Random::gameplay();
    const auto a = scatter(3);
    const auto b = scatter(3);
    const auto c = scatter(4);
    ASSERT_EQ(a.size(), 40u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const glm::vec3& p : a) EXPECT_GE(glm::length(glm::vec2(p.x, p.z)), 50.0f);
    RandomStream after = Random::gameplay();
    RandomStream expected = before;
    EXPECT_EQ(after.nextBits(), expected.nextBits()) << "scattering drew nothing from the gameplay stream";
}

TEST_F(ContentTest, ACopiedAnimalMovesItsOwnPartsNotTheOriginals) {
    GameObject& wolf = GameObject::create("Wolf");
    engine.beginBuild();
    wolf.addComponent<AnimalBody>();
    engine.endBuild();
    GameObject* copy = engine.instantiate(wolf, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    const AnimalRig* rig = copy->findChild("Body")->getComponent<AnimalRig>();
    ASSERT_NE(rig, nullptr);
    // The copied rig's references must lead into the copy's own hierarchy. If they still led to
    // the wolf's parts, animating the copy would move the original.
    EXPECT_EQ(rig->headPivot.get(), copy->findChild("Body/Model/HeadPivot"));
    EXPECT_EQ(rig->part(AnimalPart::Tail), copy->findChild("Body/Model/TailPivot/Tail"));
    EXPECT_EQ(copy->findChild("Body")->children().size(), wolf.findChild("Body")->children().size())
        << "the copy does not grow a second body";
}

}  // namespace
}  // namespace apex::content
