#include "platform/render/AnimalRig.h"

#include <vector>

#include "platform/render/AnimalMotion.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex {

GameObject* AnimalRig::attachmentPoint(const std::string_view name) const {
    // A far animal is posed every few frames: whoever asks for a point gets it as the animal stands now.
    if (SkinnedAnimal* animal = gameObject().getComponent<SkinnedAnimal>()) animal->catchUp();
    const AnimalMotion& motion = animalMotion();
    if (motion.head.matches(name)) return headPoint.get();
    if (motion.body.matches(name)) return bodyPoint.get();
    // Parts sit at different depths: look by name anywhere under the animal.
    std::vector<GameObject*> open{&gameObject()};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        if (o->name() == name) return o;
        for (GameObject* c : o->children()) open.push_back(c);
    }
    return nullptr;
}

bool AnimalRig::attach(GameObject& item, const std::string_view point) const {
    GameObject* at = attachmentPoint(point);
    if (!at) return false;
    item.setParent(at, false);
    item.transform().localPosition = glm::vec3(0.0f);
    item.transform().localRotation = glm::quat(1, 0, 0, 0);
    return true;
}

}  // namespace apex
