#pragma once
// The first launch of the game: once the privacy consent is out of the way, the menu asks
// for the player's name. Later launches, with a name saved, go straight to the menu.

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::shell {

class FirstLaunch : public Component {
public:
    // The consent panel: the name entry waits while it shows.
    Handle<GameObject> consentPanel;

    void describe(FieldList& fields) override;
    void update() override;

private:
    bool asked_ = false;
};

}  // namespace apex::shell
