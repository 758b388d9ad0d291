#pragma once
// "Loading": a tip and a bar for a second, then the world the shop chose.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildLoading(Scene& scene);

}  // namespace apex::content
