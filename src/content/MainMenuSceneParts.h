#pragma once
// The pieces the main-menu scene is built from (one file each): the stage with the display
// model, the main-menu group and the shop group.

#include <string>

#include "content/UiBuilder.h"
#include "platform/anim/Animator.h"
#include "shop/DisplayModel.h"

namespace apex::shell {
class MainMenu;
class gameStartPoint;
}  // namespace apex::shell

namespace apex::content {

struct Stage {
    shop::DisplayModel model;
    Handle<Animator> platform;
};

Stage buildStage(const shop::ShopCatalogue& catalogue);
// Root "MainMenu": the menu panels and the collections screen.
GameObject& buildMenuGroup();
// "Collections": four packs unlocked by watching adverts, on the menu canvas. Closing it
// shows `back` again.
GameObject& buildCollections(GameObject& menuCanvas, Handle<GameObject> back);
// Root "InApp": the shop, hidden until the switcher shows it.
GameObject& buildShopGroup(const shop::ShopCatalogue& catalogue, Stage& stage);

// A sound toggle: a round back with the button itself on it, whose image is the speaker.
Button& soundToggle(GameObject& parent, glm::vec2 anchor, glm::vec2 position, float size);
// "SkinSnowLeopard" -> "Snow Leopard".
std::string displayName(const std::string& key, const std::string& prefix);

}  // namespace apex::content
