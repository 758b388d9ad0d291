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
    icon.transform().localPosition = {0.0f, lift, 0.0f};
    auto material = Material::make(color, "MinimapMarker");
    material->unlit = true;
    auto& r = icon.addComponent<MeshRenderer>(Mesh::cylinder(size * 0.5f, size * 0.5f, 0.1f), material);
    r.castShadows = false;
    r.receiveShadows = false;
}

}  // namespace apex
