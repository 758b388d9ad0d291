/*
 * Each frame this asks the animator whether the panel should be open, moves a linear progress
 * value towards 1 or 0, and lays the panel out from the eased value. start() must run first: it
 * records the laid-out position, size and alphas. apply() computes from those records and not from
 * the current values, so repeated tweens do not drift.
 */
#include "platform/kit/PanelTween.h"

#include <algorithm>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace apex {

void PanelTween::describe(FieldList& fields) {
    fields.add("animator", animator);
    fields.add("openBool", openBool);
    fields.add("openState", openState);
    fields.add("closedState", closedState);
    fields.add("closedOffset", closedOffset);
    fields.add("closedScale", closedScale);
    fields.add("closedAlpha", closedAlpha);
    fields.add("duration", duration);
    fields.add("startOpen", startOpen);
}

float PanelTween::eased(const float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    // The smoothstep curve, flat at both ends so the panel starts and stops gently: 0.25 gives
    // 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
    return x * x * (3.0f - 2.0f * x);
}

bool PanelTween::wantsOpen(const bool wasOpen) const {
    const Animator* a = animator.get();
    if (!a) return wasOpen;
    // One named state is enough to choose this branch, and the bool is then ignored. While the
    // animator is in a state with neither name, the last answer holds.
    if (!openState.empty() || !closedState.empty()) {
        const std::string& now = a->currentStateName();
        if (!openState.empty() && now == openState) return true;
        if (!closedState.empty() && now == closedState) return false;
        return wasOpen;
    }
    return a->hasParameter(openBool) ? a->getBool(openBool) : wasOpen;
}

void PanelTween::start() {
    if (!animator) animator = gameObject().getComponent<Animator>();
    // An animator a scene file gave no controller gets one holding just the open bool, so
    // game code and buttons can slide the panel by setting it.
    if (Animator* a = animator.get(); a && !a->controller() && openState.empty() && closedState.empty()) {
        auto c = std::make_shared<AnimatorController>();
        // The bool starts out equal to `startOpen`, or the first update would begin moving the
        // panel away from its starting place.
        c->addParameter(openBool, AnimatorParameterType::Bool, startOpen ? 1.0f : 0.0f);
        c->addState("Shown", 1.0f);
        a->setController(c);
    }
    // Named states without a controller: one holding just those two, starting in the one
    // `startOpen` says, so game code slides the panel by playing them.
    if (Animator* a = animator.get(); a && !a->controller() && !openState.empty() && !closedState.empty()) {
        auto c = std::make_shared<AnimatorController>();
        c->addState(startOpen ? openState : closedState, 1.0f);
        c->addState(startOpen ? closedState : openState, 1.0f);
        a->setController(c);
    }
    if (const RectTransform* r = gameObject().getComponent<RectTransform>()) {
        openPosition_ = r->anchoredPosition;
        openSize_ = r->sizeDelta;
    }
    // Each graphic keeps its own alpha, so a translucent one fades in proportion: 0.5 with a
    // closedAlpha of 0.2 ends at 0.1. Graphics added under the panel later are not in this list
    // and do not fade.
    for (Image* i : gameObject().getComponentsInChildren<Image>(true)) tinted_.push_back({i, {}, i->color.a});
    for (Text* t : gameObject().getComponentsInChildren<Text>(true)) tinted_.push_back({{}, t, t->color.a});
    open_ = startOpen;
    progress_ = open_ ? 1.0f : 0.0f;
    apply();
}

void PanelTween::update() {
    open_ = wantsOpen(open_);
    // A 0.07 s frame with a duration of 0.35 gives a step of 0.2, so five such frames open the
    // panel. A duration of zero or less goes the whole way in one frame.
    const float step = duration > 0.0f ? Time::unscaledDeltaTime() / duration : 1.0f;
    const float before = progress_;
    // Turning round midway carries on from the current progress, so the panel does not jump.
    progress_ = std::clamp(progress_ + (open_ ? step : -step), 0.0f, 1.0f);
    if (progress_ != before) apply();
}

void PanelTween::apply() {
    const float e = openness();
    if (RectTransform* r = gameObject().getComponent<RectTransform>()) {
        // With a closedOffset of 200 across, an eased value of 0.25 leaves the panel 150 from its
        // open place.
        r->anchoredPosition = openPosition_ + closedOffset * (1.0f - e);
        r->sizeDelta = openSize_ * (closedScale + (1.0f - closedScale) * e);
    }
    const float alpha = closedAlpha + (1.0f - closedAlpha) * e;
    for (const Tinted& t : tinted_) {
        if (Image* i = t.image.get()) i->color.a = t.alpha * alpha;
        if (Text* x = t.text.get()) x->color.a = t.alpha * alpha;
    }
}

}  // namespace apex
