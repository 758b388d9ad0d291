/*
 * Builds an animal out of simple meshes as a tree of game objects. The root carries the scale, the
 * rig and the skinned renderer; below it a model node holds the body, neck, head, legs and tail.
 * Parts that turn hang from pivot objects placed at their joints, and the rig records pivots and
 * parts as they are made. Positions are local to the parent, with the front toward -z. Materials
 * come from the spec, or are shaded from its base colour when the spec has too few.
 */
#include "platform/render/AnimalBuilder.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace apex {
namespace {

// A positive angle tips the up axis toward +z, the animal's rear; a negative one tips it toward
// the front.
glm::quat aboutX(const float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

GameObject& child(GameObject& parent, const std::string& name, const glm::vec3& position,
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.transform().localPosition = position;
    o.transform().localRotation = rotation;
    return o;
}

// Small parts (jaw, ears, tail, legs) throw no shadow: the sun's map is too coarse to
// show them well, and a herd's shadow pass then costs four parts an animal instead of eleven.
enum class Casts { Shadow, NoShadow };

GameObject& part(GameObject& parent, const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                 MeshRef mesh, const MaterialRef& material, const Casts casts = Casts::Shadow) {
    GameObject& o = child(parent, name, position, rotation);
    o.addComponent<MeshRenderer>(std::move(mesh), material).castShadows = casts == Casts::Shadow;
    return o;
}

}  // namespace

// Gives each part its own shade, 0.05 brighter per index: the body gets 0.7 of the base colour,
// the jaw 0.85, and the last ear 1.2, capped at 1 per channel. The order must match AnimalPart,
// since buildAnimal looks materials up by that index.
std::vector<MaterialRef> animalMaterials(const glm::vec3& base, const std::string& kind) {
    static const char* const names[kAnimalPartCount] = {"Body", "Neck", "Head", "Jaw", "LegFL", "LegFR",
                                                         "LegBL", "LegBR", "Tail", "EarL", "EarR"};
    std::vector<MaterialRef> out;
    for (int p = 0; p < kAnimalPartCount; ++p)
        out.push_back(Material::make(glm::min(base * (0.7f + 0.05f * static_cast<float>(p)), glm::vec3(1.0f)),
                                     kind + "/" + names[p]));
    return out;
}

GameObject& buildAnimal(const AnimalSpec& spec, GameObject* parent) {
    Engine& engine = Engine::current();
    // Paired with endBuild at the bottom; a return added in between would have to end the build
    // too.
    engine.beginBuild();
    std::vector<MaterialRef> mats = spec.materials;
    // A list that is too short is replaced as a whole, not topped up.
    if (mats.size() < static_cast<std::size_t>(kAnimalPartCount)) mats = animalMaterials(spec.baseColor, spec.name);
    auto mat = [&](const AnimalPart p) -> const MaterialRef& { return mats[static_cast<std::size_t>(p)]; };

    GameObject& root = GameObject::create(spec.name);
    if (parent) root.setParent(parent, false);
    root.transform().localScale = glm::vec3(spec.scale);
    AnimalRig& rig = root.addComponent<AnimalRig>();
    root.addComponent<SkinnedMeshRenderer>().materials = mats;

    GameObject& model = child(root, "Model", glm::vec3(0.0f));
    rig.model = model;

    const glm::quat none(1, 0, 0, 0);
    GameObject& body = part(model, "Body", {0, 0.9f, 0}, none, Mesh::capsule(0.3f, 1.4f, true), mat(AnimalPart::Body));
    rig.parts[0] = body;
    rig.bodyPoint = child(body, animalMotion().body.object, {0, 0.3f, 0});

    // The neck leans 40 degrees toward the front; the mesh grows from its base, so shift
    // the base back along the lean to keep the neck's middle at its place.
    const glm::quat lean = aboutX(-40.0f);
    // The neck is 0.4 long, so its base lies 0.2 back along the lean: from (0, 1.05, -0.6) to
    // about (0, 0.90, -0.47).
    const glm::vec3 neckMiddle(0, 1.05f, -0.6f);
    rig.parts[1] = part(model, "Neck", neckMiddle - lean * glm::vec3(0, 0.2f, 0), lean,
                        Mesh::cylinder(0.12f, 0.10f, 0.4f), mat(AnimalPart::Neck));

    GameObject& head = child(model, "HeadPivot", {0, 1.15f, -0.75f});
    rig.headPivot = head;
    rig.headRest = head.transform().localPosition;
    // Distance from the head's middle to its top: the sphere's radius, or half the box's height.
    // The ears start 0.06 below it, so their bases sink into the head.
    const float headTop = spec.sphereHead ? 0.25f : 0.2f;
    rig.parts[2] = part(head, "Head", {0, 0, -0.05f}, none,
                        spec.sphereHead ? Mesh::sphere(0.25f) : Mesh::box({0.4f, 0.4f, 0.45f}), mat(AnimalPart::Head));
    // The hinge sits toward the back of the head and the jaw's mesh is shifted forward from it, so
    // turning the pivot swings the front of the jaw.
    GameObject& jawPivot = child(head, "JawPivot", {0, -0.14f, 0.02f});
    rig.jawPivot = jawPivot;
    rig.parts[3] = part(jawPivot, "Jaw", {0, -0.04f, -0.17f}, none, Mesh::box({0.25f, 0.08f, 0.3f}), mat(AnimalPart::Jaw),
                        Casts::NoShadow);
    // About 14 degrees around z, tipping this ear outward to -x; the other ear uses the opposite
    // sign.
    rig.parts[9] = part(head, "EarL", {-0.12f, headTop - 0.06f, 0.02f}, glm::angleAxis(0.25f, glm::vec3(0, 0, 1)),
                        Mesh::cone(0.08f, 0.2f), mat(AnimalPart::EarL), Casts::NoShadow);
    rig.parts[10] = part(head, "EarR", {0.12f, headTop - 0.06f, 0.02f}, glm::angleAxis(-0.25f, glm::vec3(0, 0, 1)),
                         Mesh::cone(0.08f, 0.2f), mat(AnimalPart::EarR), Casts::NoShadow);
    rig.headPoint = child(head, animalMotion().head.object, {0, headTop, -0.05f});

    static const char* const hipNames[4] = {"HipFL", "HipFR", "HipBL", "HipBR"};
    static const char* const legNames[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left and the first two are front, matching the name tables: 2 gives x
        // -0.2 and z 0.45, the back left leg.
        const float x = (i % 2 == 0) ? -0.2f : 0.2f;
        const float z = i < 2 ? -0.45f : 0.45f;
        // The hip is 0.75 up and the leg is 0.75 long, hung by its base at -0.75. The foot
        // therefore rests at height 0 and the leg swings from its top.
        GameObject& hip = child(model, hipNames[i], {x, 0.75f, z});
        rig.hips[static_cast<std::size_t>(i)] = hip;
        // Thicker at the hip, feet on the ground.
        rig.parts[static_cast<std::size_t>(4 + i)] =
            part(hip, legNames[i], {0, -0.75f, 0}, none, Mesh::cylinder(0.07f, 0.08f, 0.75f),
                 mat(static_cast<AnimalPart>(4 + i)), Casts::NoShadow);
    }

    GameObject& tail = child(model, "TailPivot", {0, 1.0f, 0.65f});
    rig.tailPivot = tail;
    rig.tailRest = tail.transform().localPosition;
    // Back and up: 60 degrees from straight up toward the rear. The pivot only yaws.
    rig.parts[8] = part(tail, "Tail", {0, 0, 0}, aboutX(60.0f), Mesh::cylinder(0.05f, 0.02f, 0.6f),
                        mat(AnimalPart::Tail), Casts::NoShadow);
    engine.endBuild();
    return root;
}

}  // namespace apex
