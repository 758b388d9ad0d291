#pragma once
// Holds the player's pieces for the layout: the components of the player are looked up
// once when it starts; the buttons and panels are set in the layout. It does nothing else.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::combat {
class AttackTriggerC;
class PlayerMecanimAnimationC;
}  // namespace apex::combat

namespace apex::player {

class GamePlay;

class GameController : public Component {
public:
    // Filled when it starts.
    Handle<GameObject> Player;  // the object tagged "Player"
    Handle<GameObject> Master;  // the object tagged "Master"
    Handle<GamePlay> gamePlay;
    Handle<GameObject> enemyHealth;  // the player's enemy-health display (layout)
    Handle<combat::PlayerMecanimAnimationC> playerAnim;
    Handle<combat::AttackTriggerC> Attack;

    // Set in the layout; nothing in the game reads them.
    Handle<GameObject> AiFriend;
    Handle<GameObject> AllyHealthBar;
    Handle<GameObject> Ally;
    Handle<GameObject> RunBtn;
    Handle<GameObject> WalkBtn;
    Handle<GameObject> EnemyHealthBar;
    Handle<GameObject> EatBtn;
    Handle<GameObject> DrinkBtn;
    Handle<GameObject> PickBtn;
    Handle<GameObject> DropBtn;
    Handle<GameObject> EatBarPnl;
    Handle<GameObject> MateHealth;
    Handle<GameObject> EatBar;
    Handle<GameObject> SpecialAtk;
    Handle<GameObject> SpecialAtk2;

    void describe(FieldList& fields) override;
    void start() override;

    void AssignOjects() {}
};

}  // namespace apex::player
