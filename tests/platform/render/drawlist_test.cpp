// The draw list: what the camera and the sun get from the live mesh renderers.

#include <gtest/gtest.h>

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SkinnedRenderer.h"

namespace apex {
namespace {

// A camera at (0, 10, 30) looking at the origin, and the sun from above and to the side.
struct Stage : ::testing::Test {
    Engine engine;
    DrawView view;
    DrawList list;

    Stage() {
        const glm::mat4 v = glm::lookAt(glm::vec3(0, 10, 30), glm::vec3(0), glm::vec3(0, 1, 0));
        view.viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f) * v;
        view.eye = {0, 10, 30};
        view.pixelsPerUnit = 623.5f;
        view.shadows = true;
        view.shadowViewProjection =
            fitShadowBox(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 60.0f) * v,
                         glm::normalize(glm::vec3(1, -1.5f, -0.5f)), 2048)
                .viewProjection;
    }
    GameObject& object(const glm::vec3& at, MeshRef mesh, MaterialRef material) {
        GameObject& o = engine.createObject("Thing");
        o.transform().localPosition = at;
        o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
        return o;
    }
    void build() { list.build(RenderRegistry::of(engine).meshes.items(), view); }
    std::size_t drawnInstances() const {
        std::size_t n = 0;
        for (const DrawBatch& b : list.opaque()) n += b.count;
        for (const DrawBatch& b : list.transparent()) n += b.count;
        return n;
    }
};

TEST_F(Stage, ObjectsSharingMeshAndMaterialAreOneInstancedBatch) {
    const MaterialRef fur = Material::make(glm::vec3(0.5f));
    const MaterialRef stone = Material::make(glm::vec3(0.4f));
    for (int i = 0; i < 50; ++i) object({-10.0f + i * 0.4f, 0, 0}, Mesh::box({1, 1, 1}), fur);
    for (int i = 0; i < 20; ++i) object({-5.0f + i * 0.5f, 0, 3}, Mesh::box({1, 1, 1}), stone);
    build();
    ASSERT_EQ(list.opaque().size(), 2u);
    EXPECT_EQ(drawnInstances(), 70u);
    // The sun needs no materials: one batch per mesh.
    ASSERT_EQ(list.shadowCasters().size(), 1u);
    EXPECT_EQ(list.shadowCasters()[0].count, 70u);
}

TEST_F(Stage, HiddenDisabledAndOffscreenObjectsAreNotDrawn) {
    const MaterialRef m = Material::make(glm::vec3(1.0f));
    GameObject& shown = object({0, 0, 0}, Mesh::sphere(1), m);
    GameObject& hidden = object({1, 0, 0}, Mesh::sphere(1), m);
    GameObject& switchedOff = object({2, 0, 0}, Mesh::sphere(1), m);
    GameObject& behind = object({0, 0, 80}, Mesh::sphere(1), m);  // behind the camera, away from the sun's box
    hidden.setActive(false);
    switchedOff.getComponent<MeshRenderer>()->setEnabled(false);
    build();
    EXPECT_EQ(drawnInstances(), 1u);
    // Back on: drawn again next frame.
    hidden.setActive(true);
    build();
    EXPECT_EQ(drawnInstances(), 2u);
    (void)shown;
    (void)behind;
}

TEST_F(Stage, ChildrenFollowTheirParentsTransform) {
    GameObject& parent = engine.createObject("Parent");
    parent.transform().localPosition = {5, 0, 0};
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = object({1, 0, 0}, Mesh::box({1, 1, 1}), Material::make(glm::vec3(1.0f)));
    child.setParent(&parent, false);
    build();
    ASSERT_EQ(list.instances().size(), 2u);  // seen by the camera, and casting
    const InstanceData& in = list.instances()[0];
    EXPECT_FLOAT_EQ(in.rows[0].w, 7.0f);  // 5 + 2 * 1
    EXPECT_FLOAT_EQ(in.rows[0].x, 2.0f);
}

TEST_F(Stage, SeeThroughMaterialsBlendBackToFrontAndCastNoShadow) {
    const MaterialRef glassNear = Material::make(glm::vec4(1, 1, 1, 0.5f));
    const MaterialRef glassFar = Material::make(glm::vec4(1, 0, 0, 0.5f));
    object({0, 0, 20}, Mesh::box({1, 1, 1}), glassNear);
    object({0, 0, -20}, Mesh::box({1, 1, 1}), glassFar);
    build();
    ASSERT_EQ(list.transparent().size(), 2u);
    EXPECT_EQ(list.transparent()[0].material, glassFar.get());
    EXPECT_TRUE(list.opaque().empty());
    EXPECT_TRUE(list.shadowCasters().empty());
}

