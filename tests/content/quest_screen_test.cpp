#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "combat/AttackTriggerC.h"
#include "combat/HitOnpoint.h"
#include "combat/SpecialAttackScreen.h"
#include "content/ContentTypes.h"
#include "content/GameLayerTable.h"
#include "content/SceneFiles.h"
#include "missions/MinimapOnOffC.h"
#include "missions/QuestManager.h"
#include "missions/extraInfoInsideGame.h"
#include "missions/questOpenClose.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/input/Screen.h"
#include "platform/render/TouchControls.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "player/GamePlay.h"
#include "player/HealthBarCanvasC.h"
#include "shell/Tutorial.h"
#include "shop/ShopCatalogue.h"

namespace apex::content {
namespace {

// The Jungle's game screen as its file builds it: the quest controller's prefab, the
// player's animal and what ties the two together.
class QuestScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponentTypes();
        applyGameLayers(PhysicsWorld::get());
        Log::clear();
        engine.registerScene("Jungle", [](Scene&) { ASSERT_TRUE(buildSceneFile("Jungle")); });
        ASSERT_TRUE(engine.loadSceneNow("Jungle"));
        engine.runFrames(2);
        quest = engine.findByPath("QuestManager")->getComponent<missions::QuestManager>();
        ASSERT_NE(quest, nullptr);
    }
    Engine engine;
    missions::QuestManager* quest = nullptr;
};

