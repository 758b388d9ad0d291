#pragma once
// Makes a panel slide, fade and grow in and out, following its animation controller the
// way the quest tray and the pop-up panels are driven: a bool ("Open") or two named
// states (open "QuestSlideR", closed "QuestSlide"). The panel's laid-out place is its
// open place; closed, it sits `closedOffset` away, at `closedScale` of its size and
// `closedAlpha` of its colours. An animator without a controller gets one that holds just
// the open bool (set at the start as `startOpen`), or just the two named states.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class Animator;
class Image;
class Text;

class PanelTween final : public Component {
public:
    Handle<Animator> animator;  // the own object's when empty
    std::string openBool = "Open";
    std::string openState;      // when set, the states decide instead of the bool
    std::string closedState;
    glm::vec2 closedOffset{0.0f};
    float closedScale = 1.0f;
    float closedAlpha = 1.0f;
    float duration = 0.35f;     // real seconds: menus move while the game is paused
    bool startOpen = false;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // 0 closed, 1 open, eased.
    float openness() const { return eased(progress_); }
    static float eased(float t);
    // Whether the controller says open now; `wasOpen` when it says neither.
    bool wantsOpen(bool wasOpen) const;

private:
    void apply();
    struct Tinted {
        Handle<Image> image;
        Handle<Text> text;
        float alpha = 1.0f;
    };
    glm::vec2 openPosition_{0.0f}, openSize_{0.0f};
    std::vector<Tinted> tinted_;
    float progress_ = 0.0f;
    bool open_ = false;
};

}  // namespace apex
