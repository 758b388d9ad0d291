// The shop's cat dressed from the real catalogue: every hat and armor piece hangs on one of the
// animal's attachment points, and armor lies on the cat's skin as it stands, not off in the air.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "ShopWorld.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedAnimal.h"

namespace apex::test {
namespace {

// The cat's skin where it stands now: each vertex moved by its joints, in the world, with the
// middles of its triangles and their edges so that a low-poly coat is sampled closely enough.
std::vector<glm::vec3> posedSkin(const SkinnedAnimal& cat) {
    const std::vector<glm::vec4>& rows = cat.palette();
    const glm::mat4 placed = cat.modelMatrix();
    std::vector<glm::vec3> out;
    for (const SkinVertex& v : cat.model->vertices) {
        glm::vec3 p(0.0f);
        for (int k = 0; k < 4; ++k) {
            const std::size_t j = v.joints[k] * 3u;
            const glm::vec4 q(v.position, 1.0f);
            p += v.weights[k] * glm::vec3(glm::dot(rows[j], q), glm::dot(rows[j + 1], q), glm::dot(rows[j + 2], q));
        }
        out.push_back(glm::vec3(placed * glm::vec4(p, 1.0f)));
    }
    const std::vector<std::uint32_t>& tris = cat.model->indices;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 a = out[tris[i]], b = out[tris[i + 1]], c = out[tris[i + 2]];
        out.insert(out.end(), {(a + b + c) / 3.0f, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f});
    }
    return out;
}

// How far each point of a mesh lies from the nearest point of the skin.
std::vector<float> offSkin(const GameObject& o, const MeshRenderer& r, const std::vector<glm::vec3>& skin) {
    std::vector<float> off;
    const glm::mat4 m = o.transform().localToWorld();
    for (const Vertex& v : r.mesh->vertices) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(v.position, 1.0f));
        float best = std::numeric_limits<float>::max();
        for (const glm::vec3& s : skin) best = std::min(best, glm::length(w - s));
        off.push_back(best);
    }
    return off;
}

// Every plate, rivet and ridge of a part comes within `touching` of the skin somewhere, and
// half of all the part's points lie within `along` of it.
void expectOnTheSkin(const GameObject& part, const std::vector<glm::vec3>& skin, const float touching, const float along) {
    std::vector<float> all;
    std::vector<const GameObject*> open{&part};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        for (const GameObject* c : o->children()) open.push_back(c);
        const MeshRenderer* r = o->getComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        const std::vector<float> off = offSkin(*o, *r, skin);
        ASSERT_FALSE(off.empty()) << o->name();
        EXPECT_LT(*std::min_element(off.begin(), off.end()), touching) << o->name() << " touches the body";
        all.insert(all.end(), off.begin(), off.end());
    }
    ASSERT_FALSE(all.empty());
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
    EXPECT_LT(all[all.size() / 2], along) << "lies along the body rather than standing off";
}

TEST_F(ShopWorld, EveryPieceHangsOnAnAttachmentPointAndArmorLiesOnTheSkin) {
    engine->beginBuild();
    const shop::ShopCatalogue catalogue = shop::ShopCatalogue::load(shop::ShopCatalogue::defaultPath());
    const shop::DisplayModel m = shop::DisplayModelBuilder::build(catalogue);
    engine->endBuild();
    const SkinnedAnimal* cat = m.root->getComponent<SkinnedAnimal>();
    ASSERT_TRUE(cat && cat->model) << "the cat's model loads";
    const AnimalRig& rig = *m.root->getComponent<AnimalRig>();
    const std::set<const GameObject*> points = {rig.attachmentPoint("head"), rig.attachmentPoint("body"),
                                                rig.attachmentPoint("Neck")};
    ASSERT_EQ(points.count(nullptr), 0u);

    for (std::size_t i = 1; i < m.setting.Hats.size(); ++i) {
        ASSERT_TRUE(m.setting.Hats[i]);
        EXPECT_EQ(m.setting.Hats[i]->parent(), rig.attachmentPoint("head")) << catalogue.hats[i].name;
        EXPECT_EQ(m.setting.Hats[i]->name(), catalogue.hats[i].name) << "the ownership key";
    }

    const std::vector<glm::vec3> skin = posedSkin(*cat);
    ASSERT_EQ(m.armor.size(), catalogue.armor.size());
    for (std::size_t i = 1; i < m.armor.size(); ++i) {
        const auto& parts = m.armor[i].armoreParts;
        ASSERT_EQ(parts.size(), catalogue.armor[i].parts.size()) << catalogue.armor[i].name;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const std::string& part = catalogue.armor[i].parts[k];
            SCOPED_TRACE(catalogue.armor[i].name + " " + part);
            ASSERT_TRUE(parts[k]);
            EXPECT_EQ(parts[k]->name(), "Armor" + std::to_string(i) + "_" + part);
            EXPECT_EQ(points.count(parts[k]->parent()), 1u) << "hangs on " << parts[k]->parent()->name();
            EXPECT_EQ(parts[k]->parent(), rig.attachmentPoint(part == "helm" ? "head" : part == "neck" ? "Neck" : "body"));
            EXPECT_GT(parts[k]->children().size(), 2u) << "made of several plates and fittings";
            expectOnTheSkin(*parts[k], skin, 0.1f, 0.16f);
        }
    }
}

}  // namespace
}  // namespace apex::test
