#include "combat/KillRule.h"

namespace apex::combat {

bool countsAsKill(const int currentQuest, const std::string_view enemyName) {
    const auto named = [enemyName](const std::string_view kind) { return enemyName.find(kind) != std::string_view::npos; };
    switch (currentQuest) {
        case 4:
        case 14:
        case 15: return named("Fox");
        case 7: return named("Hare");
        case 10: return named("Boar");
        // The mixed hunt: a boar counts, and so does a tiger; an animal named for both counts once.
        case 23: return named("Boar") || named("Tiger");
        case 11: return named("Cheetah");
        case 22: return named("Moose");
        case 19: return named("Crocodile");
        case 26: return named("Bear");
        case 16:
        case 25: return named("Wolf");
        default: return true;
    }
}

}  // namespace apex::combat
