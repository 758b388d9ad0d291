#pragma once
// The player's special attack. Each charge lets the player slow the game down, tap up to
// four enemies on the screen and strike them all dead at once. The charges are kept in
// the save ("S_Atk"); with none left the player is offered one for watching a video.
// It sits on the player's animal beside the attack controller and the animation driver,
// and takes the quest screen over (game buttons, minimap, the player's tag) while it runs.
//
// Enemies that can be picked carry the patrol component with two objects of their own:
// `Target`, the marker shown above them while picking, and `SelectedParticles`, the effect
// shown once they are picked.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace apex {
class Animator;
class Button;
class Text;
}  // namespace apex
namespace apex::missions {
class QuestManager;
}

namespace apex::combat {

class HitOnpoint final : public Component {
public:
    Handle<Animator> anim;  // taken at start; nothing else uses it
    bool Attack = false;
    glm::vec3 Pos{0.0f};    // screen point of the last tap
    RaycastHit hit;         // what the last tap's ray struck (valid for that frame only)
    bool GetTarget = false;  // picking: taps pick enemies
    Handle<GameObject> CastEffect;
    int AttackLeft = 1;  // charges left, from the save at start
    Handle<GameObject> WatchVideoMsg;
    Handle<Text> AttackLeftText;
    Handle<GameObject> SpecialAttackPrefab;
    Handle<missions::QuestManager> QM;
    std::vector<Handle<GameObject>> EnemiesPicked = std::vector<Handle<GameObject>>(kMaxPicks);
    int noOfEnemies = 0;
    Handle<Button> attackBtn;

    static constexpr int kMaxPicks = 4;
    // The game runs slowly while the player picks, and a little slowly while the blow lands.
    static constexpr float kPickingTimeScale = 0.15f;
    static constexpr float kStrikeTimeScale = 0.7f;
    static constexpr float kWindUp = 1.5f;         // from the strike button to the first kill
    static constexpr float kBetweenKills = 0.5f;   // before each picked enemy falls
    static constexpr float kAfterStrike = 1.0f;    // from the last kill to the screen's return

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    void GetTargets();
    void BeginSuperAttack();
    void CancelAttack();
    void EndAttack();
    void watchVideo();
    void watchVideoReward();
    void UpdateAttacks(int x);
    Routine AttackInProgress();

    // Whether the special attack may still strike this object: a character that is dead,
    // or whose death has begun, is left alone.
    static bool canBeStruck(const GameObject& enemy);

private:
    void pickAt(const glm::vec2& screenPoint);
    void showGameScreen(bool show) const;
    void tagPlayer(bool val) const;
    void showCharges() const;
    void forgetPicks();
    bool tappedThisFrame(glm::vec2& at) const;

    Handle<GameObject> strikeEffect_;
};

}  // namespace apex::combat
