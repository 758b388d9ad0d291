// The special attack: picking enemies by tapping them in slow motion, the strike that
// kills them one after another, the charges in the save, cancelling and the video offer.
// Taps go through the input layer as a finger would, and the pick is a ray from the main
// camera through the touched point.

#include <cmath>

#include "CombatWorld.h"
#include "combat/HitOnpoint.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "combat/AttackTriggerC.h"
#include "game/ProgressKeys.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "world/PatrollingAiC.h"

namespace apex::test {
namespace {

using combat::HitOnpoint;
using combat::StatusC;

// Counts the death message an enemy broadcasts each time its death runs.
class DeathCounter : public Component {
public:
    int deaths = 0;
    void awake() override { onMessage("Fallen", [this] { ++deaths; }); }
};

struct Foe {
    StatusC* status = nullptr;
    world::PatrollingAiC* patrol = nullptr;
    GameObject& object() const { return status->gameObject(); }
    GameObject& marker() const { return *patrol->Target; }
    GameObject& sparkle() const { return *patrol->SelectedParticles; }
};

class Special : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        engine->beginBuild();
        GameObject& cam = GameObject::create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0.0f, 1.0f, 12.0f});
        camera = &cam.addComponent<Camera>();

        quest = &questController();
        GameObject& buttons = GameObject::create("GameBtns");
        GameObject& map = GameObject::create("mapPnl");
        quest->GameBtns = buttons;
        quest->mapPnl = map;

        GameObject& player = GameObject::create("Tiger");
        player.setTag("Player");
        quest->Player.push_back(player);
        auto& animator = player.addComponent<Animator>();
        auto states = std::make_shared<AnimatorController>();
        states->addParameter("jump", AnimatorParameterType::Bool);
        states->addState("Idle", 1.0f);
        states->addState("Cast", 0.8f, false);
        animator.setController(states);
        player.addComponent<combat::PlayerMecanimAnimationC>().animator = animator;
        // The strike plays the cast of the first skill slot.
        auto& attacks = player.addComponent<combat::AttackTriggerC>();
        attacks.useMecanim = true;
        attacks.skill[0].skillAnimation = "Cast";
        special = &player.addComponent<HitOnpoint>();
        GameObject& strikeButton = GameObject::create("attackBtn");
        special->attackBtn = strikeButton.addComponent<Button>();
        strikeButton.setActive(false);
        GameObject& charges = GameObject::create("AttackLeftText");
        special->AttackLeftText = charges.addComponent<Text>();
        GameObject& offer = GameObject::create("WatchVideoMsg");
        offer.setActive(false);
        special->WatchVideoMsg = offer;
        GameObject& cast = GameObject::create("CastEffect");
        cast.setActive(false);
        special->CastEffect = cast;
        GameObject& blow = GameObject::create("SpecialAttackPrefab");
        blow.setActive(false);
        special->SpecialAttackPrefab = blow;

        for (int i = 0; i < 6; ++i) foes.push_back(foe("Wolf" + std::to_string(i), {-7.5f + 3.0f * i, 0.0f, 0.0f}));
        configure();
        engine->endBuild();
        frames(2);
    }
    void TearDown() override {
        Time::setTimeScale(1.0f);
        CombatWorld::TearDown();
    }
    virtual void configure() {}

    // An enemy standing in front of the camera with its hidden marker and selection effect.
    Foe foe(const std::string& name, const glm::vec3& at) {
        StatusC& status = character(name, "Enemy", 100);
        GameObject& o = status.gameObject();
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = {1.5f, 2.0f, 1.5f};
        auto& patrol = o.addComponent<world::PatrollingAiC>();
        GameObject& marker = GameObject::create(name + "Target");
        marker.setParent(&o);
        marker.setActive(false);
        patrol.Target = marker;
        GameObject& sparkle = GameObject::create(name + "Selected");
        sparkle.setParent(&o);
        sparkle.setActive(false);
        patrol.SelectedParticles = sparkle;
        return {&status, &patrol};
    }

    // A finger on the screen where the camera sees this point: down for a frame, up the
    // next, so the next tap is the first touch again.
    void tapAt(const glm::vec3& world) {
        const glm::vec3 p = camera->worldToScreenPoint(world);
        ASSERT_GT(p.z, 0.0f);
        const float x = p.x * Screen::kReferenceWidth / static_cast<float>(Screen::width());
        const float y = p.y * Screen::kReferenceHeight / static_cast<float>(Screen::height());
        ASSERT_TRUE(ScriptedInput::current().tap(x, y));
        frames(2);
    }
    void tap(const Foe& f) { tapAt(f.object().transform().position()); }

    bool shown(const GameObject& o) const { return o.activeSelf(); }
    bool strikeButtonShown() const { return special->attackBtn->gameObject().activeSelf(); }
    int storedCharges() const { return Prefs::getInt(keys::SpecialAttacks.name, keys::SpecialAttacks.absent); }
    bool fallen(const Foe& f) const { return !f.status->enabled(); }

    // Frames until the condition holds, at most `limit` game seconds; the game time then.
    double gameTimeUntil(const std::function<bool()>& holds, const double limit = 10.0) {
        const double from = Time::timeAsDouble();
        while (!holds() && Time::timeAsDouble() - from < limit) frames();
        return Time::timeAsDouble() - from;
    }

    Camera* camera = nullptr;
    missions::QuestManager* quest = nullptr;
    HitOnpoint* special = nullptr;
    std::vector<Foe> foes;
};

