#pragma once
// What the game screen adds round the player's special attack: the picking screen (the line
// that tells the player to tap the marked enemies, and the cancel control), shown while the
// special attack is picking and gone as soon as the blow is cast; and the answers of the
// offer of one more charge, which pays the charge only for a rewarded advert watched to the
// end, or gives the game screen back when the player declines.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::combat {

class HitOnpoint;

class SpecialAttackScreen final : public Component {
public:
    Handle<HitOnpoint> special;  // the player's special attack
    Handle<GameObject> picking;  // shown while picking
    Handle<GameObject> offer;    // the offer of a charge for an advert

    static constexpr int kRewardedAdSlot = 3;

    void describe(FieldList& fields) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The offer's two answers.
    void WatchAdForCharge();
    void DeclineCharge();

private:
    void rewarded();

    bool requested_ = false;  // an advert asked for by the offer is open
};

}  // namespace apex::combat
