#pragma once
// The shop's catalogue for the player's animal, read from content/shop/catalogue.toml.
// A missing or malformed file, or a bad entry, is reported in the log and left out, so the
// shop always opens: at worst with its starting items only (index 0 of each list).

#include <filesystem>
#include <string>
#include <vector>

#include "shop/ShopItems.h"

namespace apex::shop {

class ShopCatalogue {
public:
    std::vector<SkinItem> skins;
    std::vector<HatItem> hats;
    std::vector<ArmorItem> armor;

    static ShopCatalogue load(const std::filesystem::path& file);
    // From a TOML text; `where` names it in messages.
    static ShopCatalogue parse(const std::string& text, const std::string& where);
    // The starting skin, the bare head and no armor.
    static ShopCatalogue startingItems();
    // $APEX_CONTENT_DIR/shop/catalogue.toml, else the one in the source tree.
    static std::filesystem::path defaultPath();
};

}  // namespace apex::shop
