#pragma once
// The root of a UI tree. Layouts are written for a 1280x720 reference screen; the canvas
// scales them to the real screen, matching its width, its height or a blend of both,
// so a HUD keeps its proportions on a taller or wider phone. A canvas inside another
// canvas's tree is laid out as a plain element of the outer one.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Rect.h"

namespace apex {

class GameObject;

class Canvas final : public Component {
public:
    // Higher orders draw on top (and take the pointer first); equal orders keep the
    // order the canvases were made in.
    int sortOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0: scale with the width, 1: with the height, between: a blend (in log space).
    float matchWidthOrHeight = 0.5f;
    // A canvas hung in the world (the health bar over an animal) covers the screen
    // rectangle its placer works out each frame from where it stands, and is not drawn
    // while `hiddenInWorld` (behind the camera or behind a hill).
    bool worldSpace = false;
    Rect worldRect{0.0f, 0.0f, 0.0f, 0.0f};
    bool hiddenInWorld = true;

    void describe(FieldList& f) override {
        f.add("sortOrder", sortOrder);
        f.add("referenceResolution", referenceResolution);
        f.add("matchWidthOrHeight", matchWidthOrHeight);
    }

    // Screen pixels per reference pixel at the current screen size.
    float scaleFactor() const;
    // The whole screen.
    Rect screenRect() const;
    bool isRoot() const;
    std::uint64_t creationSerial() const { return serial_.value; }

    // The outermost canvas above (or on) an object; nullptr outside any canvas.
    static Canvas* rootOf(const GameObject& object);
    // The scale of a layout that sits under no canvas.
    static float defaultScaleFactor();

    // A scene with a canvas has pointers moving over it. Live canvases are listed with the
    // UI, so nobody searches the scene for them.
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Serial {
        Serial();
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) = delete;
        std::uint64_t value;
    };
    Serial serial_;
};

}  // namespace apex
