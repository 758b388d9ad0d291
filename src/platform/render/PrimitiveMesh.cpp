/*
 * Turns the shape fields into a mesh and a shared material when the component wakes, and hands
 * both to the object's MeshRenderer.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cstring>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace apex {
namespace {

MaterialRef sharedMaterial(const std::string& name, const glm::vec4& color, const bool unlit) {
    static std::map<std::string, MaterialRef> made;
    // The key holds the colour's raw bytes, so only bit-identical colours share. A change to a
    // returned material shows on every shape using it.
    std::string key = name;
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    key += unlit ? 'u' : 'l';
    MaterialRef& m = made[key];
    if (!m) {
        m = Material::make(color, name);
        m->unlit = unlit;
    }
    return m;
}

MeshRef meshOf(const PrimitiveKind shape, const glm::vec3& s) {
    switch (shape) {
        case PrimitiveKind::Box: return Mesh::box(s);
        case PrimitiveKind::Sphere: return Mesh::sphere(s.x);
        case PrimitiveKind::Capsule: return Mesh::capsule(s.x, s.y);
        // The top radius is in z but is passed second, before the height.
        case PrimitiveKind::Cylinder: return Mesh::cylinder(s.x, s.z, s.y);
        case PrimitiveKind::Cone: return Mesh::cone(s.x, s.y);
        case PrimitiveKind::Plane: return Mesh::plane(s.x, s.z);
    }
    return Mesh::box(s);
}

}  // namespace

void PrimitiveMesh::awake() {
    // An existing renderer is reused, but its mesh, material and shadow switch are overwritten.
    MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<MeshRenderer>();
    renderer->mesh = meshOf(shape, size);
    renderer->material = sharedMaterial(material, color, unlit);
    renderer->castShadows = castShadows;
}

}  // namespace apex