TEST_F(Special, AFreshInstallHasOneChargeAndPickingSlowsTheGameAndMarksTheEnemies) {
    EXPECT_EQ(special->AttackLeft, 1);
    EXPECT_EQ(special->AttackLeftText->text, "1");
    special->GetTargets();
    EXPECT_TRUE(special->GetTarget);
    EXPECT_FLOAT_EQ(Time::timeScale(), HitOnpoint::kPickingTimeScale);
    EXPECT_FALSE(shown(*quest->GameBtns));
    EXPECT_FALSE(shown(*quest->mapPnl));
    EXPECT_FALSE(quest->Player[0]->compareTag("Player"));
    for (const Foe& f : foes) EXPECT_TRUE(shown(f.marker())) << f.object().name();

    tap(foes[2]);
    EXPECT_EQ(special->noOfEnemies, 1);
    EXPECT_EQ(special->EnemiesPicked[0].get(), &foes[2].object());
    EXPECT_FALSE(shown(foes[2].marker()));
    EXPECT_TRUE(shown(foes[2].sparkle()));
    EXPECT_TRUE(strikeButtonShown());
    // Its marker is gone, so a second tap on it picks nothing.
    tap(foes[2]);
    EXPECT_EQ(special->noOfEnemies, 1);
}

TEST_F(Special, TapsThatMissAnEnemyOrLandOnAButtonPickNothing) {
    special->GetTargets();
    tapAt({0.0f, 5.0f, 0.0f});  // the sky
    // A button over an enemy takes the tap.
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    GameObject& cover = GameObject::create("Cover");
    cover.setParent(&canvas, false);
    const glm::vec3 over = camera->worldToScreenPoint(foes[3].object().transform().position());
    cover.addComponent<RectTransform>().place({0, 0}, glm::vec2(over) - glm::vec2(40.0f), {80.0f, 80.0f});
    cover.addComponent<Image>();
    cover.addComponent<Button>();
    frames();
    tap(foes[3]);
    GameObject& rock = GameObject::create("Rock");
    rock.transform().setPosition({0.0f, -3.0f, 0.0f});
    rock.addComponent<BoxCollider>().size = {4.0f, 2.0f, 2.0f};
    frames();
    tapAt({0.0f, -3.0f, 0.0f});
    // An enemy with no marker of its own cannot be picked.
    GameObject& marker = foes[1].marker();
    marker.setActive(false);
    foes[1].patrol->Target = Handle<GameObject>();
    tap(foes[1]);
    foes[1].patrol->Target = marker;
    EXPECT_EQ(special->noOfEnemies, 0);
    EXPECT_FALSE(strikeButtonShown());
    // Picking only listens while it is on.
    special->EndAttack();
    tap(foes[0]);
    EXPECT_EQ(special->noOfEnemies, 0);
    for (const Foe& f : foes) EXPECT_FALSE(shown(f.marker()));
}

