#include "world/TemplateCopier.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace apex::world {

GameObject* TemplateCopier::copy(const GameObject& enemy, const glm::vec3& position, const glm::quat& rotation,
                                 const GameObject& spawner, GameObject* parent) {
    Engine& engine = Engine::current();
    GameObject* made = nullptr;
    if (const PrefabRef& recipe = enemy.prefab()) {
        made = engine.instantiate(recipe, position, rotation, parent);
        if (!made) return nullptr;
        made->setName(enemy.name());
        made->setTag(enemy.tag());
        made->setLayer(enemy.layer());
        made->transform().localScale = enemy.transform().localScale;
    } else {
        if (std::find(warned_.begin(), warned_.end(), &enemy) == warned_.end()) {
            warned_.push_back(&enemy);
            logDebug(spawner.path() + ": template " + enemy.path() +
                     " was not built from a prefab; its copies take its present state.");
        }
        made = engine.instantiate(enemy, position, rotation, parent);
        if (!made) return nullptr;
    }
    made->setActive(true);
    return made;
}

}  // namespace apex::world
