#pragma once
// A Prefab is a recipe for an object subtree. The recipe receives a fresh root object
// (already named after the prefab) and adds components and children to it. Objects
// built from a prefab remember it, so a spawner can copy a template from the scene.

#include <functional>
#include <memory>
#include <string>

namespace apex {

class GameObject;

class Prefab {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Prefab(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}
    static std::shared_ptr<const Prefab> make(std::string name, Recipe recipe) {
        return std::make_shared<const Prefab>(std::move(name), std::move(recipe));
    }

    const std::string& name() const { return name_; }
    void build(GameObject& root) const {
        if (recipe_) recipe_(root);
    }

private:
    std::string name_;
    Recipe recipe_;
};

using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace apex
