#pragma once
// The records of the shop catalogue (content/shop/catalogue.toml). An entry the file got
// wrong keeps its place in its list as an unavailable item, so the items after it keep their
// indexes: armor sets are owned by index, and the worn item of each kind is stored by index.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace apex::shop {

// A skin is two generated textures. The body texture's name is the ownership key.
struct SkinItem {
    std::string name;
    std::string hair;
    glm::vec3 bodyColour{0.6f, 0.45f, 0.3f};
    glm::vec3 hairColour{0.4f, 0.3f, 0.2f};
    std::string pattern;  // "", "spots" or "stripes"
    int price = 0;
    bool available = true;  // false: a bad entry holding its slot; it cannot be picked
};

// A hat is a small model on the head. Its name is the ownership key.
struct HatItem {
    std::string name;
    std::string shape = "none";  // none, crown, horns, cap, wizard
    glm::vec3 colour{0.8f};
    int price = 0;
    bool available = true;  // false: a bad entry holding its slot; it cannot be picked
};

// An armor set is pieces on the body, owned under "Armor" + its index.
struct ArmorItem {
    std::string name;
    glm::vec3 colour{0.6f};
    std::vector<std::string> parts;  // chest, neck, shoulders, helm
    int price = 0;
    bool available = true;  // false: a bad entry holding its slot; it cannot be picked
};

}  // namespace apex::shop
