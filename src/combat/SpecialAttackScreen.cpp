#include "combat/SpecialAttackScreen.h"

#include "ads/AdsSequence.h"
#include "combat/HitOnpoint.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace apex::combat {

void SpecialAttackScreen::describe(FieldList& fields) {
    fields.add("special", special);
    fields.add("picking", picking);
    fields.add("offer", offer);
}

void SpecialAttackScreen::awake() {
    onMessage("WatchAdForCharge", [this] { WatchAdForCharge(); });
    onMessage("DeclineCharge", [this] { DeclineCharge(); });
}

void SpecialAttackScreen::onEnable() {
    ads::AdsSequence::onRewardedVideoAdCompletedEvent.subscribe(*this, [this] { rewarded(); });
}

void SpecialAttackScreen::onDisable() { ads::AdsSequence::onRewardedVideoAdCompletedEvent.unsubscribe(*this); }

void SpecialAttackScreen::update() {
    GameObject* shown = picking.get();
    if (!shown) return;
    const HitOnpoint* attack = special.get();
    // The cast effect burns from the strike button to the end of the strike.
    const GameObject* cast = attack ? attack->CastEffect.get() : nullptr;
    const bool on = attack && attack->GetTarget && !(cast && cast->activeSelf());
    if (shown->activeSelf() != on) shown->setActive(on);
}

// The charge is paid when the advert has been watched to the end, never for the press.
void SpecialAttackScreen::WatchAdForCharge() {
    ads::AdsSequence* ads = ads::AdsSequence::instance;
    if (!ads || ads->NoInternet) {
        logDebug("No advert can be shown now: the special attack's charge offer stays open.");
        return;
    }
    requested_ = true;
    ads->ShowRewardedAds(kRewardedAdSlot);
}

// Adverts asked for by other screens (a rage, more time) pay those screens, not a charge.
void SpecialAttackScreen::rewarded() {
    if (!requested_) return;
    requested_ = false;
    if (HitOnpoint* attack = special.get()) attack->watchVideo();
}

void SpecialAttackScreen::DeclineCharge() {
    requested_ = false;
    if (GameObject* shown = offer.get(); shown && shown->activeSelf()) shown->setActive(false);
    if (HitOnpoint* attack = special.get()) attack->CancelAttack();
}

}  // namespace apex::combat
