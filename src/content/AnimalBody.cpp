#include "content/AnimalBody.h"

#include <map>

#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"

namespace apex::content {

void AnimalBody::awake() {
    if (gameObject().findChild("Body")) return;  // a copy brings its body along
    static std::map<std::string, std::vector<MaterialRef>> byKind;
    std::vector<MaterialRef>& materials = byKind[kind];
    if (materials.empty()) materials = animalMaterials(baseColor, kind);
    AnimalSpec spec;
    spec.name = "Body";
    spec.scale = scale;
    spec.sphereHead = sphereHead;
    spec.materials = materials;
    GameObject& body = buildAnimal(spec, &gameObject());
    body.addComponent<AnimalPose>();
}

void RigAttachment::start() {
    for (GameObject* at = gameObject().parent(); at; at = at->parent())
        if (AnimalRig* rig = at->getComponentInChildren<AnimalRig>(true)) {
            if (!rig->attach(gameObject(), point))
                logDebug(gameObject().path() + " cannot go on the animal's " + point + ": it has no such point.");
            return;
        }
    logDebug(gameObject().path() + " is to go on an animal's " + point + ", but no animal is above it.");
}

}  // namespace apex::content
