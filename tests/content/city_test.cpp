// The city as it is written in content/scenes and reached from its level cards: the world, its
// props' sounds, every quest's root holding what its record asks for, and the way in, which
// keeps the city's quest index apart from the jungle's.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/KillRule.h"
#include "combat/StatusC.h"
#include "content/CityBuilding.h"
#include "content/SandboxParts.h"
#include "content/Scenes.h"
#include "game/GameLayers.h"
#include "missions/QuestManager.h"
#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "world/AIfriendC.h"
#include "world/AIsetC.h"
#include "world/PropHitC.h"
#include "world/ShakeObject.h"
#include "world/SoundManager.h"

namespace apex::content {
namespace {

class CityTest : public test::GameWorldTest {
protected:
    void SetUp() override {
        openWorld(1);
        Settings::set("net.reachability", std::string("off"));
        Application::reset();
        Prefs::setInt("Policy", 2);
        Prefs::setInt("Started", 1);
        Prefs::setInt("Tutorial1", 1);
        registerScenes(*engine);
    }

    missions::QuestManager& openCity() {
        EXPECT_TRUE(engine->loadSceneNow("City"));
        auto* quests = engine->findFirst<missions::QuestManager>();
        EXPECT_NE(quests, nullptr);
        return *quests;
    }
    void click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(engine->system<UiSystem>().clickPath(path, error)) << error;
        engine->runFrames(2);
    }
    static void walkShown(GameObject& o, const std::function<void(GameObject&)>& visit) {
        visit(o);
        for (GameObject* c : o.children())
            if (c->activeSelf()) walkShown(*c, visit);
    }
};

TEST_F(CityTest, TheCityBuildsWithEveryReferenceFoundItsCutSceneAndItsClan) {
    missions::QuestManager& quests = openCity();
    EXPECT_FALSE(Log::contains("cannot be built"));
    EXPECT_FALSE(Log::contains("cannot point"));
    EXPECT_EQ(quests.questKey(), "CityQuest");
    ASSERT_EQ(quests.CutScene.size(), 1u) << "a cut scene before quest 1";
    ASSERT_NE(quests.CutScene[0].get(), nullptr);
    EXPECT_NE(quests.CutScene[0]->getComponentInChildren<CameraPath>(true), nullptr);
    ASSERT_NE(quests.companion.get(), nullptr);
    EXPECT_EQ(quests.companion->getComponentsInChildren<world::AIfriendC>(true).size(), 3u);
    ASSERT_EQ(quests.Player.size(), 1u);
    EXPECT_EQ(quests.Player[0].get(), engine->findByPath("Player"));
}

// Every prop of the streets is named into one of the sound table's groups, for which the table
// names a clip, and answers a bite; every building is named a building and stops the cat.
TEST_F(CityTest, EveryStreetPropAndBuildingSoundsByItsName) {
    openCity();
    const world::SoundManager* sounds = engine->findFirst<world::SoundManager>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->gameObject().getComponent<AudioSource>(), nullptr) << "the table plays through its own source";
    GameObject* props = engine->findByPath("Props");
    ASSERT_NE(props, nullptr);
    ASSERT_GE(props->children().size(), 100u);
    for (GameObject* prop : props->children()) {
        SCOPED_TRACE(prop->name());
        const std::string* clip = sounds->clipFor(prop->name());
        ASSERT_NE(clip, nullptr) << "a name the sound table knows";
        EXPECT_FALSE(clip->empty());
        EXPECT_NE(prop->getComponent<world::PropHitC>(), nullptr);
        EXPECT_NE(prop->getComponent<world::ShakeObject>(), nullptr);
        // Set on the ground as the scene starts: a prop that never moved is never met by a
        // bite that lands on it standing still.
        EXPECT_NE(prop->getComponent<StandOnGround>(), nullptr);
        const Collider* body = prop->getComponent<Collider>();
        ASSERT_NE(body, nullptr) << "a bite lands on it and animals stop against it";
        EXPECT_FALSE(body->isTrigger);
    }
    int buildings = 0;
    for (const CityBuilding* b : engine->findAll<CityBuilding>()) {
        ++buildings;
        EXPECT_EQ(sounds->clipFor(b->gameObject().name()), &sounds->BuildingHitSound) << b->gameObject().name();
        EXPECT_TRUE(b->gameObject().compareTag("Obstacle")) << b->gameObject().name();
    }
    EXPECT_GE(buildings, 60);
}

