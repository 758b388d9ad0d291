/*
 * Builds a small quest scene inside a running engine and gives tests short calls to drive and
 * inspect it. A test first changes the fixture's fields, then open() or play() stores the quest
 * number and loads "Jungle", whose callback runs build() to create the objects and wire them into
 * the controller. The fields are read at that moment, so a later change shows only after the next
 * load. From there the test advances frames or game seconds, raises events such as a death or a
 * finished advert, and checks the outcome by hierarchy path.
 */
#pragma once
// A quest scene in miniature: a real engine whose "Jungle" holds the quest controller with
// every panel as a plain object, its texts and buttons, a player animal with its status,
// quest roots and cut scenes, and a save in memory. Each load of the scene (the first, and
// every reload a next or retry button asks for) builds it afresh from `quests`.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsSequence.h"
#include "combat/StatusC.h"
#include "missions/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/core.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "player/GamePlay.h"
#include "player/HealthBarCanvasC.h"

namespace apex::test {

class QuestWorld : public GameWorldTest {
protected:
    // Tests fill this by position: {5, 0, 1, 3.0f} asks for five kills, nothing eaten and one
    // check point within 3 s, and keeps "Go" as its text. With all counts at zero there is nothing
    // to wait for, so playing the quest goes straight into its completion.
    struct QuestSpec {
        int kills = 0;
        int eats = 0;
        int checkPoints = 0;
        float time = 0.0f;
        std::string objective = "Go";
    };

    void SetUp() override {
        openWorld(7);
        engine->registerScene("MainMenu", [](Scene&) {});
        // The callback holds the fixture itself, not a copy of its fields, so each load builds
        // from what they say by then.
        engine->registerScene("Jungle", [this](Scene&) { build(); });
    }

    // Opens "Jungle" at the stored quest and lets the briefing finish typing.
    missions::QuestManager& open(const int quest = 0, const int typingFrames = 10) {
        // Both keys are written before the load so that the new scene finds them. With
        // tutorialDone false the key is left as it is, not cleared, so a 1 from an earlier open
        // still stands.
        Prefs::setInt("CurrentQuest", quest);
        if (tutorialDone) Prefs::setInt("Tutorial1", 1);
        engine->loadSceneNow("Jungle");
        frames(typingFrames);
        return qm();
    }
    // Opens and presses start.
    missions::QuestManager& play(const int quest = 0) {
        open(quest).StartGame();
        return qm();
    }

    void frames(const int n = 1) { engine->runFrames(n); }
    void seconds(const double s) { engine->runSeconds(s); }
    // Looked up on each call, so it follows a reload to the new controller, which a reference kept
    // from before the reload does not. It needs a loaded quest scene.
    missions::QuestManager& qm() { return *missions::QuestManager::ins; }
    // The first animal whatever free roam has chosen; with several animals, go by the controller's
    // own status or index instead.
    combat::StatusC& player() { return *qm().Player[0]->getComponent<combat::StatusC>(); }
    GameObject* at(const std::string& path) { return engine->findByPath(path); }
    // An unknown path counts as hidden, so a misspelt one passes an EXPECT_FALSE. A panel that is
    // on under a parent that is off is hidden too.
    bool shown(const std::string& path) {
        const GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    // Unlike shown(), this needs the path to exist and to carry a Text.
    std::string text(const std::string& path) { return at(path)->getComponent<Text>()->text; }
    static int coins() { return Wallet::balance("coins"); }
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    static int logLinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& line : Log::lines()) n += line.find(part) != std::string::npos;
        return n;
    }
    // Kills the player the way a hit does.
    void killPlayer() { player().OnDamage(100000, 0); }
    // Raises the event without any advert having run, so a test can also send one that the
    // controller never asked for.
    void completeAdvert() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.raise(); }
    // The completion sequence of an ordinary quest: 0.5 s, then 1.5 s on the cut-away camera.
    void finishCompletion() { seconds(2.2); }

    bool tutorialDone = true;  // "Tutorial1" is stored as 1 when a scene opens
    // The index is the quest number, and build() makes one root per entry. Change an entry before
    // opening the scene.
    std::vector<QuestSpec> quests = std::vector<QuestSpec>(27);
    // What the scene gives the animal, not what a run ends up with: for quest 2 the failure tests
    // find 105 raised to 112, and free roam puts the loaded character in its place.
    int playerMaxHealth = 105;
    int playerMaxMana = 100;
    // Free roam picks one of several animals; each may carry the status canvas and the
    // predator actions with their clan button.
    int animals = 1;
    bool withStatusCanvas = false;
    bool withPredatorActions = false;

