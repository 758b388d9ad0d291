#pragma once
// A player animal on flat ground with the attack controller, the state-machine driver,
// a motor, a follow camera and its status (attack 30, magic attack 12, full mana); an
// attack template and a skill template to copy. Built inside one build group, so the
// controller wakes with everything set.

#include <string>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "game/GameMessages.h"
#include "missions/QuestManager.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/core.h"
#include "platform/input/ScriptedInput.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "world/GlobalConditionC.h"

namespace apex::test {

constexpr double kFrame = 1.0 / 60.0;

// Bite1 and Bite2 last 0.8 s, Bite3 1.0 s, so the recovery after the third is 0.7 s.
inline std::shared_ptr<AnimatorController> predatorStates() {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("horizontal", AnimatorParameterType::Float);
    c->addParameter("vertical", AnimatorParameterType::Float);
    c->addParameter("hurt", AnimatorParameterType::Bool);
    c->addParameter("jump", AnimatorParameterType::Bool);
    c->addParameter("isRunning", AnimatorParameterType::Bool);
    c->addParameter("weaponType", AnimatorParameterType::Int);
    c->addState("Idle", 1.0f);
    c->addState("Bite1", 0.8f, false);
    c->addState("Bite2", 0.8f, false);
    c->addState("Bite3", 1.0f, false);
    c->addState("Roar", 0.6f, false);
    c->addState("hurt", 0.4f, false);
    c->addState("jump", 0.7f, false);
    return c;
}

struct AttackWorld {
    Engine engine;
    ScriptedInput& script = ScriptedInput::current();
    GameObject* player = nullptr;
    combat::StatusC* stats = nullptr;
    combat::AttackTriggerC* attack = nullptr;
    combat::PlayerMecanimAnimationC* driver = nullptr;
    Animator* animator = nullptr;
    Animation* legacy = nullptr;
    CharacterMotor* motor = nullptr;
    FollowCamera* camera = nullptr;
    GameObject* biteTemplate = nullptr;
    GameObject* fireBallTemplate = nullptr;
    GameObject* special = nullptr;

    // `configure` runs before anything wakes. Without `mecanim` the animal plays legacy
    // clips of the same names and lengths, and has no state-machine driver.
    explicit AttackWorld(const std::function<void(combat::AttackTriggerC&)>& configure = {},
                         const bool mecanim = true) {
        Log::clear();
        Random::seed(5);
        world::GlobalConditionC::freezeAll = world::GlobalConditionC::freezePlayer = false;
        engine.beginBuild();
        auto& ground = GameObject::create("Terrain");
        const auto data = TerrainData::fromFunction(65, 65, 1.0f, glm::vec3(-32.0f, 0.0f, -32.0f),
                                                    [](float, float) { return 0.0f; });
        ground.addComponent<TerrainCollider>().data = data;
        ground.addComponent<Terrain>().data = data;

        biteTemplate = &makeAttackTemplate("Bite", 10);
        fireBallTemplate = &makeAttackTemplate("FireBall", 0);
        special = &GameObject::create("SpecialAttack");
        special->setActive(false);

        auto& cam = GameObject::create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        camera = &cam.addComponent<FollowCamera>();

        player = &GameObject::create("Tiger");
        player->transform().setPosition({0.0f, 1.1f, 0.0f});
        player->addComponent<CharacterController>();
        motor = &player->addComponent<CharacterMotor>();
        animator = &player->addComponent<Animator>();
        animator->setController(predatorStates());
        stats = &player->addComponent<combat::StatusC>();
        stats->atk = 30;
        stats->matk = 12;
        stats->maxHealth = stats->health = 100;
        auto& point = GameObject::create("AttackPoint");
        point.setParent(player, false);
        point.transform().setPosition({0.0f, 1.6f, -1.2f});
        attack = &player->addComponent<combat::AttackTriggerC>();
        attack->useMecanim = mecanim;
        if (!mecanim) {
            legacy = &player->addComponent<Animation>();
            for (const char* clip : {"Bite1", "Bite2"}) legacy->addClip(clip, 0.8f);
            legacy->addClip("Bite3", 1.0f);
            legacy->addClip("Roar", 0.6f);
            legacy->addClip("hurt", 0.4f);
        }
        attack->attackPoint = &point;
        attack->attackPrefab = biteTemplate;
        attack->attackCombo = {"Bite1", "Bite2", "Bite3"};
        attack->Maincam = &cam;
        attack->hurt = "hurt";
        attack->SpecialAttack = special;
        for (int i = 0; i < 3; ++i) {
            combat::SkillSetting& s = attack->skill[i];
            s.skillName = "Skill" + std::to_string(i);
            s.skillPrefab = fireBallTemplate;
            s.AttackPoint = &point;
            s.skillAnimation = "Roar";
        }
        if (mecanim) driver = &player->addComponent<combat::PlayerMecanimAnimationC>();
        if (configure) configure(*attack);
        engine.endBuild();
        engine.runFrames(5);
    }
    ~AttackWorld() { world::GlobalConditionC::freezeAll = world::GlobalConditionC::freezePlayer = false; }

    // A hidden template of an attack volume that drains `drain` percent.
    static GameObject& makeAttackTemplate(const std::string& name, const int drain) {
        auto& o = GameObject::create(name);
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.radius = 0.5f;
        sphere.isTrigger = true;
        auto& a = o.addComponent<AttackStatus>();
        a.drain = drain;
        o.setActive(false);
        return o;
    }

    // The live copies of a template the player's attacks spawned.
    std::vector<AttackStatus*> spawned(const GameObject& templ) const {
        std::vector<AttackStatus*> out;
        for (AttackStatus* a : engine.findAll<AttackStatus>())
            if (&a->gameObject() != &templ && a->gameObject().name().find(templ.name()) != std::string::npos &&
                a->shooter.get() == player)
                out.push_back(a);
        return out;
    }

    // Runs frames until `done` holds or `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, const double seconds) {
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }

    // A skill button of the quest screen, held by the scene's quest controller.
    Button& skillButton(const std::string& name) {
        auto& o = GameObject::create(name);
        o.addComponent<Image>();
        Button& button = o.addComponent<Button>();
        if (!missions::QuestManager::ins) GameObject::create("QuestManager").addComponent<missions::QuestManager>();
        (name == "IceAttackBtn" ? missions::QuestManager::ins->IceAttackBtn : missions::QuestManager::ins->FireBallAttackBtn) = button;
        return button;
    }
};

inline int logLinesWith(const std::string& text) {
    int n = 0;
    for (const std::string& l : Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace apex::test
