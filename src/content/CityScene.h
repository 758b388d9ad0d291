#pragma once
// The third world, reached from the city levels: streets, a plaza and a park edge with
// quests of their own.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildCity(Scene&);

}  // namespace apex::content
