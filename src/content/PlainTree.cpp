/*
 * Assembles a tree from a bare parent object with two drawn children, a trunk and a crown, so
 * moving or scaling the returned object carries both.
 */
#include "content/PlainTree.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace apex::content {

GameObject& buildPlainTree(std::string name, const MaterialRef& bark, const MaterialRef& leaves,
                           const CrownShape& crown) {
    GameObject& tree = GameObject::create(std::move(name));
    GameObject& trunk = GameObject::create("Trunk");
    trunk.setParent(&tree, false);
    trunk.addComponent<MeshRenderer>(Mesh::cylinder(0.35f, 0.3f, 3.0f), bark);
    GameObject& top = GameObject::create("Crown");
    top.setParent(&tree, false);
    // With the default crown, 4 high with its middle at 3, the cone spans heights 1 to 5.
    top.transform().localPosition = {0.0f, crown.lift, 0.0f};
    top.addComponent<MeshRenderer>(Mesh::cone(crown.radius, crown.height), leaves);
    return tree;
}

}  // namespace apex::content
