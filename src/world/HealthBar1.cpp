/*
 * Eases a bar image toward a character's share of health. Start finds the status on this object or
 * above it and stores its maximum; each frame then reads the current health and moves the fill
 * part of the way.
 */
#include "world/HealthBar1.h"

#include <glm/glm.hpp>

#include "combat/StatusC.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace apex::world {

void HealthBar1::describe(FieldList& fields) {
    fields.add("NameText", NameText);
    fields.add("_healthSlider", _healthSlider);
    fields.add("_currentHealth", _currentHealth);
    fields.add("_maxHealth", _maxHealth);
}

void HealthBar1::start() {
    // The bar sits on the character, or on its canvas under the character.
    combat::StatusC* status = gameObject().getComponentInParent<combat::StatusC>();
    status_ = status;
    if (status) _maxHealth = static_cast<float>(status->maxHealth);
    if (Text* name = NameText.get()) name->text = gameObject().name();
}

float HealthBar1::targetFill(const int health, const float maxHealth) {
    if (maxHealth <= 0.0f) return 0.0f;
    return static_cast<float>(health) / maxHealth;
}

void HealthBar1::update() {
    const combat::StatusC* status = status_.get();
    if (!status || status->health >= status->maxHealth) return;
    _currentHealth = status->health;
    Image* bar = _healthSlider.get();
    if (!bar) return;
    const float toward = targetFill(_currentHealth, _maxHealth);
    // Each frame closes a fixed share of the remaining gap, so the bar slows as it nears its goal:
    // at a physics step of 0.02 s the share is 0.05, and a full bar heading for 0.25 goes to
    // 0.9625 first.
    bar->setFillAmount(glm::mix(bar->fillAmount(), toward, Time::fixedDeltaTime() * kEase));
}

}  // namespace apex::world
