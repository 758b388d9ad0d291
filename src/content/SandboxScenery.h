#pragma once
// The Sandbox's props: trees, rocks, a pond, three animals (one standing, one walking a
// circle, one biting, the walker wearing a hat) and a HUD frame drawn by the
// immediate-mode GUI. Everything stands on whatever ground the scene has once it starts.

#include "platform/core/Engine.h"

namespace apex {

void addSandboxScenery(Scene& scene);

}  // namespace apex
