#pragma once
// The first scene of the game: the main menu and the customization shop over a stage where
// the player's animal turns on its platform.

namespace apex {
struct Scene;
}

namespace apex::content {

void buildMainMenu(Scene& scene);

}  // namespace apex::content
