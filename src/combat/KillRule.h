#pragma once
// Which dead enemies count as kills in a quest: some quests ask for one kind of animal,
// told by a text in the enemy's object name. Score and experience are paid for every
// enemy either way.

#include <string_view>

namespace apex::combat {

// Whether an enemy with this object name counts toward the kills of the quest at this
// index (from 0). Quests without a rule count every enemy.
bool countsAsKill(int currentQuest, std::string_view enemyName);

}  // namespace apex::combat
