#pragma once
// The health bar over an ally or an enemy: a filled image on the animal's world canvas that
// eases toward the character's health. Back at full health it stops following and keeps
// the fill it last had, and moves again with the next hit.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Image;
class Text;
}  // namespace apex
namespace apex::combat {
class StatusC;
}

namespace apex::world {

class HealthBar1 final : public Component {
public:
    Handle<Text> NameText;        // shows the character's object name; optional
    Handle<Image> _healthSlider;  // its fill is the bar
    int _currentHealth = 0;
    float _maxHealth = 0.0f;      // read once at start

    // The share of the gap the bar closes each frame, per second of physics step.
    static constexpr float kEase = 2.5f;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // Where the bar heads for: health over the maximum read at start; an empty bar when
    // that maximum is 0 or less.
    static float targetFill(int health, float maxHealth);

private:
    Handle<combat::StatusC> status_;
};

}  // namespace apex::world
