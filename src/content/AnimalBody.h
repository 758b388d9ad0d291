#pragma once
// An animal written as data: on waking it builds the animal as a child named "Body": the
// rigged model of its species in one of its skins, or (with no species, or when the model
// cannot be loaded) the primitive animal with its pose, painted in materials shared by
// every animal of the same kind.
// RigAttachment puts its object (a hat, an armor piece) on a point of the nearest such body.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/core.h"

namespace apex::content {

class AnimalBody final : public Component {
public:
    std::string species;  // content/animals/<species>.glb; empty: the primitive animal
    std::string skin;     // one of the model's skins; empty: its first
    std::string kind = "Animal";
    glm::vec3 baseColor{0.55f, 0.35f, 0.20f};
    float scale = 1.0f;
    bool sphereHead = true;

    void describe(FieldList& f) override {
        f.add("species", species);
        f.add("skin", skin);
        f.add("kind", kind);
        f.add("baseColor", baseColor);
        f.add("scale", scale);
        f.add("sphereHead", sphereHead);
    }
    void awake() override;
};

class RigAttachment final : public Component {
public:
    std::string point = "head";
    void describe(FieldList& f) override { f.add("point", point); }
    void start() override;
};

}  // namespace apex::content
