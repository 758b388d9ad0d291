#include "platform/render/ModelAnimal.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace apex {

// An unknown skin name falls back to the model's first skin; the result is null only without a
// model or skins. The key uses the name of the skin found, so a fallback shares that skin's
// material.
MaterialRef skinMaterial(const SkinnedModelRef& model, const std::string_view skin) {
    if (!model || model->skins.empty()) return nullptr;
    static std::mutex lock;
    static std::map<std::pair<const SkinnedModel*, std::string>, MaterialRef> shared;
    const ModelSkin* s = model->skin(skin);
    if (!s) s = &model->skins.front();
    const std::lock_guard<std::mutex> hold(lock);
    // A reference into the map: the first request inserts a null entry, which is filled below
    // under the same lock.
    MaterialRef& m = shared[{model.get(), s->name}];
    if (!m) {
        m = Material::make(glm::vec3(1.0f), model->species + "/" + s->name);
        m->mainTexture = s->texture;
    }
    return m;
}

GameObject& buildModelAnimal(const ModelAnimalSpec& spec, GameObject* parent) {
    const SkinnedModelRef model = animalModel(spec.species);
    if (!model) {
        AnimalSpec standIn = spec.standIn;
        if (!spec.name.empty()) standIn.name = spec.name;
        return buildAnimal(standIn, parent);
    }
    Engine& engine = Engine::current();
    engine.beginBuild();
    GameObject& root = GameObject::create(spec.name.empty() ? spec.species : spec.name);
    if (parent) root.setParent(parent, false);
    root.transform().localScale = glm::vec3(spec.scale);
    const MaterialRef material = skinMaterial(model, spec.skin);
    AnimalRig& rig = root.addComponent<AnimalRig>();
    const auto point = [&](const std::string& name) -> GameObject& {
        GameObject& o = GameObject::create(name);
        o.setParent(&root, false);
        return o;
    };
    const AnimalMotion& motion = animalMotion();
    rig.headPoint = point(motion.head.object);
    rig.bodyPoint = point(motion.body.object);
    rig.headPivot = point("Neck");
    root.addComponent<SkinnedMeshRenderer>().materials = {material};
    SkinnedAnimal& animal = root.addComponent<SkinnedAnimal>();
    animal.model = model;
    animal.material = material;
    animal.play(spec.startClip.empty() ? motion.restClip : spec.startClip);
    // Placed at once: hats put on before the first frame land on the head, not at the feet.
    animal.evaluate(0.0f);
    engine.endBuild();
    return root;
}

}  // namespace apex