TEST_F(Stage, FarObjectsUseCoarserMeshesAndShadowsAModerateCopy) {
    const MaterialRef m = Material::make(glm::vec3(1.0f));
    const MeshRef ball = Mesh::sphere(1.0f);
    object({0, 10, 27}, ball, m);    // three units from the eye: full detail
    object({0, 0, -100}, ball, m);   // far away
    build();
    ASSERT_EQ(list.opaque().size(), 2u);
    const std::size_t a = list.opaque()[0].mesh->triangleCount(), b = list.opaque()[1].mesh->triangleCount();
    EXPECT_EQ(std::max(a, b), ball->triangleCount());
    EXPECT_LT(std::min(a, b), ball->triangleCount() / 2);
    // Not the blocky stand-in: a near shadow would show its corners.
    for (const DrawBatch& s : list.shadowCasters()) EXPECT_EQ(s.mesh, &ball->atDetail(DrawList::kMovingShadowDetail));
}

// What holds still is drawn from kept maps and merged buffers; the signatures tell the
// renderer when to make them again.
TEST_F(Stage, StillObjectsMoveToKeptCastersAndMergedPartsUntilTheyMove) {
    const MaterialRef m = Material::make(glm::vec3(0.6f));
    GameObject& rock = object({0, 0, 0}, Mesh::box({1, 1, 1}), m);
    GameObject& walker = object({2, 0, 0}, Mesh::box({1, 1, 1}), m);
    auto casters = [](const std::vector<DrawBatch>& batches) {
        std::uint32_t n = 0;
        for (const DrawBatch& b : batches) n += b.count;
        return n;
    };
    for (unsigned f = 0; f <= DrawList::kStillFrames; ++f) {
        walker.transform().localPosition.x = 2.0f + 0.01f * static_cast<float>(f);
        build();
    }
    EXPECT_EQ(casters(list.stillCasters()), 1u);
    EXPECT_EQ(casters(list.shadowCasters()), 1u);
    EXPECT_EQ(list.stillMerged().size(), 1u) << "the still box is small and plain: merged once";
    EXPECT_EQ(drawnInstances(), 1u) << "only the walker is instanced";
    const std::uint64_t casterPrint = list.stillCasterSignature(), mergedPrint = list.stillMergedSignature();
    build();
    EXPECT_EQ(list.stillCasterSignature(), casterPrint) << "nothing changed: the kept map stays";
    EXPECT_EQ(list.stillMergedSignature(), mergedPrint);
    // The rock is pushed: it leaves the kept set at once, and the signatures say so.
    rock.transform().localPosition.x = -1.0f;
    build();
    EXPECT_TRUE(list.stillCasters().empty());
    EXPECT_TRUE(list.stillMerged().empty());
    EXPECT_NE(list.stillCasterSignature(), casterPrint);
    EXPECT_NE(list.stillMergedSignature(), mergedPrint);
    EXPECT_EQ(casters(list.shadowCasters()), 2u);
}

TEST_F(Stage, ANewListInAnOldListsPlaceTrustsNoOldBatches) {
    const MaterialRef a = Material::make(glm::vec3(1.0f)), b = Material::make(glm::vec3(0.5f));
    for (int i = 0; i < 5; ++i) object({i * 1.0f, 0, 0}, Mesh::box({1, 1, 1}), i % 2 ? a : b);
    std::optional<DrawList> lists;
    lists.emplace().build(RenderRegistry::of(engine).meshes.items(), view);
    ASSERT_EQ(lists->opaque().size(), 2u);
    lists.reset();
    // The same storage, a fresh list: the renderers' cached batch numbers mean nothing to it.
    view.shadows = false;
    lists.emplace().build(RenderRegistry::of(engine).meshes.items(), view);
    ASSERT_EQ(lists->opaque().size(), 2u);
    EXPECT_EQ(lists->opaque()[0].count + lists->opaque()[1].count, 5u);
}

TEST_F(Stage, CullingMaskSkipsLayers) {
    GameObject& ui = object({0, 0, 0}, Mesh::box({1, 1, 1}), Material::make(glm::vec3(1.0f)));
    ui.setLayer(5);
    object({1, 0, 0}, Mesh::box({1, 1, 1}), Material::make(glm::vec3(1.0f)));
    view.cullingMask = ~(1u << 5);
    build();
    EXPECT_EQ(drawnInstances(), 1u);
}

TEST(ShadowBox, CoversTheStretchInFrontOfTheCamera) {
    const glm::mat4 v = glm::lookAt(glm::vec3(0, 25, 45), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 p = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    const glm::vec3 sun = glm::normalize(glm::vec3(1, -1.5f, -0.5f));
    const ShadowBox whole = fitShadowBox(p * v, sun, 2048);
    // Shadows fall on ground between -2 and 2, from things up to 15 high.
    const ShadowBox box = fitShadowBox(p * v, sun, 2048, {-4.0f, 17.0f});
    const Frustum f = Frustum::fromMatrix(box.viewProjection);
    // Ground the camera sees within 100 units, and the top of a tree on it, are in the box;
    // so is a tree between the sun and that ground.
    for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(-30, 0, -30), glm::vec3(30, 0, 20), glm::vec3(0, 0, -40),
                                  glm::vec3(-20, 10, -20), glm::vec3(-40, 8, -45)})
        EXPECT_TRUE(f.containsSphere(point, 0.0f)) << point.x << "," << point.y << "," << point.z;
    EXPECT_LT(box.texelWorldSize, whole.texelWorldSize);
    EXPECT_LT(box.texelWorldSize, 0.09f);  // two texels across an animal's leg
}

