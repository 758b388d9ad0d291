#pragma once
// What the attack controller reads from and spends on the status of the character it
// sits on: its attack values, its mana, the locks of stun, web, ice and silence, and the
// hidden abilities of its equipment.

#include "platform/core/GameObject.h"

namespace apex::combat {

class AttackerStatus {
public:
    virtual ~AttackerStatus() = default;
    virtual int attackTotal() const = 0;       // physical attack with every bonus
    virtual int magicAttackTotal() const = 0;  // magic attack with every bonus
    virtual bool actionLocked() const = 0;     // stunned, webbed or iced
    virtual bool silenced() const = 0;
    virtual float manaLeft() const = 0;
    virtual void spendMana(int amount) = 0;
    virtual int healthLeft() const = 0;
    virtual int manaReduction() const = 0;     // percent off every skill's cost
    virtual int drainPercent() const = 0;      // of combo damage, back as health
    // The controller tells the status which object animates and how.
    virtual void takeModel(const Handle<GameObject>& model, bool useMecanim) = 0;
};

// The first component on the object that is an attacker's status, or null.
AttackerStatus* findAttackerStatus(const GameObject& object);

}  // namespace apex::combat