// A bite of the player's lands on a street prop: its own sound from the table, and a tremble.
// Another animal's bite is no strike.
TEST_F(CityTest, ABiteOnABenchACarOrAMaplePlaysItsSoundAndSetsItTrembling) {
    for (const char* clip : {"wood", "metal", "grass", "treeFall", "hit", "hit2"}) AudioLibrary::add(clip, 0.3f);
    openCity();
    engine->runFrames(2);
    const AudioSource* source = engine->findFirst<world::SoundManager>()->gameObject().getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* prop;
        const char* clip;
        const char* biter;
    };
    for (const Case c : {Case{"Props/Bench0", "wood", "Player"}, Case{"Props/Vehicle0", "hit2", "Player"},
                         Case{"Props/Maple0", "grass", "Player"}, Case{"Props/Bench1", "wood", "Enemy"}}) {
        SCOPED_TRACE(std::string(c.prop) + " bitten by " + c.biter);
        GameObject* prop = engine->findByPath(c.prop);
        ASSERT_NE(prop, nullptr);
        const int before = source->soundsPlayed(c.clip);
        GameObject& bite = GameObject::create("Bite");
        bite.addComponent<SphereCollider>().isTrigger = true;
        bite.addComponent<AttackStatus>().shooterTag = c.biter;
        // Put down clear of everything, then on the prop, as a bite's volume lands.
        bite.transform().setPosition(prop->transform().position() + glm::vec3(0, 30.0f, 0));
        engine->runFrames(2);
        bite.transform().setPosition(prop->transform().position() + glm::vec3(0, 0.5f, 0));
        engine->runFrames(3);
        const bool mine = std::string(c.biter) == "Player";
        EXPECT_EQ(source->soundsPlayed(c.clip), before + (mine ? 1 : 0));
        EXPECT_EQ(prop->getComponent<world::ShakeObject>()->StartShake, mine);
        engine->destroy(bite);
        engine->runFrames(1);
    }
}

TEST_F(CityTest, EveryQuestIsCompletableByWhatItsRootHolds) {
    missions::QuestManager& quests = openCity();
    ASSERT_GE(quests.Quest.size(), 4u);
    ASSERT_LE(quests.Quest.size(), 6u);
    for (int i = 0; i < static_cast<int>(quests.Quest.size()); ++i) {
        const missions::QuestReqs& q = quests.Quest[static_cast<std::size_t>(i)];
        SCOPED_TRACE("quest " + std::to_string(i) + ": " + q.QuestObjective);
        GameObject* root = q.Quest.get();
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "hidden until the quest starts";
        EXPECT_FALSE(q.QuestObjective.empty());
        const glm::vec3 start = root->transform().position();
        EXPECT_NEAR(start.y, Terrain::active()->sampleHeight(start), 0.2f) << "the player starts on the ground";
        int counted = 0, carcasses = 0, hostile = 0, checkpoints = 0;
        walkShown(*root, [&](GameObject& o) {
            if (o.compareTag("Enemy") && o.getComponent<combat::StatusC>()) {
                const bool counts = combat::countsAsKill(i, o.name());
                counted += counts;
                carcasses += o.getComponent<combat::StatusC>()->deathBody ? 1 : 0;
                const auto* ai = o.getComponent<world::AIsetC>();
                hostile += counts && ai && ai->Agressive && ai->bulletPrefab;
            }
            if (o.compareTag("CheckPoint"))
                if (const Collider* c = o.getComponent<Collider>(); c && c->isTrigger) {
                    ++checkpoints;
                    // Quest 5's marks are trees the predator knocks down: bodies that fall once hit.
                    if (i == 5) {
                        ASSERT_NE(o.getComponent<Rigidbody>(), nullptr) << o.path();
                        EXPECT_TRUE(o.getComponent<Rigidbody>()->isKinematic);
                        EXPECT_NE(o.getComponentInChildren<MinimapMarker>(true), nullptr);
                    }
                }
        });
        EXPECT_GE(counted, q.EnemyKillInLevel) << "enough animals whose names count as kills";
        EXPECT_GE(carcasses, q.EatsInLevel) << "enough animals that leave a carcass";
        EXPECT_GE(checkpoints, q.CheckPointsInLevel);
        if (q.FindTime > 0) EXPECT_GE(q.CheckPointsInLevel, 1) << "a countdown only runs with a mark to find";
        if (q.QuestObjective.find("wolves") != std::string::npos) EXPECT_GE(hostile, q.EnemyKillInLevel) << "foes that bite back";
        EXPECT_GT(q.EnemyKillInLevel + q.EatsInLevel + q.CheckPointsInLevel, 0) << "a quest asks for something";
    }
}

