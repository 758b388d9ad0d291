#pragma once
// Asks the player once to accept the privacy policy. The answer is kept in the save, so
// the consent panel never comes back after it was accepted, also not after a restart.

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::shell {

class privacy : public Component {
public:
    Handle<GameObject> priv_Policy;  // the consent panel

    void Agree();
    // Opens the privacy page (setting "links.privacy_page").
    void link();
    void Exit();

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::shell
