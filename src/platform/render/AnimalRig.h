#pragma once
// The parts of a built animal, by role, for the pose and for dressing it up. Items go on
// the head point or the body point, asked for by the names the motion file gives them
// (AnimalMotion.h), or on any part by its object's name; attachment follows every head bob and
// lunge because the item becomes a child of the attachment point.

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace apex {

enum class AnimalPart { Body, Neck, Head, Jaw, LegFL, LegFR, LegBL, LegBR, Tail, EarL, EarR };
inline constexpr int kAnimalPartCount = 11;

class AnimalRig final : public Component {
public:
    // Everything that moves as a whole (lunge, death fall, swimming depth) hangs under model.
    Handle<GameObject> model;
    Handle<GameObject> headPivot;
    Handle<GameObject> jawPivot;
    Handle<GameObject> tailPivot;
    std::array<Handle<GameObject>, 4> hips;  // front-left, front-right, back-left, back-right
    std::array<Handle<GameObject>, kAnimalPartCount> parts;
    Handle<GameObject> headPoint;  // top of the head
    Handle<GameObject> bodyPoint;  // middle of the back

    // Rest placements the pose adds its motion to.
    glm::vec3 headRest{0.0f};
    glm::vec3 tailRest{0.0f};

    // Described so that a copied animal points at its own parts, not the original's.
    void describe(FieldList& f) override {
        f.add("model", model);
        f.add("headPivot", headPivot);
        f.add("jawPivot", jawPivot);
        f.add("tailPivot", tailPivot);
        for (std::size_t i = 0; i < hips.size(); ++i) f.add("hip" + std::to_string(i), hips[i]);
        for (std::size_t i = 0; i < parts.size(); ++i) f.add("part" + std::to_string(i), parts[i]);
        f.add("headPoint", headPoint);
        f.add("bodyPoint", bodyPoint);
        f.add("headRest", headRest);
        f.add("tailRest", tailRest);
    }

    // The head or body point by one of its names, or a part or pivot by name ("HeadPivot", "Tail"...).
    GameObject* attachmentPoint(std::string_view name) const;
    // Puts the item on the named point, at the point's origin; false when there is no such point.
    bool attach(GameObject& item, std::string_view point) const;
    GameObject* part(AnimalPart p) const { return parts[static_cast<std::size_t>(p)].get(); }
};

}  // namespace apex
