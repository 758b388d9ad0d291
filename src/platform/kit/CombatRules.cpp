/*
 * Works out the numbers of a hit with free functions that keep no state of their own; only the
 * attack roll draws on the shared random generator.
 */
#include "platform/kit/CombatRules.h"

#include <charconv>

#include "platform/core/Random.h"

namespace apex::combat {

// Base is drawn before spread, so swapping the draws changes what a given random sequence yields.
// With handedValue 20, base 7 and spread 110, the result is 110 * 27 / 100 = 29, the fraction
// dropped.
int rollAmount(const int handedValue, const int minDamage, const int maxDamage, const int variance) {
    const int base = Random::range(minDamage, maxDamage);
    const int spread = Random::range(100 - variance, 100 + variance);
    // In 64 bits: a large attack times a wide spread must not wrap into a heal.
    const long long amount = static_cast<long long>(spread) * (static_cast<long long>(handedValue) + base) / 100;
    return amount > 2147483647LL ? 2147483647 : amount < -2147483647LL ? -2147483647 : static_cast<int>(amount);
}

bool hurts(const std::string_view shooterTag, const std::string_view targetTag) {
    if (shooterTag == "Player") return targetTag == "Enemy";
    if (shooterTag == "Enemy") return targetTag == "Player" || targetTag == "Ally";
    return false;
}

std::optional<int> damageTaken(const std::string_view hitText) {
    int value = 0;
    const char* end = hitText.data() + hitText.size();
    const auto [ptr, ec] = std::from_chars(hitText.data(), end, value);
    // Requiring ptr to reach the end rejects text that merely starts with digits, such as "12x".
    if (hitText.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

int drainHeal(const int damage, const int drainPercent) {
    if (drainPercent <= 0 || damage <= 0) return 0;
    const long long heal = static_cast<long long>(damage) * drainPercent / 100;
    // Integer division would turn 5 damage at 10 percent into 0, so it is raised to 1.
    return heal < 1 ? 1 : heal > 2147483647LL ? 2147483647 : static_cast<int>(heal);
}

}  // namespace apex::combat
