// The quest run's tagging and progress check are written in the missions folder; until
// they are linked in, the predator's calls into them land here and do nothing. These are
// weak, so the real ones replace them as soon as they exist.
#include "missions/QuestManager.h"

namespace apex::missions {

[[gnu::weak]] void QuestManager::TagPlayer(bool) {}
[[gnu::weak]] void QuestManager::CheckQuestProgress() {}

}  // namespace apex::missions
