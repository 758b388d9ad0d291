#pragma once
// A view of the world. Like every pixel coordinate in the game, screen points have their
// origin at the top-left corner of the window, y down; viewport points run from (0, 0)
// at the top-left to (1, 1) at the bottom-right of the camera's own rectangle.
// The camera looks along its object's -Z axis.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ray.h"
#include "platform/render/RegistrySlot.h"
#include "platform/render/Texture.h"

namespace apex {

enum class CameraClear {
    Sky,        // a vertical gradient from skyHorizon to skyTop
    Color,      // backgroundColor
    DepthOnly,  // keeps what is already drawn (overlays)
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;  // half the view height in world units (top-down minimaps)
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColor{0.53f, 0.72f, 0.92f, 1.0f};
    glm::vec3 skyTop{0.25f, 0.45f, 0.80f};
    glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
    // x, y, width, height as fractions of the window, from its top-left corner.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in increasing depth: a minimap with a higher depth draws over the world.
    float depth = 0.0f;
    // Layers this camera draws (bit per GameObject layer).
    unsigned cullingMask = ~0u;
    // Whether the scene's distance haze lies over what it draws; a map seen from high above
    // is drawn clear, or a storm's white-out would blank it.
    bool fog = true;
    // When set, the camera draws into this picture instead of the screen (the minimap
    // shown in its panel's image); `rect` is then the whole picture.
    TextureRef targetTexture;

    void describe(FieldList& f) override {
        f.add("fieldOfView", fieldOfView);
        f.add("nearClipPlane", nearClipPlane);
        f.add("farClipPlane", farClipPlane);
        f.add("orthographic", orthographic);
        f.add("orthographicSize", orthographicSize);
        f.addEnum("clearFlags", clearFlags, {"Sky", "Color", "DepthOnly"});
        f.add("backgroundColor", backgroundColor);
        f.add("skyTop", skyTop);
        f.add("skyHorizon", skyHorizon);
        f.add("rect", rect);
        f.add("depth", depth);
        f.add("fog", fog);
    }

    void onEnable() override;
    void onDisable() override;

    // The enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // The camera that fills the screen this frame: the main camera while it is live,
    // otherwise the deepest full-screen one (a cut-away camera). Null when none does.
    static Camera* screenCamera();
    bool coversWholeScreen() const;

    // Pixel rectangle in the window (or in the target picture): x, y (from the top-left),
    // width, height.
    glm::ivec4 pixelRect() const;
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const { return projectionMatrix(farClipPlane); }
    // The same view cut off at another far plane (the shadowed stretch in front of the camera).
    glm::mat4 projectionMatrix(float farPlane) const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    Ray screenPointToRay(const glm::vec2& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;
    // x, y in screen pixels; z is the distance in front of the camera (negative behind it).
    // A point off to the side still gets coordinates, outside the screen.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;

private:
    RegistrySlot slot_;
};

}  // namespace apex
