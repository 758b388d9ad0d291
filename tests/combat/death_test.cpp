// Deaths of enemies, the player and other characters: the kill rule, score, experience,
// what is switched off, and a payout once per life.

#include "CombatWorld.h"
#include "combat/KillRule.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "world/AIsetC.h"
#include "world/PatrollingAiC.h"

namespace apex::test {
namespace {

using combat::StatusC;

class Death : public CombatWorld {};

// Needs no world, since the rule depends on the quest number and the name alone. The animal may be
// any part of the name, as in "Fox_Pooled" for quest 4, but case matters: "boar" fails quest 10.
// Quest 23 accepts either of two animals, and quest 0 accepts any name.
TEST(KillRule, EachRuledQuestCountsItsAnimalOnly) {
    struct Case {
        int quest;
        const char* name;
        bool counts;
    };
    const Case cases[] = {
        {4, "Fox_Pooled", true},   {4, "Wolf", false},       {14, "RedFox", true},     {15, "Hare", false},
        {7, "Hare 2", true},       {10, "Boar", true},       {10, "boar", false},      {11, "Cheetah", true},
        {22, "Moose", true},       {19, "Crocodile", true},  {26, "Bear", true},       {16, "Wolf", true},
        {25, "Wolf", true},        {25, "Fox", false},       {23, "Boar", true},       {23, "Tiger", true},
        {23, "BoarTiger", true},   {23, "Wolf", false},      {0, "Anything", true},    {27, "Rabbit", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combat::countsAsKill(c.quest, c.name), c.counts) << "quest " << c.quest << " " << c.name;
}

// The name decides whether enemyDead rises, while the score is paid either way: a wolf killed in
// quest 23 adds no kill but still earns its points.
TEST_F(Death, AQuestKillCountsByNameButEveryEnemyPaysScore) {
    struct Case {
        int quest;
        const char* name;
        int kills;
    };
    const Case cases[] = {{23, "BoarTiger_Pooled", 1}, {23, "Tiger", 1}, {23, "Wolf", 0}, {10, "Wolf", 0}, {3, "Wolf", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& quest = questController(c.quest);
        StatusC& wolf = playerAnimal(&quest);
        StatusC& enemy = character(c.name, "Enemy", 40);
        frames();
        Random::seed(9);
        // Predicts the payout, a whole number from 75 to 149, by drawing from the same seed. The
        // payout must be the first draw of the blow, so another random draw placed ahead of it in
        // the hit or death code would break this check.
        const int score = Random::range(75, 150);
        Random::seed(9);
        EXPECT_EQ(enemy.OnDamage(45, 0), "45");
        EXPECT_EQ(quest.enemyDead, c.kills);
        EXPECT_EQ(quest.currentScore, score);
        EXPECT_FALSE(enemy.enabled());
        EXPECT_EQ(wolf.exp, 0);  // experience reaches the player only in free roam
        // Clears the world so that the next case's characters cannot find this case's quest
        // controller or player.
        for (GameObject* o : {&quest.gameObject(), &wolf.gameObject(), &enemy.gameObject()}) destroy(*o);
        frames();
    }
}

TEST_F(Death, AnEnemyIsCountedAndPaidOncePerLife) {
    // Free roam is on so that experience reaches the player, 30 for each of these enemies.
    auto& quest = questController(3, true);
    StatusC& wolf = playerAnimal(&quest);
    StatusC& killed = character("Boar", "Enemy", 30);
    StatusC& struck = character("Tiger", "Enemy", 30);
    frames();

    killed.OnDamage(100, 0);
    const int scoreAfterKill = quest.currentScore;
    EXPECT_EQ(wolf.exp, 30);
    // Later hits meet a dead target; the special attack strikes the same animals again.
    killed.OnDamage(100, 0);
    // This animal was already paid for when the blow killed it. The other one dies first through
    // Death itself, so its first call pays and its second does not: 30 + 30 = 60.
    killed.Death();
    struck.Death();
    struck.Death();
    EXPECT_EQ(wolf.exp, 60);
    EXPECT_GT(quest.currentScore, scoreAfterKill);
    const int scoreAfterStrikes = quest.currentScore;
    struck.Death();
    killed.Death();
    EXPECT_EQ(quest.currentScore, scoreAfterStrikes);
    EXPECT_EQ(wolf.exp, 60);

    // Switched on again, it is a new animal whose death pays again.
    struck.setEnabled(true);
    // The third payment, taking the experience from 60 to 90, shows that switching the status on
    // is what starts a new life.
    struck.Death();
    EXPECT_EQ(wolf.exp, 90);
}

// Kills the boar with a spell, then calls Death and strikes it again; the three routes together
// may add one kill.
TEST_F(Death, QuestRunKillsAreCountedOnceToo) {
    auto& quest = questController(0);
    StatusC& boar = character("Boar", "Enemy", 10);
    frames();
    boar.OnMagicDamage(50, 0);
    boar.Death();
    boar.OnDamage(50, 0);
    EXPECT_EQ(quest.enemyDead, 1);

    // A copy of the dead boar is another animal, with a death of its own to pay.
    GameObject* copy = instantiate(boar.gameObject(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    // If the copy took over the mark of a death already counted, this call would do nothing and
    // the count would stay at 1.
    copy->getComponent<StatusC>()->Death();
    EXPECT_EQ(quest.enemyDead, 2);
}

TEST_F(Death, AnEnemysDeathSwitchesOffItsAiBarMovementAndPatrol) {
    auto& quest = questController(0);
    StatusC& boar = character("Boar", "Enemy", 10);
    // Selects the death that keeps the body for a while, instead of the immediate swap for a
    // corpse.
    boar.useMecanim = true;
    GameObject& enemy = boar.gameObject();
    auto& ai = enemy.addComponent<world::AIsetC>();
    ai.useMecanim = true;  // the AI hands its animation kind to the status at start
    GameObject& bar = GameObject::create("HealthCanvas");
    bar.setParent(&enemy);
    bar.addComponent<Canvas>();  // found by the AI as its health bar
    auto& barSound = bar.addComponent<AudioSource>();
    auto& controller = enemy.addComponent<CharacterController>();
    auto& box = enemy.addComponent<BoxCollider>();
    auto& patrol = enemy.addComponent<world::PatrollingAiC>();
    // The AI looks for its health bar when it starts, so the canvas has to be a child of the enemy
    // before this frame.
    frames();
    ASSERT_TRUE(ai.HealthCanvas);

    boar.OnDamage(10, 0);
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(ai.HealthCanvas->enabled());
    EXPECT_FALSE(barSound.enabled());
    EXPECT_FALSE(controller.enabled());
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(patrol.enabled());
    EXPECT_EQ(quest.enemyDead, 1);
    // Its body stays for five seconds of its death, then goes.
    const Handle<GameObject> body(&enemy);
    // Stops at 4.9 s and then at 5.1 s, one check either side of the five seconds.
    engine->runSeconds(4.9);
    EXPECT_TRUE(body);
    engine->runSeconds(0.2);
    EXPECT_FALSE(body);
}

// useMecanim stays off here, which selects the immediate corpse. The template is parked at y =
// -50, so a copy found at (3, 0, 4) must have taken the dead animal's position.
TEST_F(Death, ALegacyAnimatedCharacterTurnsIntoItsCorpseAtOnce) {
    StatusC& hare = character("Hare", "Untagged", 5);
    GameObject& corpse = GameObject::create("HareCorpse");
    corpse.transform().setPosition({0, -50, 0});
    hare.deathBody = corpse;
    hare.gameObject().transform().setPosition({3, 0, 4});
    const Handle<GameObject> body(&hare.gameObject());
    frames();
    EXPECT_EQ(hare.OnDamage(5, 0), "5");
    frames();
    EXPECT_FALSE(body);
    int corpses = 0;
    // Matches by part of the name because a copy's name may differ from the template's, and skips
    // the template itself.
    for (GameObject* o : engine->roots())
        if (o->name().find("HareCorpse") != std::string::npos && o != &corpse) {
            ++corpses;
            EXPECT_EQ(o->transform().position(), glm::vec3(3, 0, 4));
        }
    EXPECT_EQ(corpses, 1);
}

// The "Ally" tag keeps the death out of both the kill count and the score. Unlike an enemy's, the
// status stays switched on, but the body still goes after five seconds.
TEST_F(Death, APetDiesWithoutTouchingTheQuest) {
    auto& quest = questController(0);
    StatusC& pet = character("WolfPet", "Ally", 10);
    pet.useMecanim = true;
    const Handle<GameObject> body(&pet.gameObject());
    frames();
    pet.Death();
    EXPECT_EQ(quest.enemyDead, 0);
    EXPECT_EQ(quest.currentScore, 0);
    EXPECT_TRUE(pet.enabled());
    engine->runSeconds(5.1);
    EXPECT_FALSE(body);
}

TEST_F(Death, ThePlayersDeathLocksPauseFreesThePointerAndEmptiesItsHealthBar) {
    auto& quest = questController(0);
    StatusC& wolf = playerAnimal(&quest);
    wolf.useMecanim = true;
    auto& canvas = wolf.gameObject().addComponent<player::HealthBarCanvasC>();
    GameObject& hpBar = GameObject::create("hpBar");
    canvas.hpBar = hpBar.addComponent<Image>();
    GameObject& hpText = GameObject::create("hpText");
    canvas.hpText = hpText.addComponent<Text>();
    // Starts with some text so that its clearing can be seen.
    canvas.hpText->text = "12/100";
    auto controller = std::make_shared<AnimatorController>();
    // The death sets this trigger by name. No transition is defined that could use it up, so it is
    // still set when checked.
    controller->addParameter("isDead", AnimatorParameterType::Trigger);
    controller->addState("Idle", 1.0f);
    auto& animator = wolf.gameObject().addComponent<Animator>();
    animator.setController(controller);
    frames();
    // Locked first, because the check that death frees the pointer would otherwise prove nothing.
    Input::setPointerLocked(true);

    EXPECT_EQ(wolf.OnDamage(150, 0), "150");
    EXPECT_TRUE(wolf.dead);
    EXPECT_FALSE(quest.pauseBtn->interactable);
    EXPECT_FALSE(Input::pointerLocked());
    EXPECT_FLOAT_EQ(canvas.hpBar->fillAmount(), 0.0f);
    EXPECT_EQ(canvas.hpText->text, "");
    EXPECT_TRUE(animator.isTriggerSet("isDead"));
    // The player stays in its death state for a revive.
    const Handle<GameObject> body(&wolf.gameObject());
    // Longer than the five seconds after which other bodies are removed.
    engine->runSeconds(6.0);
    EXPECT_TRUE(body);
    EXPECT_EQ(quest.currentScore, 0);
}

}  // namespace
}  // namespace apex::test
