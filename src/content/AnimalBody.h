#pragma once
// A built animal written as data: on waking it builds the animal's parts as a child named
// "Body" (with its pose), painted in materials shared by every animal of the same kind.
// RigAttachment puts its object (a hat, an armor piece) on a point of the nearest such body.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/core.h"

namespace apex::content {

class AnimalBody final : public Component {
public:
    std::string kind = "Animal";
    glm::vec3 baseColor{0.55f, 0.35f, 0.20f};
    float scale = 1.0f;
    bool sphereHead = true;

    void describe(FieldList& f) override {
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
