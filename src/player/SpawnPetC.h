#pragma once
// The body of a summon-pet skill: the projectile that carries it makes a pet that follows
// whoever fired it. A shooter keeps one pet at most: the old one dies when a new one comes.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/TemplateCopier.h"

namespace apex::player {

class SpawnPetC : public Component {
public:
    Handle<GameObject> petPrefab;
    float additionY = 0.3f;  // the pet appears this much above the projectile

    void describe(FieldList& fields) override;
    void start() override;

private:
    world::TemplateCopier templates_;
};

}  // namespace apex::player
