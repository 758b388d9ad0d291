/*
 * Builds enemies from templates along two paths. A template with a prefab is reduced to a recipe
 * and built from that; one without is cloned as it stands, after a warning. Both return null when
 * the engine builds nothing.
 */
#include "world/TemplateCopier.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace apex::world {

TemplateRecipe TemplateCopier::recipeOf(const GameObject& enemy) {
    return {enemy.prefab(), enemy.name(), enemy.tag(), enemy.layer(), enemy.transform().localScale};
}

GameObject* TemplateCopier::copy(const TemplateRecipe& recipe, const glm::vec3& position, const glm::quat& rotation,
                                 GameObject* parent) {
    if (!recipe.prefab) return nullptr;
    GameObject* made = Engine::current().instantiate(recipe.prefab, position, rotation, parent);
    if (!made) return nullptr;
    // These values override the prefab's own, and are set before the object is switched on.
    made->setName(recipe.name);
    made->setTag(recipe.tag);
    made->setLayer(recipe.layer);
    made->transform().localScale = recipe.scale;
    made->setActive(true);
    return made;
}

GameObject* TemplateCopier::copy(const GameObject& enemy, const glm::vec3& position, const glm::quat& rotation,
                                 const GameObject& spawner, GameObject* parent) {
    if (enemy.prefab()) return copy(recipeOf(enemy), position, rotation, parent);
    // The list belongs to this copier, so each spawner's copier warns for itself. The stored
    // pointers are only compared, never followed.
    if (std::find(warned_.begin(), warned_.end(), &enemy) == warned_.end()) {
        warned_.push_back(&enemy);
        logDebug(spawner.path() + ": template " + enemy.path() +
                 " was not built from a prefab; its copies take its present state.");
    }
    GameObject* made = Engine::current().instantiate(enemy, position, rotation, parent);
    if (!made) return nullptr;
    // The clone takes the template's present state, which may be hidden.
    made->setActive(true);
    return made;
}

}  // namespace apex::world
