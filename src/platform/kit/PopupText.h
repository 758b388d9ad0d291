#pragma once
// A floating text that tells what just happened over a character ("12", "Guard",
// "Level Up +1"): it rises, fades over the second half of its life and removes its
// object. Each one is written to the log with its frame and game time, so a test or a
// bug report can see every number the player saw.
//
// A pop-up template is an object with a PopupText (and the FloatingText it draws with);
// whoever spawns a copy sets its text and colour before the next frame.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace apex {

class FloatingText;

enum class PopupSize { Small, Medium, Large };

class PopupText final : public Component {
public:
    float lifetime = 1.2f;     // seconds
    float riseSpeed = 1.4f;    // units per second
    PopupSize size = PopupSize::Medium;

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    void setText(const std::string& text, const glm::vec4& colour);
    const std::string& text() const;

    // Opacity `age` seconds into a life of `lifetime`: full for the first half, then
    // falling in a straight line to nothing.
    static float opacityAt(float age, float lifetime);
    // Line height in world units of each size.
    static float worldHeightOf(PopupSize size);

    // Spawns a copy of a template (or a plain pop-up when the template is null) over a
    // point, showing the text.
    static PopupText* spawn(const GameObject* popupTemplate, const glm::vec3& at, const std::string& text,
                            const glm::vec4& colour);

private:
    FloatingText* label();
    float age_ = 0.0f;
    float baseAlpha_ = 1.0f;
};

}  // namespace apex