GameObject* objectOf(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

// Every panel, text, button and camera field of the controller points at an object named
// after the field. The cast and the world (animals, effects, allies, quests) are the
// world's to set and named after themselves.
TEST_F(QuestScreenTest, EveryScreenFieldOfTheQuestControllerPointsAtTheObjectNamedAfterIt) {
    const std::set<std::string> world = {"Player", "Enemies", "FreeMode", "Hats", "CutScene", "FindParticles",
                                         "HeartParticles", "companion", "WolfKid",
                                         // the body renderer is made as the animal wakes, out of a file's reach
                                         "rend"};
    const std::map<std::string, std::string> namedOtherwise = {
        {"mapScript", "MinimapCam"},  // the minimap camera, beside the map panel it draws into
        {"MainCam", "Maincam"},       // the follow camera, as the attack controller names it
        {"status", "Player"},         // the player's own status
    };
    FieldList fields;
    quest->describe(fields);
    int checked = 0;
    for (const Field& f : fields.fields()) {
        if ((f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ComponentRef) || f.list || world.count(f.name)) continue;
        GameObject* target = objectOf(Object::lookup(f.readRef(f.value, 0)));
        ASSERT_NE(target, nullptr) << f.name << " is not set";
        const auto other = namedOtherwise.find(f.name);
        EXPECT_EQ(target->name(), other == namedOtherwise.end() ? f.name : other->second) << f.name;
        ++checked;
    }
    EXPECT_GE(checked, 40);
    EXPECT_FALSE(Log::contains("cannot point at")) << "every reference of the screen found its object";

    // What the player's components show sits on the same screen.
    GameObject* player = engine.findByPath("Player");
    ASSERT_EQ(quest->Player.size(), 1u);
    EXPECT_EQ(quest->Player[0].get(), player);
    const auto& play = *player->getComponent<player::GamePlay>();
    EXPECT_EQ(play.EatBtn->name(), "EatBtn");
    EXPECT_EQ(play.EatBtn->children().front()->getComponent<Image>()->fillMethod, FillMethod::Radial360)
        << "the Eat button's first child is the meal's progress";
    EXPECT_EQ(play.watchVideoPnl->name(), "watchVideoPnl");
    EXPECT_EQ(play.RageMode->gameObject().name(), "RageMode");
    EXPECT_EQ(play.clan->gameObject().name(), "clan");
    EXPECT_EQ(play.rageImg->gameObject().name(), "rageImg");
    EXPECT_EQ(play.rageLeft->gameObject().name(), "rageLeft");
    ASSERT_EQ(play.PlayerBody.size(), 2u);
    EXPECT_TRUE(play.PlayerBody[0]->activeSelf());
    EXPECT_FALSE(play.PlayerBody[1]->activeSelf()) << "the rage body waits hidden";
    const auto& bars = *player->getComponent<player::HealthBarCanvasC>();
    for (const auto* bar : {bars.hpBar.get(), bars.mpBar.get(), bars.expBar.get()}) EXPECT_NE(bar, nullptr);
    EXPECT_NE(bars.LevelNo.get(), nullptr);
    const auto& attack = *player->getComponent<combat::AttackTriggerC>();
    EXPECT_EQ(attack.Maincam.get(), quest->MainCam.get());
    EXPECT_EQ(attack.OtherCam.get(), quest->OtherCam.get());
    EXPECT_EQ(attack.Maincam->tag(), Tag("MainCamera"));
    EXPECT_NE(attack.OtherCam->tag(), Tag("MainCamera")) << "the close-up is never taken for the main camera";
    EXPECT_EQ(Camera::main(), attack.Maincam->getComponent<Camera>()) << "the world is seen through the follow camera";
    EXPECT_EQ(attack.HurtPnl->name(), "HurtPnl");

    // Dressing follows the shop in its order: a skin, hat and armor set for each of the
    // shop's, the hats and armor named as the shop names them and hidden until dressed.
    const shop::ShopCatalogue shop = shop::ShopCatalogue::load(shop::ShopCatalogue::defaultPath());
    ASSERT_EQ(quest->P_BodyTex.size(), shop.skins.size());
    ASSERT_EQ(quest->P_HairTex.size(), shop.skins.size());
    for (std::size_t i = 0; i < shop.skins.size(); ++i) {
        EXPECT_EQ(quest->P_BodyTex[i], shop.skins[i].name);
        EXPECT_EQ(quest->P_HairTex[i], shop.skins[i].hair);
    }
    ASSERT_EQ(quest->Hats.size(), shop.hats.size());
    for (std::size_t i = 0; i < shop.hats.size(); ++i) {
        EXPECT_EQ(quest->Hats[i]->name(), shop.hats[i].name);
        EXPECT_FALSE(quest->Hats[i]->activeSelf()) << shop.hats[i].name;
    }
    ASSERT_EQ(quest->MyArmor.size(), shop.armor.size());
    for (std::size_t i = 0; i < shop.armor.size(); ++i) {
        ASSERT_EQ(quest->MyArmor[i].armoreParts.size(), shop.armor[i].parts.size()) << "armor set " << i;
        for (const auto& part : quest->MyArmor[i].armoreParts) EXPECT_FALSE(part->activeSelf()) << part->name();
    }

    // The tutorial's steps each show a control of the game buttons with a hand of its own.
    const auto& tutorial = *quest->TutorialPnl->getComponent<shell::Tutorial>();
    ASSERT_EQ(tutorial.ins.size(), 5u);
    for (const shell::BtnsInfo& step : tutorial.ins) {
        ASSERT_NE(step.Obj.get(), nullptr);
        EXPECT_EQ(step.Obj->parent(), quest->GameBtns.get()) << step.Obj->name();
        ASSERT_NE(step.animatedHand.get(), nullptr);
        EXPECT_FALSE(step.info.empty());
    }
    EXPECT_NE(tutorial.Nextbtn.get(), nullptr);
}

// The operations a button of the screen may call, by the kind of component that carries them.
const std::map<std::string, std::set<std::string>> kOperations = {
    {"QuestManager",
     {"StartGame", "NextQuest", "RetryQuest", "ResetGame", "GotoHome", "Pause", "Resume", "QuestFail", "RevivePlayer",
      "WatchVideoForReviveAndReward", "EatAnAnimal", "QuestPnlController", "GoToShop", "CloseShop", "destroy",
      "pauseToResume", "waitForAnimation"}},
    {"GamePlay", {"EnableRageMode", "CallYourClan", "GetMoreRages"}},
    {"AttackTriggerC", {"MagicAttack"}},
    {"Tutorial", {"Next", "SkipTutorial"}},
    {"HitOnpoint", {"GetTargets", "BeginSuperAttack", "CancelAttack", "watchVideo"}},
    {"SpecialAttackScreen", {"WatchAdForCharge", "DeclineCharge"}},
    {"questOpenClose", {"OpenClose"}},
    {"extraInfoInsideGame", {"CloseInfo"}},
    {"MinimapOnOffC", {"OnOffCamera"}},
};

std::string componentKind(const Component& c) {
    if (dynamic_cast<const missions::QuestManager*>(&c)) return "QuestManager";
    if (dynamic_cast<const player::GamePlay*>(&c)) return "GamePlay";
    if (dynamic_cast<const combat::AttackTriggerC*>(&c)) return "AttackTriggerC";
    if (dynamic_cast<const shell::Tutorial*>(&c)) return "Tutorial";
    if (dynamic_cast<const combat::HitOnpoint*>(&c)) return "HitOnpoint";
    if (dynamic_cast<const combat::SpecialAttackScreen*>(&c)) return "SpecialAttackScreen";
    if (dynamic_cast<const missions::questOpenClose*>(&c)) return "questOpenClose";
    if (dynamic_cast<const missions::extraInfoInsideGame*>(&c)) return "extraInfoInsideGame";
    if (dynamic_cast<const missions::MinimapOnOffC*>(&c)) return "MinimapOnOffC";
    return "";
}

// Every button of the screen sends its message to an object that answers it: the receiver
// carries an operation of that name, and once that component answers its operations by
// message, it answers this one.
TEST_F(QuestScreenTest, EveryButtonOfTheScreenCallsAnOperationItsReceiverHas) {
    int wired = 0;
    for (const char* root : {"QuestManager", "Player"}) {
        for (Button* button : engine.findByPath(root)->getComponentsInChildren<Button>(true)) {
            const std::string where = button->gameObject().path();
            if (button->onClickMessage.empty()) continue;
            GameObject* target = button->onClickObject.get();
            ASSERT_NE(target, nullptr) << where << " sends " << button->onClickMessage << " to nobody";
            const Name message(button->onClickMessage);
            const Component* carrier = nullptr;
            for (const auto& c : target->components()) {
                const auto ops = kOperations.find(componentKind(*c));
                if (ops != kOperations.end() && ops->second.count(button->onClickMessage)) carrier = c.get();
            }
            ASSERT_NE(carrier, nullptr) << where << ": " << target->name() << " has no operation " << button->onClickMessage;
            bool registers = false;
            for (const std::string& op : kOperations.at(componentKind(*carrier))) registers = registers || carrier->answers(Name(op));
            if (registers) {
                EXPECT_TRUE(carrier->answers(message)) << where << ": " << target->name() << " does not answer "
                                                       << button->onClickMessage;
            }
            ++wired;
        }
    }
    EXPECT_GE(wired, 25);
}

// A few wirings a player relies on, each with its number.
TEST_F(QuestScreenTest, OfferButtonsPassTheRewardTheyAskFor) {
    struct Case {
        const char* path;
        const char* target;
        const char* message;
        float number;
    };
    const Case cases[] = {
        {"QuestManager/PopUpCanvas/RevivePanel/Card/ReviveCoinsBtn", "QuestManager", "RevivePlayer", 1},
        {"QuestManager/PopUpCanvas/RevivePanel/Card/ReviveAdBtn", "QuestManager", "WatchVideoForReviveAndReward", 1},
        {"QuestManager/PopUpCanvas/RevivePanel/Card/NoThanksBtn", "QuestManager", "QuestFail", 0},
        {"QuestManager/PopUpCanvas/SuccessPanel/Card/DblRwrd", "QuestManager", "WatchVideoForReviveAndReward", 2},
        {"QuestManager/PopUpCanvas/ResetTimePnl/Card/MoreTimeBtn", "QuestManager", "WatchVideoForReviveAndReward", 3},
        {"QuestManager/PopUpCanvas/ResetTimePnl/Card/NoThanksBtn", "QuestManager", "QuestFail", 0},
        {"QuestManager/MainCanvas/GameBtns/RageMode", "Player", "EnableRageMode", 1},
        {"QuestManager/MainCanvas/GameBtns/FireBallAttackBtn", "Player", "MagicAttack", 0},
        {"QuestManager/MainCanvas/GameBtns/IceAttackBtn", "Player", "MagicAttack", 1},
        {"QuestManager/MainCanvas/GameBtns/EatBtn", "QuestManager", "EatAnAnimal", 0},
        {"QuestManager/PopUpCanvas/watchVideoPnl/Card/Yes", "Player", "GetMoreRages", 1},
        {"QuestManager/PopUpCanvas/watchVideoPnl/Card/No", "Player", "GetMoreRages", 0},
    };
    for (const Case& c : cases) {
        GameObject* o = engine.findByPath(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        const Button& b = *o->getComponent<Button>();
        EXPECT_EQ(b.onClickObject.get(), engine.findByPath(c.target)) << c.path;
        EXPECT_EQ(b.onClickMessage, c.message) << c.path;
        EXPECT_EQ(b.onClickNumber, c.number) << c.path;
    }
}

}  // namespace
}  // namespace apex::content

