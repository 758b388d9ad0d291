#include "platform/kit/MinimapMarker.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/render/MeshRenderer.h"

namespace apex {

void MinimapMarker::describe(FieldList& fields) {
    fields.add("color", color);
    fields.add("size", size);
    fields.add("lift", lift);
}

void MinimapMarker::awake() {
    gameObject().setLayer(kMinimapLayer);
    if (gameObject().getComponent<MeshRenderer>()) return;
    GameObject& icon = GameObject::create("MinimapIcon");
    icon.setParent(&gameObject(), false);
    icon.setLayer(kMinimapLayer);
    // The same size on the map for a hare as for a bear: the marked animal's scale is undone.
    const glm::vec3 scale = glm::max(transform().worldScale(), glm::vec3(1e-3f));
    icon.transform().localScale = glm::vec3(1.0f) / scale;
    icon.transform().localPosition = glm::vec3(0.0f, lift, 0.0f) / scale;
    // A diamond: a flat square turned half a right angle. A box keeps its top face at any
    // size on the map, where a thin disc would lose its caps to the far detail level.
    icon.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    auto material = Material::make(color, "MinimapMarker");
    material->unlit = true;
    auto& r = icon.addComponent<MeshRenderer>(Mesh::box({size * 0.7f, 0.1f, size * 0.7f}), material);
    r.castShadows = false;
    r.receiveShadows = false;
}

}  // namespace apex
