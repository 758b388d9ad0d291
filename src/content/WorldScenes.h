#pragma once
// The two worlds, "Jungle" (quest runs) and "Snow" (free roam). Until the quest controller
// and the free-roam world arrive they are open ground with their name, a way home and a way
// back into the same world through the loading screen.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildJungle(Scene& scene);
void buildSnow(Scene& scene);

}  // namespace apex::content
