#pragma once
// The two worlds, "Jungle" (quest runs) and "Snow" (free roam), built from their scene files.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildJungle(Scene& scene);
void buildSnow(Scene& scene);

}  // namespace apex::content