namespace apex::content {
namespace {

// The touch screen's own controls share the game screen with its buttons. On a wide phone
// and a 16:9 one alike: the attack lies on the bite button, which draws its
// face; no other touch control covers any button of the game screen (shown or hidden until
// needed: eat, fire, the strike) or another touch control. (A 4:3 tablet is narrower than
// the bottom row between the stick and the eat button.)
TEST_F(QuestScreenTest, TouchControlsKeepClearOfTheGameScreensButtons) {
    // Two screens: the game buttons while playing, the picking screen's while the special
    // attack picks (the game buttons and the map hidden meanwhile).
    std::vector<const RectTransform*> playing, picking;
    for (const Button* b : engine.findByPath("QuestManager/MainCanvas/GameBtns")->getComponentsInChildren<Button>(true))
        playing.push_back(b->gameObject().getComponent<RectTransform>());
    for (const Button* b : engine.findByPath("QuestManager/MainCanvas/PickingPnl")->getComponentsInChildren<Button>(true))
        picking.push_back(b->gameObject().getComponent<RectTransform>());
    picking.push_back(engine.findByPath("QuestManager/MainCanvas/attackBtn")->getComponent<RectTransform>());
    std::vector<const RectTransform*> buttons = playing;
    buttons.insert(buttons.end(), picking.begin(), picking.end());
    const RectTransform* bite = engine.findByPath("QuestManager/MainCanvas/GameBtns/AttackBtn")->getComponent<RectTransform>();
    // The panels the player reads while playing are not covered either.
    std::vector<const RectTransform*> panels;
    for (const char* panel : {"StatusBars", "QuestPanel", "ScorePnl", "mapPnl", "pauseBtn"})
        panels.push_back(engine.findByPath(std::string("QuestManager/MainCanvas/") + panel)->getComponent<RectTransform>());
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    for (const glm::ivec2 size : {glm::ivec2(2520, 1080), glm::ivec2(2400, 1080), glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::setSize(size.x, size.y);
        const TouchControls touch;
        const auto covers = [](const Rect& r, const glm::vec2 c, const float radius) {
            const glm::vec2 nearest = glm::clamp(c, glm::vec2(r.x, r.y), glm::vec2(r.xMax(), r.yMax()));
            return glm::distance(nearest, c) < radius;
        };
        const auto& all = touch.buttons();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const TouchControls::Button& b = all[i];
            SCOPED_TRACE(b.key);
            const glm::vec2 c = touch.buttonCentre(b);
            const float r = touch.buttonRadius(b) * 1.15f;  // as far as a thumb is taken
            EXPECT_GE(c.x - r, 0.0f);
            EXPECT_LE(c.x + r, static_cast<float>(size.x));
            EXPECT_LE(c.y + r, static_cast<float>(size.y));
            if (b.key == "A") {
                const Rect face = bite->screenRect();
                EXPECT_TRUE(covers(face, c, 1.0f)) << "the attack lies on the bite button";
                EXPECT_TRUE(b.label.empty()) << "and lets it show its own face";
            }
            for (const RectTransform* rt : buttons) {
                if (rt == bite && b.key == "A") continue;
                EXPECT_FALSE(covers(rt->screenRect(), c, r)) << "covers " << rt->gameObject().path();
            }
            for (const RectTransform* rt : panels) EXPECT_FALSE(covers(rt->screenRect(), c, r)) << "covers " << rt->gameObject().path();
            EXPECT_GT(glm::distance(c, touch.stickCentre()), touch.stickRadius() + touch.buttonRadius(b)) << "on the stick";
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_GT(glm::distance(c, touch.buttonCentre(all[j])), touch.buttonRadius(b) + touch.buttonRadius(all[j]))
                    << "touches " << all[j].key;
        }
        const Rect stickFace = engine.findByPath("QuestManager/MainCanvas/GameBtns/Stick")->getComponent<RectTransform>()->screenRect();
        EXPECT_LT(glm::distance(stickFace.center(), touch.stickCentre()), 2.0f) << "the stick lies on the screen's drawn stick";
        // Each screen's own buttons keep clear of the panels shown with them and of each other.
        for (const auto* screen : {&playing, &picking}) {
            const auto& own = *screen;
            for (std::size_t i = 0; i < own.size(); ++i) {
                for (const RectTransform* panel : panels) {
                    if (screen == &picking && panel->gameObject().name() == "mapPnl") continue;
                    EXPECT_FALSE(overlap(own[i]->screenRect(), panel->screenRect()))
                        << own[i]->gameObject().path() << " on " << panel->gameObject().path();
                }
                for (std::size_t j = i + 1; j < own.size(); ++j)
                    EXPECT_FALSE(overlap(own[i]->screenRect(), own[j]->screenRect()))
                        << own[i]->gameObject().path() << " on " << own[j]->gameObject().path();
            }
        }
        // A thumb anywhere near the stick grabs it.
        for (const RectTransform* rt : buttons)
            EXPECT_FALSE(covers(rt->screenRect(), touch.stickCentre(), touch.stickRadius() * 1.5f))
                << "the stick covers " << rt->gameObject().path();
        const std::set<std::string> keys = [&] {
            std::set<std::string> k;
            for (const auto& b : all) k.insert(b.key);
            return k;
        }();
        for (const char* key : {"P", "M", "E", "A", "Jump"}) EXPECT_TRUE(keys.count(key)) << key;
    }
    Screen::setSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace apex::content
