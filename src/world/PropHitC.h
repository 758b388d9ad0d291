#pragma once
// A prop the player can strike (a crate, a bench, a sign, a bush): every attack of the
// player that touches it plays the prop's hit sound from the scene's sound table, which
// knows the prop by its name, and sets it trembling when it has a ShakeObject.

#include "platform/core/Component.h"

namespace apex::world {

class PropHitC final : public Component {
public:
    int strikes = 0;  // attacks that touched it

    void describe(FieldList& fields) override;
    void onTriggerEnter(Collider& other) override;

    void Strike();
};

}  // namespace apex::world
