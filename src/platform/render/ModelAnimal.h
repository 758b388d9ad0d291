#pragma once
// Builds an animal of a species from its rigged model, dressed in one of its skins:
//
//   Root [SkinnedAnimal, AnimalRig, SkinnedMeshRenderer (0: the skin)]
//     head point   on top of the head      (named as the motion file says, AnimalMotion.h)
//     body point   on the middle of the back
//     Neck         between them
//
// When the model cannot be loaded the primitive animal of `standIn` is built instead (the
// loader has logged why), so a scene always has its animals.

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/AnimalBuilder.h"
#include "platform/render/SkinnedModel.h"

namespace apex {

struct ModelAnimalSpec {
    std::string species;           // content/animals/<species>.glb
    std::string skin;              // one of the model's skins; empty: its first
    std::string name;              // the root's name; empty: the species
    float scale = 1.0f;
    std::string startClip;          // empty: the motion's resting clip
    AnimalSpec standIn;
};

GameObject& buildModelAnimal(const ModelAnimalSpec& spec, GameObject* parent = nullptr);

// The material of a model's skin, shared by every animal that wears it, so a herd is one draw.
MaterialRef skinMaterial(const SkinnedModelRef& model, std::string_view skin);

}  // namespace apex
