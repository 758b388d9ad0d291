#pragma once
// The lid of a chest or crate a quest opens: its object's Animator gets a bool "Open"
// (set by the predator when it reaches the chest), and while it is set the lid swings
// about its own x axis up to `openAngle` degrees.

#include "platform/core/core.h"

namespace apex::content {

class ChestLid final : public Component {
public:
    float openAngle = -110.0f;  // degrees about the lid's x axis when fully open
    float seconds = 0.6f;       // to swing fully open

    void describe(FieldList& f) override {
        f.add("openAngle", openAngle);
        f.add("seconds", seconds);
    }
    void awake() override;
    void update() override;

    float opened() const { return opened_; }  // 0 shut .. 1 open

private:
    glm::quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
    float opened_ = 0.0f;
};

}  // namespace apex::content
