/*
 * Builds an animal's visible body on waking, by the primitive path or the model path depending on
 * whether a species is named. On starting, a separate piece climbs its parents until it meets a
 * rig and hangs itself there.
 */
#include "content/AnimalBody.h"

#include <map>

#include "platform/render/AnimalBuilder.h"
#include "platform/render/AnimalPose.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex::content {

void AnimalBody::awake() {
    if (gameObject().findChild("Body")) return;  // a copy brings its body along
    // The cache is keyed by kind alone, so the first animal of a kind settles the colour: a later
    // one with another baseColor gets the same materials.
    static std::map<std::string, std::vector<MaterialRef>> byKind;
    std::vector<MaterialRef>& materials = byKind[kind];
    if (materials.empty()) materials = animalMaterials(baseColor, kind);
    AnimalSpec standIn;
    standIn.name = "Body";
    standIn.scale = scale;
    standIn.sphereHead = sphereHead;
    standIn.materials = materials;
    if (species.empty()) {
        buildAnimal(standIn, &gameObject()).addComponent<AnimalPose>();
        return;
    }
    ModelAnimalSpec spec;
    spec.species = species;
    spec.skin = skin;
    spec.name = "Body";
    spec.scale = scale;
    spec.standIn = standIn;
    GameObject& body = buildModelAnimal(spec, &gameObject());
    if (!body.getComponent<SkinnedAnimal>()) body.addComponent<AnimalPose>();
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
