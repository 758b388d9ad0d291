// Opening a quest scene: the tutorial check, the cut scenes, the briefing and the dressing.

#include "QuestWorld.h"
#include "combat/AttackTriggerC.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace apex::test {
namespace {

class QuestLoading : public QuestWorld {};

TEST_F(QuestLoading, TheTutorialShowsInsteadOfAQuestUntilItIsDone) {
    tutorialDone = false;
    open(0);
    EXPECT_TRUE(shown("MainCanvas/TutorialPnl"));
    EXPECT_FALSE(shown("MainCanvas/InstructionPanel")) << "no quest loads under the tutorial";
    EXPECT_FALSE(shown("Wolf"));

    // The free-roam tutorial has its own key: quests done does not skip it.
    tutorialDone = true;
    // With FreeMode set, quest 0 opens as free roam, which looks at Tutorial2 and not at the
    // tutorial already marked done.
    Prefs::setInt("FreeMode", 1);
    open(0);
    EXPECT_TRUE(qm().isFreeModeActive);
    EXPECT_TRUE(shown("MainCanvas/TutorialPnl"));
    Prefs::setInt("Tutorial2", 1);
    open(0);
    EXPECT_FALSE(shown("MainCanvas/TutorialPnl"));
    EXPECT_TRUE(qm().freeRoamLoaded());
}

TEST_F(QuestLoading, QuestsOneAndSixOpenWithTheirCutSceneForSevenSeconds) {
    struct Case {
        int quest;
        const char* cutScene;
    };
    // The cut scenes are numbered by their own order, not by quest: quest 1 plays CutScene0 and
    // quest 6 plays CutScene1.
    for (const Case c : {Case{1, "CutScene0"}, Case{6, "CutScene1"}}) {
        SCOPED_TRACE(c.quest);
        open(c.quest, 1);
        EXPECT_TRUE(shown(c.cutScene));
        EXPECT_FALSE(shown("MainCam"));
        EXPECT_FALSE(shown("MainCanvas/InstructionPanel"));
        // 6.9 and then 0.2 seconds bracket the seven-second length, and the briefing must wait for
        // the end of it.
        seconds(6.9);
        EXPECT_TRUE(shown(c.cutScene));
        seconds(0.2);
        EXPECT_FALSE(shown(c.cutScene));
        EXPECT_TRUE(shown("MainCanvas/InstructionPanel")) << "the quest loads after the cut scene";
    }
    // Quest 2 has no cut scene, so its briefing is up straight after opening.
    open(2, 1);
    EXPECT_FALSE(shown("CutScene0"));
    EXPECT_FALSE(shown("CutScene1"));
    EXPECT_TRUE(shown("MainCanvas/InstructionPanel"));
}

TEST_F(QuestLoading, TheBriefingIsTypedOneCharacterAndOneTickAFrame) {
    quests[3].objective = "Hunt 3";
    // Opened with 0, the text is read as early as possible: the first character is already there,
    // and two frames later there are three.
    open(3, 0);
    const auto* tick = at("MainCanvas/InstructionPanel/InstructionalDiscription")->getComponent<AudioSource>();
    EXPECT_EQ(text("MainCanvas/InstructionPanel/InstructionalDiscription"), "H");
    frames(2);
    EXPECT_EQ(text("MainCanvas/InstructionPanel/InstructionalDiscription"), "Hun");
    // Ten frames are more than the three characters left need. The ticks must stop at 6, one for
    // each character of "Hunt 3" with the space counted.
    frames(10);
    EXPECT_EQ(text("MainCanvas/InstructionPanel/InstructionalDiscription"), "Hunt 3");
    EXPECT_EQ(tick->soundsPlayed(), 6);

    // The briefing: player shown at the quest's root but untagged, cut-away camera, no buttons.
    EXPECT_TRUE(shown("Wolf"));
    // The quest's root is still hidden, yet its place already decides where the player stands.
    EXPECT_FALSE(shown("Quest3"));
    EXPECT_EQ(at("Wolf")->transform().position(), glm::vec3(30.0f, 0.0f, 5.0f));
    EXPECT_TRUE(at("Wolf")->compareTag("Untagged"));
    EXPECT_TRUE(shown("OtherCam"));
    EXPECT_FALSE(shown("MainCam"));
    EXPECT_FALSE(shown("MainCanvas/GameBtns"));
    EXPECT_FALSE(qm().OkPressed);
    EXPECT_TRUE(qm().pauseTime);
}

// The briefing looks out over the quest's own place, from behind and above where the animal
// starts, along its heading; the start hands the cut-away camera back as it was, for the
// look at the animal when the quest is done.
TEST_F(QuestLoading, TheBriefingCameraLooksOverTheQuestsPlaceAndTheStartGivesItBack) {
    missions::QuestManager& q = open(3);
    const Transform& camera = at("OtherCam")->transform();
    const glm::vec3 start = at("Quest3")->transform().position();
    // The quest heads along negative z, so 9 units behind its start is plus 9 on z, with 5 units
    // of height added.
    EXPECT_NEAR(glm::distance(camera.position(), start + glm::vec3(0.0f, 5.0f, 9.0f)), 0.0f, 1e-3f);
    const glm::vec3 look = camera.forward();
    EXPECT_LT(look.z, -0.9f) << "along the quest's heading";
    EXPECT_LT(look.y, -0.1f) << "down over the clearing, not into the sky";

    q.StartGame();
    // A zero local position and an identity rotation put the camera back in its rest pose under
    // its parent.
    EXPECT_NEAR(glm::length(camera.localPosition), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(camera.localRotation, glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

// Free roam's briefing looks the same way over the snow, from its start point.
TEST_F(QuestLoading, TheFreeRoamBriefingLooksOutFromItsStartAndTheStartGivesTheCameraBack) {
    tutorialDone = true;
    Prefs::setInt("FreeMode", 1);
    Prefs::setInt("Tutorial2", 1);
    missions::QuestManager& q = open(0);
    ASSERT_TRUE(q.freeRoamLoaded());
    const Transform& camera = at("OtherCam")->transform();
    const Transform& start = at("FreeMode")->transform();
    // The heading is flattened to the ground and normalised again, so the 9 units back are
    // measured level even if the start point is tilted.
    const glm::vec3 ahead = glm::normalize(glm::vec3(start.forward().x, 0.0f, start.forward().z));
    EXPECT_NEAR(glm::distance(camera.position(), start.position() - ahead * 9.0f + glm::vec3(0, 5, 0)), 0.0f, 1e-3f);
    EXPECT_LT(camera.forward().y, -0.1f) << "down over the snow, not into the sky";

    q.StartGame();
    EXPECT_NEAR(glm::length(camera.localPosition), 0.0f, 1e-5f);
}

TEST_F(QuestLoading, EachQuestStrengthensTheScenesAnimal) {
    open(3);
    // The status's own start has to run first, because the attack sum checked below is built
    // there.
    frames(2);
    const combat::StatusC& s = player();
    // Quest 3 brings the maximum to 113, and health must follow it so that the animal begins the
    // run full.
    EXPECT_EQ(s.maxHealth, 105 + 8);
    EXPECT_EQ(s.health, s.maxHealth);
    EXPECT_EQ(s.mana, 100.0f);
    EXPECT_EQ(s.addAtk, s.atk + s.buffAtk + s.weaponAtk) << "the status's start rebuilds the attack";
}

TEST_F(QuestLoading, TheCamerasComeFromTheAnimalsAttackControllerAndTheMinimapFollowsIt) {
    missions::QuestManager& q = open(0);
    GameObject& follow = GameObject::create("FollowCam");
    GameObject& closeUp = GameObject::create("CloseUpCam");
    auto& attack = q.Player[0]->addComponent<combat::AttackTriggerC>();
    attack.Maincam = follow;
    attack.OtherCam = closeUp;
    auto& minimap = GameObject::create("Minimap").addComponent<MinimapCamera>();
    q.mapScript = minimap;
    // Opening has already loaded the quest once without the attack controller, so the load is run
    // again now that the cameras and the minimap are in place. The routine runs up to its first
    // wait inside this call, which is why no frame is needed before the checks.
    q.startRoutine(q.loadQuest());
    EXPECT_EQ(q.MainCam.get(), &follow);
    EXPECT_EQ(q.OtherCam.get(), &closeUp);
    EXPECT_FALSE(follow.activeSelf());
    EXPECT_TRUE(closeUp.activeSelf());
    EXPECT_EQ(minimap.target.get(), q.Player[0].get());
}

TEST_F(QuestLoading, LoadingClearsTheCompletedFlagAsItStarts) {
    missions::QuestManager& q = open(0);
    // The flag is set by hand after the load, and then a second load starts. No frame passes
    // before the check, so the clearing has to come before the routine's first wait.
    q.isCompleted = true;
    q.startRoutine(q.loadQuest());
    EXPECT_FALSE(q.isCompleted) << "cleared before the typing, not after it";
}

TEST_F(QuestLoading, AStoredQuestOutsideTheListPlaysTheFirstAndKeepsTheKey) {
    // The last quest is 26, so 27 is the first number past the end, and -3 covers the other side.
    for (const int stored : {27, -3}) {
        SCOPED_TRACE(stored);
        // The log is emptied on each pass so that the single line counted below belongs to this
        // opening.
        Log::clear();
        open(stored);
        EXPECT_EQ(qm().currentQuest, 0);
        EXPECT_TRUE(shown("MainCanvas/InstructionPanel"));
        // The fallback changes what is played and leaves the stored number alone.
        EXPECT_EQ(Prefs::getInt("CurrentQuest"), stored);
        EXPECT_EQ(logLinesWith("Stored \"CurrentQuest\" is " + std::to_string(stored)), 1);
    }
}

// Lays skins, hats and armor onto an opened quest's controller so that ReadyPlayer can be called
// directly with chosen keys.
class Dressing : public QuestWorld {
protected:
    // Two skins, three hats, armor set 2 with two parts, laid onto the controller.
    void dress(missions::QuestManager& q) {
        GameObject& body = GameObject::create("PlayerBody");
        auto& rend = body.addComponent<SkinnedMeshRenderer>();
        // The order matters to texture(): material 0 is the hair and material 1 the body. One skin
        // index picks from both texture lists, so index 1 gives HairTiger and SkinTiger.
        rend.materials = {Material::make(glm::vec3(1.0f), "Hair"), Material::make(glm::vec3(1.0f), "Body")};
        q.rend = rend;
        q.P_BodyTex = {"SkinTawny", "SkinTiger"};
        q.P_HairTex = {"HairTawny", "HairTiger"};
        q.Hats = {hidden("Hat0"), hidden("Hat1"), hidden("Hat2")};
        q.MyArmor[2].armoreParts = {hidden("Armor2_chest"), hidden("Armor2_helm")};
    }
    // Everything starts hidden, so a piece that shows later was turned on by ReadyPlayer.
    Handle<GameObject> hidden(const std::string& name) {
        GameObject& o = GameObject::create(name);
        o.setActive(false);
        return o;
    }
    // Returns an empty string when the material is missing or has no texture, so a failed dressing
    // shows up as a mismatch rather than a crash.
    std::string texture(const std::size_t material) {
        const auto* rend = at("PlayerBody")->getComponent<SkinnedMeshRenderer>();
        const MaterialRef m = rend->material(material);
        return m && m->mainTexture ? m->mainTexture->name : "";
    }
};

TEST_F(Dressing, TheStoredSkinHatAndArmorAreWorn) {
    missions::QuestManager& q = open(0);
    dress(q);
    Prefs::setInt("setTexture", 1);
    Prefs::setInt("setHat", 2);
    Prefs::setInt("Armor", 2);
    // The keys are written before this call because it is what reads them.
    q.ReadyPlayer();
    EXPECT_EQ(texture(0), "HairTiger");
    EXPECT_EQ(texture(1), "SkinTiger");
    EXPECT_TRUE(shown("Hat2"));
    EXPECT_FALSE(shown("Hat1"));
    EXPECT_TRUE(shown("Armor2_chest"));
    EXPECT_TRUE(shown("Armor2_helm"));
}

TEST_F(Dressing, StoredIndexesOutsideTheListsFallBackWithOneLineEachAndKeepTheKeys) {
    missions::QuestManager& q = open(0);
    dress(q);
    // Two skins make 9 too large, and -1 lies below the first hat. Both fall back to entry 0.
    Prefs::setInt("setTexture", 9);
    Prefs::setInt("setHat", -1);
    Prefs::setInt("Armor", 4);
    // Cleared here so that lines logged while opening and dressing do not count towards the one
    // line expected for each key.
    Log::clear();
    q.ReadyPlayer();
    EXPECT_EQ(texture(1), "SkinTawny");
    EXPECT_TRUE(shown("Hat0"));
    // The visible armor belongs to set 2, so a bad armor index must not turn it on.
    EXPECT_FALSE(shown("Armor2_chest"));
    EXPECT_EQ(logLinesWith("Stored \"setTexture\" is 9"), 1);
    EXPECT_EQ(logLinesWith("Stored \"setHat\" is -1"), 1);
    EXPECT_EQ(logLinesWith("Stored \"Armor\" is 4"), 1);
    EXPECT_EQ(Prefs::getInt("setTexture"), 9);
    EXPECT_EQ(Prefs::getInt("setHat"), -1);
    EXPECT_EQ(Prefs::getInt("Armor"), 4);
}

}  // namespace
}  // namespace apex::test
