// Small parts merged on the CPU: placed, shaded and painted as their instanced draw would be.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/PartMerger.h"
#include "platform/render/Texture.h"

namespace apex {
namespace {

// glm stores columns, so m[c][r] is turned round into the top three rows, with the translation in
// each row's w: a move by (5, 0, 0) gives a first row of (1, 0, 0, 5). The fourth row of an affine
// matrix is always (0, 0, 0, 1) and is left out.
InstanceData placed(const glm::mat4& m) {
    InstanceData in;
    for (int r = 0; r < 3; ++r) in.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    return in;
}

TEST(PartMerger, PlacesEveryInstanceInTheWorldWithItsPaint) {
    Mesh wedge;
    // The slanted first normal is the one that shows a wrong transform; normals along an axis keep
    // their direction under this scale.
    wedge.vertices = {{{0, 0, 0}, glm::normalize(glm::vec3(1, 1, 0)), {}},
                      {{1, 0, 0}, {0, 1, 0}, {}},
                      {{0, 1, 0}, {1, 0, 0}, {}}};
    wedge.indices = {0, 1, 2};
    const MaterialRef paint = Material::make(glm::vec3(1.0f, 0.5f, 0.0f));
    // Two instances: moved, and squashed to twice the width (normals must lean the other way).
    const std::vector<InstanceData> instances = {
        placed(glm::translate(glm::mat4(1.0f), {5, 0, 0})),
        placed(glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, -3}), {2, 1, 1}))};
    // The batch holds raw pointers, so the mesh and the material must outlive it.
    const DrawBatch batch{&wedge, paint.get(), true, 0, 2, 0.0f};
    ASSERT_TRUE(PartMerger::mergeable(batch));

    PartMerger merger;
    merger.add(batch, instances);
    ASSERT_EQ(merger.vertices().size(), 6u);
    // The second copy's indices are shifted by the three vertices before it.
    EXPECT_EQ(merger.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(merger.vertices()[1].position, glm::vec3(6, 0, 0));
    // Scaled before it is moved: x goes from 1 to 2, and z is just the offset of -3.
    EXPECT_EQ(merger.vertices()[4].position, glm::vec3(2, 0, -3));
    // Vertex 3 is the second copy's first. Dividing (1, 1, 0) by the scale gives (0.5, 1, 0);
    // multiplying would give (2, 1, 0).
    const glm::vec3 leaning = glm::normalize(merger.vertices()[3].normal);
    const glm::vec3 expected = glm::normalize(glm::vec3(0.5f, 1.0f, 0.0f));  // inverse transpose of the squash
    EXPECT_NEAR(glm::dot(leaning, expected), 1.0f, 1e-5f);
    // Red sits in the lowest byte, and 0.5 * 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(merger.vertices()[0].color, 0xff0080ffu);  // red 255, green 128, blue 0, alpha 255

    merger.clear();
    EXPECT_TRUE(merger.vertices().empty());
    EXPECT_TRUE(merger.indices().empty());
}

TEST(PartMerger, LeavesTexturedUnlitSeeThroughAndLargeMeshesToTheirOwnDraws) {
    const MeshRef small = Mesh::box({1, 1, 1});
    const MeshRef large = Mesh::sphere(1.0f);
    // Without this check the large case could pass or fail for a reason other than its size.
    ASSERT_GT(large->vertices.size(), PartMerger::kMaxVertices);
    const auto plain = Material::make(glm::vec3(0.5f));
    auto textured = Material::make(glm::vec3(0.5f));
    textured->mainTexture = std::make_shared<Texture>();
    auto unlit = Material::make(glm::vec3(0.5f));
    unlit->unlit = true;
    const auto glass = Material::make(glm::vec4(0.5f, 0.5f, 0.5f, 0.4f));
    struct Case {
        const Mesh* mesh;
        const Material* material;
        bool merged;
    };
    // Each refused case differs from the first, accepted one in a single respect, so a failure
    // points at the rule that broke.
    for (const Case c : {Case{small.get(), plain.get(), true}, Case{large.get(), plain.get(), false},
                         Case{small.get(), textured.get(), false}, Case{small.get(), unlit.get(), false},
                         Case{small.get(), glass.get(), false}})
        EXPECT_EQ(PartMerger::mergeable({c.mesh, c.material, true, 0, 1, 0.0f}), c.merged)
            << c.material->name << " " << c.mesh->vertices.size() << " vertices";
}

}  // namespace
}  // namespace apex