// The boxes hold still while the camera drifts a little (the kept map of what never moves
// stays valid), and follow it once it has gone further.
TEST(ShadowBox, BoxesMoveInWholeStepsAndKeepTheFocusInside) {
    const glm::vec3 sun = glm::normalize(glm::vec3(1, -1.5f, -0.5f));
    const ShadowBox a = fitFocusBox({10.0f, 0.0f, 5.0f}, sun, 40.0f, 2048, 16.0f);
    const ShadowBox b = fitFocusBox({10.05f, 0.0f, 5.02f}, sun, 40.0f, 2048, 16.0f);
    const ShadowBox c = fitFocusBox({16.0f, 0.0f, 5.0f}, sun, 40.0f, 2048, 16.0f);
    EXPECT_EQ(a.viewProjection, b.viewProjection);
    EXPECT_NE(a.viewProjection, c.viewProjection);
    for (const ShadowBox& box : {a, c}) {
        const Frustum f = Frustum::fromMatrix(box.viewProjection);
        EXPECT_TRUE(f.containsSphere({16.0f, 0.0f, 5.0f}, 12.0f));
        EXPECT_TRUE(f.containsSphere({13.0f, 12.0f, 5.0f}, 1.0f)) << "a tree top above the focus casts";
    }
    const glm::mat4 p = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    const auto wide = [&](const glm::vec3& eye) {
        return fitShadowBox(p * glm::lookAt(eye, eye + glm::vec3(0, -0.5f, -1), glm::vec3(0, 1, 0)), sun, 2048,
                            {-4.0f, 17.0f}, 16.0f);
    };
    EXPECT_EQ(wide({0, 25, 45}).viewProjection, wide({0.01f, 25, 45}).viewProjection);
}

// Every caster goes into a map that is read where its shadow falls: deep inside the sharp
// map only there; near its edge, or beyond it, into the wide map as well or instead.
TEST(ShadowBox, AnimalsGoIntoTheMapsTheirShadowsAreReadFrom) {
    const glm::vec3 sun = glm::normalize(glm::vec3(1, -1.5f, -0.5f));
    const glm::mat4 p = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    SkinnedRenderer::SunMaps maps;
    maps.viewProjection[0] = fitFocusBox({0.0f, 0.0f, 0.0f}, sun, 40.0f, 1024, 16.0f).viewProjection;
    maps.viewProjection[1] =
        fitShadowBox(p * glm::lookAt(glm::vec3(0, 25, 45), glm::vec3(0), glm::vec3(0, 1, 0)), sun, 1024, {-4.0f, 17.0f}, 16.0f)
            .viewProjection;
    maps.count = 2;
    const SkinnedRenderer::MapBoxes boxes(maps);
    // Where in the sharp map a point lands, in its texture's terms (the shaders' test).
    const auto sharpAt = [&](const glm::vec3& w) { return glm::vec3(maps.viewProjection[0] * glm::vec4(w, 1.0f)) * 0.5f + 0.5f; };
    struct Case {
        glm::vec3 centre;
        float radius;
        unsigned maps;
    };
    for (const Case& c : {Case{{0, 1, 0}, 1.0f, 1u}, Case{{5, 1, -3}, 1.5f, 1u}, Case{{40, 1, 10}, 1.0f, 2u},
                          Case{{0, 1, 250}, 1.0f, 0u}}) {
        EXPECT_EQ(boxes.casting(c.centre, c.radius), c.maps) << c.centre.x << ", " << c.centre.z;
    }
    // Walking out of the sharp map: the wide map takes the animal before the sharp map stops
    // being read where it stands, and the sharp map keeps it until it has wholly left.
    for (float x = 0.0f; x < 40.0f; x += 0.25f) {
        const glm::vec3 at(x, 1.0f, x * 0.3f);
        const unsigned m = boxes.casting(at, 1.0f);
        // The ground under the animal, and its shadow's far end, read the same map as its body.
        for (const glm::vec3& probe : {at, at + glm::vec3(0, -1, 0), at + sun * 2.0f}) {
            const glm::vec3 q = sharpAt(probe);
            const bool sharp = q.x > 0.01f && q.y > 0.01f && q.x < 0.99f && q.y < 0.99f && q.z < 1.0f;
            if (sharp) EXPECT_TRUE(m & 1u) << "x " << x << ": read from the sharp map, missing from it";
            else EXPECT_TRUE(m & 2u) << "x " << x << ": read from the wide map, missing from it";
        }
    }
    // Without the wide map, everything in the sharp box goes there.
    maps.count = 1;
    EXPECT_EQ(SkinnedRenderer::MapBoxes(maps).casting({40, 1, 10}, 1.0f), 0u);
    EXPECT_EQ(SkinnedRenderer::MapBoxes(maps).casting({5, 1, -3}, 1.5f), 1u);
}

}  // namespace
}  // namespace apex
