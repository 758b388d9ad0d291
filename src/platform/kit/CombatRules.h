#pragma once
// The numbers of a hit, kept apart from the components so each rule reads on its own.

#include <optional>
#include <string_view>

namespace apex::combat {

// amount = spread x (handed value + base) / 100, with base drawn from [minDamage, maxDamage)
// and spread from [100 - variance, 100 + variance): both half-open gameplay draws.
int rollAmount(int handedValue, int minDamage, int maxDamage, int variance);
// Shooter "Player" hurts only "Enemy"; shooter "Enemy" hurts "Player" and "Ally".
bool hurts(std::string_view shooterTag, std::string_view targetTag);
// The health a hit took, read back from its text; nothing for "Evaded", "Guard",
// "Invulnerable" or any text that is not a whole number.
std::optional<int> damageTaken(std::string_view hitText);
// A draining hit heals its shooter by damage x drain / 100, at least 1; 0 when drain is 0.
int drainHeal(int damage, int drainPercent);

}  // namespace apex::combat