TEST_F(Special, TheTapAfterTheFourthPickEndsPickingWithoutAddingTheFifth) {
    special->GetTargets();
    for (int i = 0; i < 4; ++i) tap(foes[i]);
    EXPECT_EQ(special->noOfEnemies, 4);
    EXPECT_TRUE(special->GetTarget);
    tap(foes[4]);
    EXPECT_EQ(special->noOfEnemies, 4);
    EXPECT_FALSE(special->GetTarget);
    EXPECT_FALSE(shown(foes[4].marker()));
    EXPECT_FALSE(shown(foes[5].marker()));
    EXPECT_FALSE(shown(foes[4].sparkle()));
    EXPECT_TRUE(strikeButtonShown());
}

// The strike: a 1.5 s wind-up, then each picked enemy falls 0.5 s after the one before,
// and the screen comes back 1 s after the last, all in game seconds at time scale 0.7.
class StrikeTiming : public Special, public ::testing::WithParamInterface<int> {};

TEST_P(StrikeTiming, EachPickFallsHalfASecondAfterTheLastAndTheScreenReturnsASecondLater) {
    const int picks = GetParam();
    special->GetTargets();
    for (int i = 0; i < picks; ++i) tap(foes[i]);
    special->BeginSuperAttack();
    EXPECT_FLOAT_EQ(Time::timeScale(), HitOnpoint::kStrikeTimeScale);
    EXPECT_EQ(special->AttackLeft, 0);
    EXPECT_EQ(storedCharges(), 0);
    EXPECT_FALSE(strikeButtonShown());
    EXPECT_TRUE(shown(*special->CastEffect));
    EXPECT_EQ(quest->Player[0]->getComponent<Animator>()->currentStateName(), "Cast");

    const double start = Time::timeAsDouble();
    for (int i = 0; i < picks; ++i) {
        gameTimeUntil([&] { return fallen(foes[i]); });
        EXPECT_NEAR(Time::timeAsDouble() - start, 1.5 + 0.5 * (i + 1), 0.1) << "pick " << i;
        EXPECT_TRUE(foes[i].status->dead);
        EXPECT_EQ(foes[i].status->health, 0);
    }
    gameTimeUntil([&] { return Time::timeScale() == 1.0f; });
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.5 + 0.5 * picks + 1.0, 0.1);
    EXPECT_TRUE(shown(*quest->GameBtns));
    EXPECT_TRUE(shown(*quest->mapPnl));
    EXPECT_TRUE(quest->Player[0]->compareTag("Player"));
    EXPECT_FALSE(shown(*special->CastEffect));
    EXPECT_EQ(special->AttackLeftText->text, "0");
    EXPECT_EQ(special->noOfEnemies, 0);
    EXPECT_EQ(quest->enemyDead, picks);
    for (std::size_t i = picks; i < foes.size(); ++i) EXPECT_FALSE(fallen(foes[i]));
}

INSTANTIATE_TEST_SUITE_P(Picks, StrikeTiming, ::testing::Values(1, 2, 3, 4));

TEST_F(Special, CancellingRestoresTheGameKeepsTheChargeAndForgetsThePicks) {
    special->GetTargets();
    tap(foes[0]);
    tap(foes[1]);
    special->CancelAttack();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(special->GetTarget);
    EXPECT_EQ(special->AttackLeft, 1);
    EXPECT_EQ(storedCharges(), 1);
    EXPECT_FALSE(strikeButtonShown());
    EXPECT_TRUE(shown(*quest->GameBtns));
    EXPECT_TRUE(quest->Player[0]->compareTag("Player"));
    for (const Foe& f : foes) {
        EXPECT_FALSE(shown(f.marker()));
        EXPECT_FALSE(shown(f.sparkle()));
    }

    // The next picking strikes only what it picked itself.
    special->GetTargets();
    tap(foes[3]);
    special->BeginSuperAttack();
    gameTimeUntil([&] { return Time::timeScale() == 1.0f; });
    EXPECT_TRUE(fallen(foes[3]));
    EXPECT_FALSE(fallen(foes[0]));
    EXPECT_FALSE(fallen(foes[1]));
    EXPECT_EQ(quest->enemyDead, 1);
}

