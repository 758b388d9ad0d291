#pragma once
// The level-selection screens: "LevelSelection" (the hub the shop opens), the jungle quests
// and the city levels (open only once the City pack of the collections is unlocked).

namespace apex {
struct Scene;
}

namespace apex::content {

void buildLevelSelection(Scene& scene);
void buildJungleLevelSelection(Scene& scene);
void buildCityLevelSelection(Scene& scene);

}  // namespace apex::content
