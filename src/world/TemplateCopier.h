#pragma once
// How the spawners make an enemy from a template. A template built from a prefab is built
// afresh from that prefab, so a copy never inherits the template's wounds, target or
// dying state; it keeps the template's name, tag, layer and scale. A template made
// without a prefab can only be copied as it stands, which is said once in the log.
//
// A spawner that outlives its templates (free roam wakes its hidden hunters, and they die
// in the fight) keeps a recipe of each: the prefab and the name, tag, layer and scale the
// copies take, enough to go on making them once the template itself is gone.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace apex::world {

struct TemplateRecipe {
    PrefabRef prefab;  // empty: the template was not built from a prefab
    std::string name;
    Tag tag;
    int layer = 0;
    glm::vec3 scale{1.0f};
};

class TemplateCopier {
public:
    static TemplateRecipe recipeOf(const GameObject& enemy);

    // The new enemy, shown, at `position` (world space, also under a parent); null when
    // nothing could be built.
    GameObject* copy(const GameObject& enemy, const glm::vec3& position, const glm::quat& rotation,
                     const GameObject& spawner, GameObject* parent = nullptr);
    // The same from a recipe with a prefab; null for a recipe without one.
    static GameObject* copy(const TemplateRecipe& recipe, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);

private:
    std::vector<const GameObject*> warned_;
};

}  // namespace apex::world
