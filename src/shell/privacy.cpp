/*
 * Shows the consent panel at start only when the stored policy value is 1; agreeing stores 2,
 * which keeps it hidden on later starts.
 */
#include "shell/privacy.h"

#include "platform/core/Settings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Application.h"
#include "game/ProgressKeys.h"

namespace apex::shell {

void privacy::describe(FieldList& fields) {
    fields.add("priv_Policy", priv_Policy);
}

namespace {
constexpr int kAccepted = 2;
}

void privacy::start() {
    // A save without this key uses the key's default, which then decides whether the panel shows.
    const int policy = Prefs::getInt(keys::Policy.name, keys::Policy.absent);
    if (priv_Policy) priv_Policy->setActive(policy == 1);
}

void privacy::Agree() {
    Prefs::setInt(keys::Policy.name, kAccepted);
    if (priv_Policy) priv_Policy->setActive(false);
}

void privacy::link() { Application::openUrl(Settings::getString("links.privacy_page")); }

void privacy::Exit() { Application::quit(); }

}  // namespace apex::shell
