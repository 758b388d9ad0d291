#pragma once
// The predator's own actions beyond fighting: eating a carcass, the rage body with its
// stock of rages, calling the clan, swimming, and the quest objects that react when the
// predator walks into them (checkpoints, chests and logs that open, trees that topple,
// animals to rescue). It drives the quest controller's cameras, panels and counters and
// buys extra rages with rewarded adverts.
//
// Buttons in layout data reach it through these messages on its object:
//   "EnableRageMode"  number: the index in PlayerBody of the rage body (the rage button)
//   "CallYourClan"    the clan button
//   "GetMoreRages"    number: 1 Yes (ask for an advert), 0 No (close the panel)
// The Eat button goes through the quest controller's EatAnAnimal, which starts the meal.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Message.h"
#include "platform/core/Routine.h"

namespace apex {
class Animator;
class Button;
class Image;
class Text;
}  // namespace apex
namespace apex::combat {
class StatusC;
}
namespace apex::missions {
class QuestManager;
}

namespace apex::player {

inline const Message<float> EnableRageModeMessage{"EnableRageMode"};
inline const Message<float> GetMoreRagesMessage{"GetMoreRages"};

class GamePlay : public Component {
public:
    static Handle<GamePlay> ins;  // the last one started

    Handle<missions::QuestManager> questManager;  // QuestManager::ins at start
    Handle<GameObject> mainModel;                 // animator, motor and status
    std::vector<Handle<GameObject>> PlayerBody;   // one shows at a time; 1 is the rage body
    Handle<GameObject> EatBtn;                    // its first child fills during a meal
    Handle<GameObject> Eatable;                   // the carcass the Eat button refers to
    Handle<GameObject> C_Effect;                  // the transformation effect
    Handle<GameObject> watchVideoPnl;             // one more rage for an advert
    Handle<GameObject> PopUpsPrefab;              // the floating-text template
    Handle<GameObject> FoodInMouth;               // shown in quest 8
    Handle<Animator> Anim;                        // mainModel's when not set
    std::string ChangeAnim;                       // the transformation state's name
    Handle<Button> RageMode;
    Handle<Button> clan;
    Handle<Image> rageImg;                        // the rage meter, 0 to 1
    Handle<Text> rageLeft;
    int rageCount = 1;

    // Rage: the meter refills in about 15.8 s and drains in 24.8 s.
    static constexpr float kRechargePerSecond = 0.06f;
    static constexpr float kReadyAt = 0.95f;
    static constexpr float kDrainStep = 0.004f;
    static constexpr float kDrainSeconds = 0.1f;
    static constexpr double kDrainedAt = 0.01;
    // A meal: 20 bites of 0.2 s, then a second of chewing.
    static constexpr float kBite = 0.05f;
    static constexpr float kBiteSeconds = 0.2f;
    static constexpr int kMealHealth = 15;
    static constexpr int kMealMana = 5;
    static constexpr int kRewardedAdSlot = 3;

    void describe(FieldList& fields) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void StartEating(bool end);
    void EnableRageMode(int y);
    void CallYourClan();
    void GetMoreRages(bool Yes);
    void watchVideo();

    Routine ObjectOnOff(Handle<GameObject> Obj, float sec);
    Routine Eating(Handle<GameObject> obj);
    Routine changeEffect(int x, int y);

private:
    bool playerDead() const;
    combat::StatusC* playerStatus() const;
    bool swimming() const;
    void setSwimming(bool on);
    void showGameScreen(bool on);
    void tagPlayer(bool on);
    void showRagesLeft();
    void reachCheckPoint(Collider& checkPoint);

    bool swimming_ = false;  // kept here too when the predator has no animator
};

}  // namespace apex::player