TEST_F(Special, ANewPickingForgetsTheEnemiesOfTheOneBefore) {
    special->UpdateAttacks(1);
    special->GetTargets();
    tap(foes[0]);
    // The picking is left open, then started again from the game screen.
    special->GetTargets();
    EXPECT_EQ(special->noOfEnemies, 0);
    EXPECT_FALSE(shown(foes[0].sparkle()));
    EXPECT_TRUE(shown(foes[0].marker()));
    tap(foes[1]);
    special->BeginSuperAttack();
    gameTimeUntil([&] { return Time::timeScale() == 1.0f; });
    EXPECT_FALSE(fallen(foes[0]));
    EXPECT_TRUE(fallen(foes[1]));
}

TEST_F(Special, ADeadOrDyingEnemyIsNeverStruckAndItsKillIsPaidOnce) {
    // One already falling gets no marker and cannot be picked.
    foes[5].status->OnDamage(500, 0);
    ASSERT_TRUE(fallen(foes[5]));
    special->GetTargets();
    EXPECT_FALSE(shown(foes[5].marker()));
    tap(foes[5]);
    EXPECT_EQ(special->noOfEnemies, 0);

    foes[0].status->sendMsgWhenDead = "Fallen";
    auto& deaths = foes[0].object().addComponent<DeathCounter>();
    tap(foes[0]);
    tap(foes[1]);
    special->BeginSuperAttack();
    // The first pick falls to another blow while the strike winds up.
    gameTimeUntil([] { return false; }, 1.0);
    foes[0].status->OnDamage(500, 0);
    const int killsBefore = quest->enemyDead;
    const int scoreBefore = quest->currentScore;
    gameTimeUntil([&] { return Time::timeScale() == 1.0f; });
    EXPECT_TRUE(fallen(foes[1]));
    EXPECT_EQ(quest->enemyDead, killsBefore + 1);
    EXPECT_GE(quest->currentScore - scoreBefore, 75);
    EXPECT_LT(quest->currentScore - scoreBefore, 150);
    EXPECT_EQ(quest->enemyDead, 3);
    EXPECT_EQ(deaths.deaths, 1);
}

TEST_F(Special, WithoutAChargeTheVideoOfferShowsAndItsRewardGrantsOne) {
    special->UpdateAttacks(-1);
    EXPECT_EQ(storedCharges(), 0);
    special->GetTargets();
    EXPECT_FALSE(special->GetTarget);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown(*special->WatchVideoMsg));
    EXPECT_FALSE(shown(*quest->GameBtns));
    EXPECT_FALSE(quest->Player[0]->compareTag("Player"));
    for (const Foe& f : foes) EXPECT_FALSE(shown(f.marker()));

    // The offer's control is wired to the component's object as a message.
    quest->Player[0]->send(Name("watchVideo"));
    EXPECT_EQ(special->AttackLeft, 1);
    EXPECT_EQ(storedCharges(), 1);
    EXPECT_EQ(special->AttackLeftText->text, "1");
    EXPECT_FALSE(shown(*special->WatchVideoMsg));
    EXPECT_TRUE(shown(*quest->GameBtns));
    EXPECT_TRUE(quest->Player[0]->compareTag("Player"));
}

TEST_F(Special, AnEnemyPickedDuringTheStrikeFallsTooButASecondPressSpendsNoChargeItHasNot) {
    special->GetTargets();
    tap(foes[0]);
    special->BeginSuperAttack();
    // Picking stays on while the strike runs.
    tap(foes[1]);
    EXPECT_TRUE(strikeButtonShown());
    special->BeginSuperAttack();
    EXPECT_EQ(special->AttackLeft, 0);
    EXPECT_EQ(storedCharges(), 0);
    gameTimeUntil([&] { return Time::timeScale() == 1.0f; });
    EXPECT_TRUE(fallen(foes[0]));
    EXPECT_TRUE(fallen(foes[1]));
    EXPECT_EQ(quest->enemyDead, 2);
}

class StoredCharges : public Special {
protected:
    void configure() override { Prefs::setInt(keys::SpecialAttacks.name, 3); }
};

TEST_F(StoredCharges, TheCountComesFromTheSaveAndEachStrikeStoresOneLess) {
    EXPECT_EQ(special->AttackLeft, 3);
    EXPECT_EQ(special->AttackLeftText->text, "3");
    special->GetTargets();
    tap(foes[0]);
    special->BeginSuperAttack();
    EXPECT_EQ(storedCharges(), 2);
}

}  // namespace
}  // namespace apex::test
