#include "shell/loading.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "game/ProgressKeys.h"

namespace apex::shell {

void loading::describe(FieldList& fields) {
    fields.add("tipsPnl", tipsPnl);
    fields.add("LoadingBar", LoadingBar);
    fields.add("tipsTextField", tipsTextField);
    fields.add("Tips", Tips);
}

void loading::start() { startRoutine(route()); }

void loading::update() {
    if (!LoadingBar) return;
    const float fill = LoadingBar->fillAmount();
    if (fill <= 0.9f) LoadingBar->setFillAmount(fill + 0.1f);
}

void loading::showTips() {
    if (Tips.empty() || !tipsTextField) return;
    tipsTextField->text = Tips[static_cast<std::size_t>(Random::range(0, static_cast<int>(Tips.size())))];
}

Routine loading::route() {
    co_await wait(1.0);
    const int world = Prefs::getInt(keys::World.name, keys::World.absent);
    if (world == 1) {
        Prefs::setInt(keys::FreeMode.name, 1);
        loadScene("Snow");
        co_return;
    }
    // Only 0 and 1 are worlds. Anything else came from a damaged or hand-edited save: the
    // jungle is the safe way on, rather than a loading screen that never ends.
    if (world != 0)
        logDebug("The save names world " + std::to_string(world) +
                 ", which does not exist; loading the jungle instead. Choose a world in the shop to fix it.");
    Prefs::setInt(keys::FreeMode.name, 0);
    loadScene("Jungle");
}

}  // namespace apex::shell
