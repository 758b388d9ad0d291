#pragma once
// Builds a four-legged animal out of primitives as scene objects:
//
//   Root [AnimalRig, SkinnedMeshRenderer]
//     Model
//       Body (body point), Neck
//       HeadPivot: Head, JawPivot/Jaw, EarL, EarR, head point
//
// The points where items are worn are named as the motion file says (AnimalMotion.h).
//       HipFL/LegFL, HipFR/LegFR, HipBL/LegBL, HipBR/LegBR
//       TailPivot/Tail
//
// One unit of scale is a wolf-sized animal standing on y = 0, facing -Z.
// Materials are per part (index = AnimalPart) and are best shared by every animal of a
// kind, so a herd is drawn in a few instanced calls.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/AnimalRig.h"
#include "platform/render/Material.h"

namespace apex {

struct AnimalSpec {
    std::string name = "Animal";
    float scale = 1.0f;
    bool sphereHead = true;  // false: a box head (bears, boars)
    // kAnimalPartCount materials; empty: animalMaterials(baseColor), not shared.
    std::vector<MaterialRef> materials;
    glm::vec3 baseColor{0.55f, 0.35f, 0.20f};
};

// Part p gets base * (0.7 + 0.05 p), capped at 1: the body darkest, the ears lightest.
std::vector<MaterialRef> animalMaterials(const glm::vec3& base, const std::string& kind = "Animal");

// Builds the animal in the active scene (under `parent` when given); returns its root.
GameObject& buildAnimal(const AnimalSpec& spec, GameObject* parent = nullptr);

}  // namespace apex