private:
    // Without a parent the object is a root, found by its bare name ("Wolf"); with one, its path
    // starts with the parent's. It is switched on or off here, before the caller adds any
    // components.
    GameObject& object(const std::string& name, const bool on, GameObject* parent = nullptr) {
        GameObject& o = GameObject::create(name);
        if (parent) o.setParent(parent, false);
        o.setActive(on);
        return o;
    }
    Handle<Text> label(const std::string& name, GameObject* parent = nullptr) {
        return object(name, true, parent).addComponent<Text>();
    }
    // The Image sits on the same object as the Button, where the free-roam revive test looks for
    // the skill's fill amount.
    Handle<Button> button(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = object(name, true, parent);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }

    void build() {
        GameObject& root = GameObject::create("QuestManager");
        // The component is added first and wired below, so its fields are still empty at the
        // moment of adding.
        auto& q = root.addComponent<missions::QuestManager>();

        // Two animals are named "Wolf" and "Wolf1". All start switched off, so one that is active
        // later was switched on after the build.
        for (int a = 0; a < animals; ++a) {
            GameObject& wolf = object(a == 0 ? std::string("Wolf") : "Wolf" + std::to_string(a), false);
            wolf.setTag("Player");
            auto& status = wolf.addComponent<combat::StatusC>();
            status.maxHealth = playerMaxHealth;
            status.health = playerMaxHealth;
            status.maxMana = playerMaxMana;
            status.mana = static_cast<float>(playerMaxMana);
            status.useMecanim = true;
            // Parameters only, one controller per animal; the revive test reads the "Revive"
            // trigger back from here.
            auto states = std::make_shared<AnimatorController>();
            states->addParameter("isDead", AnimatorParameterType::Trigger);
            states->addParameter("Revive", AnimatorParameterType::Trigger);
            wolf.addComponent<Animator>().setController(states);
            q.Player.push_back(wolf);
        }

        for (std::size_t i = 0; i < quests.size(); ++i) {
            const QuestSpec& s = quests[i];
            GameObject& questRoot = object("Quest" + std::to_string(i), true);
            questRoot.transform().setPosition({static_cast<float>(i) * 10.0f, 0.0f, 5.0f});
            // The order differs from QuestSpec: the objective comes second here. The three counts
            // are plain ints, so swapping them would still compile and quietly change the quest.
            q.Quest.push_back({questRoot, s.objective, s.kills, s.eats, s.checkPoints, s.time});
        }
        q.CutScene = {object("CutScene0", false), object("CutScene1", false)};

        GameObject& canvas = object("MainCanvas", true);
        q.MainCanvas = canvas;
        // Each panel takes the name of its controller field, which gives tests the path
        // "MainCanvas/<field>". The starting state matters: GameBtns begins on, so finding it
        // hidden during the briefing shows that the controller hid it.
        auto panel = [&](const char* name, const bool on) -> Handle<GameObject> { return object(name, on, &canvas); };
        q.mapPnl = panel("mapPnl", false);
        q.InstructionPanel = panel("InstructionPanel", false);
        // No controller field receives this object, so its name and its place under
        // InstructionPanel are the only way to find it.
        object("FreeRoamTip", false, q.InstructionPanel.get());
        q.InstructionalDiscription = label("InstructionalDiscription", q.InstructionPanel.get());
        auto& tick = q.InstructionalDiscription->gameObject().addComponent<AudioSource>();
        tick.clip = std::make_shared<AudioClip>(AudioClip{"Type", 0.05f});
        tick.playOnAwake = false;
        q.QuestPanel = panel("QuestPanel", false);
        auto tray = std::make_shared<AnimatorController>();
        tray->addParameter("Open", AnimatorParameterType::Bool);
        q.QuestPanel->addComponent<Animator>().setController(tray);
        q.QuestDiscription = label("QuestDiscription", q.QuestPanel.get());
        q.EatsPanel = panel("EatsPanel", true);
        q.EatCountText = label("EatCountText", q.EatsPanel.get());
        q.TargetPnl = panel("TargetPnl", true);
        q.TargetText = label("TargetText", q.TargetPnl.get());
        q.TimerPnl = panel("TimerPnl", true);
        q.timerText = label("timerText", q.TimerPnl.get());
        q.CurrentScore = label("CurrentScore", &canvas);
        q.SuccessPanel = panel("SuccessPanel", false);
        q.scoreOnSuccess = label("scoreOnSuccess", q.SuccessPanel.get());
        q.DblRwrd = button("DblRwrd", q.SuccessPanel.get());
        q.nextLevelBtn = button("nextLevelBtn", q.SuccessPanel.get());
        q.QuestEndPanel = panel("QuestEndPanel", true);
        q.RateUsPanel = panel("RateUsPanel", false);
        q.FailurePanel = panel("FailurePanel", false);
        q.scoreOnFail = label("scoreOnFail", q.FailurePanel.get());
        q.YouDiedPnl = panel("YouDiedPnl", false);
        q.ScoreOnDead = label("ScoreOnDead", q.YouDiedPnl.get());
        q.RevivePanel = panel("RevivePanel", false);
        q.ResetTimePnl = panel("ResetTimePnl", false);
        q.pausePanel = panel("pausePanel", false);
        q.resumeBtn = button("resumeBtn", q.pausePanel.get());
        q.nativepnl = panel("nativepnl", true);
        q.ExtraInfoPnl = panel("ExtraInfoPnl", false);
        q.TutorialPnl = panel("TutorialPnl", false);
        q.GameBtns = panel("GameBtns", true);
        q.pauseBtn = button("pauseBtn", q.GameBtns.get());
        q.FireBallAttackBtn = button("FireBallAttackBtn", q.GameBtns.get());
        q.IceAttackBtn = button("IceAttackBtn", q.GameBtns.get());
        q.PopUpCanvas = object("PopUpCanvas", true);
        q.IAPCanvas = object("IAPCanvas", false);
        // Both cameras start on, so the briefing test can tell that MainCam was switched off. They
        // are roots and are looked up without "MainCanvas/".
        q.MainCam = object("MainCam", true);
        q.OtherCam = object("OtherCam", true);
        q.companion = object("companion", false);
        q.WolfKid = object("WolfKid", false);

        // The free-roam starting place. It lies away from the origin and is turned by 90 degrees,
        // so an animal that was never moved here cannot pass for one that was.
        GameObject& start = object("FreeMode", false);
        start.transform().setPosition({3.0f, 0.0f, -7.0f});
        start.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        q.FreeMode = start;

        if (withStatusCanvas) {
            GameObject& bars = object("StatusBars", true, &canvas);
            GameObject& expPanel = object("ExpPnl", true, &bars);
            GameObject& levelPanel = object("LevelPnl", true, &bars);
            // Runs after the animals exist, since it walks the controller's list. Each animal gets
            // its own bars and texts under the shared panels, so with two animals the names repeat
            // and a path such as "MainCanvas/StatusBars/hpText" no longer names a single object.
            for (const Handle<GameObject>& animal : q.Player) {
                auto& hud = animal->addComponent<player::HealthBarCanvasC>();
                hud.player = animal;
                hud.hpBar = object("hpBar", true, &bars).addComponent<Image>();
                hud.mpBar = object("mpBar", true, &bars).addComponent<Image>();
                hud.expBar = object("expBar", true, &expPanel).addComponent<Image>();
                hud.hpText = label("hpText", &bars);
                hud.mpText = label("mpText", &bars);
                hud.expText = label("expText", &expPanel);
                hud.LevelNo = label("LevelNo", &levelPanel);
            }
        }
        // Has to be set before the load, like the status canvas. Tests reach the button through
        // the component's clan field, because its name repeats with several animals.
        if (withPredatorActions)
            for (const Handle<GameObject>& animal : q.Player) {
                auto& actions = animal->addComponent<player::GamePlay>();
                actions.mainModel = animal;
                actions.clan = button("clan", &canvas);
            }
    }
};

}  // namespace apex::test
