/*
 * Drives a FloatingText on the same object through a short life. spawn() makes the object and sets
 * its text and colour, start() records the colour's alpha as the full strength, and update()
 * raises, fades and finally destroys it. The colour must be set before start(), since update()
 * later overwrites the alpha from that record.
 */
#include "platform/kit/PopupText.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/render/FloatingText.h"

namespace apex {

void PopupText::describe(FieldList& fields) {
    fields.add("lifetime", lifetime);
    fields.add("riseSpeed", riseSpeed);
    fields.addEnum("size", size, {"Small", "Medium", "Large"});
}

float PopupText::worldHeightOf(const PopupSize s) {
    switch (s) {
        case PopupSize::Small: return 0.35f;
        case PopupSize::Large: return 0.8f;
        case PopupSize::Medium: break;
    }
    // Medium, and a value outside the enum, ends up here.
    return 0.55f;
}

float PopupText::opacityAt(const float age, const float life) {
    if (life <= 0.0f || age >= life) return 0.0f;
    const float half = life * 0.5f;
    // With a life of 1.2 s, an age of 0.9 is 0.3 into the 0.6 s fade and gives 0.5.
    return age <= half ? 1.0f : 1.0f - (age - half) / half;
}

// Adds the FloatingText when the object has none, so callers need no null check.
FloatingText* PopupText::label() {
    FloatingText* t = gameObject().getComponent<FloatingText>();
    return t ? t : &gameObject().addComponent<FloatingText>();
}

void PopupText::awake() { label()->worldHeight = worldHeightOf(size); }

void PopupText::setText(const std::string& text, const glm::vec4& colour) {
    FloatingText* t = label();
    t->text = text;
    t->color = colour;
}

const std::string& PopupText::text() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const FloatingText* t = gameObject().getComponent<FloatingText>();
    return t ? t->text : none;
}

void PopupText::start() {
    FloatingText* t = label();
    baseAlpha_ = t->color.a;
    char line[160];
    // The text is cut at 100 bytes to leave room in the buffer for the frame and time.
    std::snprintf(line, sizeof line, "Pop-up \"%.100s\" at frame %lld, %.2f s", t->text.c_str(), Time::frameCount(),
                  Time::timeAsDouble());
    logDebug(line);
}

void PopupText::update() {
    const float dt = Time::deltaTime();
    age_ += dt;
    transform().translate(glm::vec3(0.0f, riseSpeed * dt, 0.0f));
    // Multiplies the recorded alpha, because scaling the current one would compound the fade frame
    // by frame.
    if (FloatingText* t = gameObject().getComponent<FloatingText>()) t->color.a = baseAlpha_ * opacityAt(age_, lifetime);
    if (age_ >= lifetime && !gameObject().destroyQueued()) destroy(gameObject());
}

PopupText* PopupText::spawn(const GameObject* popupTemplate, const glm::vec3& at, const std::string& text,
                            const glm::vec4& colour) {
    GameObject* copy = nullptr;
    if (popupTemplate) {
        copy = instantiate(*popupTemplate, at, glm::quat(1, 0, 0, 0));
    } else {
        copy = &GameObject::create("Popup");
        copy->transform().setPosition(at);
    }
    if (!copy) return nullptr;
    // A template that was hidden in the scene comes out hidden: a pop-up is always shown.
    copy->setActive(true);
    PopupText* popup = copy->getComponent<PopupText>();
    // A template without a PopupText still works: its copy gets one with the default life and
    // speed.
    if (!popup) popup = &copy->addComponent<PopupText>();
    popup->setText(text, colour);
    return popup;
}

}  // namespace apex