// The city's animals and marks stand in the open: none inside a building, a parked car or a
// prop, where the player could never reach them.
TEST_F(CityTest, TheQuestsAnimalsAndMarksStandClearOfBuildingsAndProps) {
    missions::QuestManager& quests = openCity();
    PhysicsWorld& physics = engine->system<PhysicsWorld>();
    for (const missions::QuestReqs& q : quests.Quest) {
        std::vector<GameObject*> spots{q.Quest.get()};
        for (GameObject* c : q.Quest->children()) spots.push_back(c);
        for (GameObject* spot : spots) {
            const glm::vec3 at = spot->transform().position() + glm::vec3(0, 0.6f, 0);
            for (Collider* hit : physics.overlapSphere(at, 0.5f, layerBit(game::PropsLayer), QueryTriggers::Ignore))
                ADD_FAILURE() << spot->path() << " stands inside " << hit->gameObject().path();
        }
    }
}

// The three city cards: shut until the city pack is open; open, each card starts its part of
// town at its own quest under the city's key, in quest mode, and the jungle's index stays.
TEST_F(CityTest, TheCityCardsOpenTheCityAtTheirOwnQuestOnlyWithThePackAndLeaveTheJunglesIndex) {
    Prefs::setInt("CurrentQuest", 7);
    engine->loadSceneNow("CityLevelSelection");
    engine->runFrames(2);
    for (const char* card : {"Canvas/City1", "Canvas/City2", "Canvas/City3"})
        EXPECT_FALSE(engine->findByPath(card)->getComponent<Button>()->interactable) << card;
    EXPECT_NE(engine->findByPath("Canvas/CityHint"), nullptr);

    Prefs::setInt("Unlock", 1);
    struct Case {
        const char* card;
        int quest;
    };
    for (const Case c : {Case{"Canvas/City1", 0}, Case{"Canvas/City2", 2}, Case{"Canvas/City3", 4}}) {
        SCOPED_TRACE(c.card);
        Prefs::setInt("FreeMode", 1);
        engine->loadSceneNow("CityLevelSelection");
        engine->runFrames(2);
        click(c.card);
        EXPECT_EQ(engine->activeScene().name, "City");
        EXPECT_EQ(Prefs::getInt("CityQuest"), c.quest);
        EXPECT_EQ(Prefs::getInt("FreeMode"), 0) << "the city is played as quests";
        auto* quests = engine->findFirst<missions::QuestManager>();
        ASSERT_NE(quests, nullptr);
        EXPECT_EQ(quests->currentQuest, c.quest);
        EXPECT_FALSE(quests->isFreeModeActive);
    }
    // The city's next and reset write the city's key only.
    auto* quests = engine->findFirst<missions::QuestManager>();
    quests->NextQuest();
    engine->runFrames(2);
    EXPECT_EQ(Prefs::getInt("CityQuest"), 5);
    quests = engine->findFirst<missions::QuestManager>();
    EXPECT_EQ(quests->currentQuest, 5);
    quests->ResetGame();
    engine->runFrames(2);
    EXPECT_EQ(Prefs::getInt("CityQuest"), 0);
    EXPECT_EQ(Prefs::getInt("CurrentQuest"), 7) << "the jungle's progress untouched";
    // The card of the part of town reached last is marked.
    Prefs::setInt("CityQuest", 3);
    engine->loadSceneNow("CityLevelSelection");
    engine->runFrames(2);
    EXPECT_EQ(engine->findByPath("Canvas/City1/Next"), nullptr);
    EXPECT_NE(engine->findByPath("Canvas/City2/Next"), nullptr);
}

}  // namespace
}  // namespace apex::content
