// Bullet shapes from the colliders' settings.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WorldImpl.h"

namespace apex {

using namespace detail;

namespace {

// Lower limit for box half extents and for radii, so a size or scale of zero still gives a shape
// with some volume.
constexpr float kSmallest = 1e-3f;

std::unique_ptr<btCollisionShape> emptyShape() { return std::make_unique<btSphereShape>(kSmallest); }

}  // namespace

// Rebuilds a part from its collider's current settings. The description, trigger flag and scale
// are stored because syncBody compares them with the live values to notice a change.
void PhysicsWorld::Impl::buildShape(Part& p, const glm::vec3& objectScale) {
    const Collider& c = *p.collider;
    p.desc = c.shapeDesc();
    p.trigger = c.isTrigger;
    p.scale = objectScale;
    // Released in order of dependence: the shape points into the triangle array, and the array
    // into the mesh data that keep holds.
    p.shape.reset();
    p.triangles.reset();
    p.keep.reset();
    p.terrain = nullptr;
    // Controllers keep their size whatever the object's scale.
    const glm::vec3 s = p.isController ? glm::vec3(1.0f) : glm::abs(objectScale);
    // The collider's centre is scaled but not rotated; placeBody puts the body's rotation in front
    // of this offset.
    p.local = btTransform(btQuaternion::getIdentity(), toBt(p.desc.center * s));

    switch (p.desc.type) {
        case ShapeType::Box: {
            // The size is the full edge length and Bullet wants half: size 2 at scale 3 gives 3.
            const glm::vec3 half = glm::max(glm::abs(p.desc.size) * s * 0.5f, glm::vec3(kSmallest));
            p.shape = std::make_unique<btBoxShape>(toBt(half));
            // Bullet keeps boxes rounded by a margin; small boxes need a smaller one.
            p.shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            break;
        }
        case ShapeType::Sphere: {
            // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 at scale (1,
            // 2, 1) becomes 1.
            const float r = std::max(kSmallest, p.desc.size.x * std::max({s.x, s.y, s.z}));
            p.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeType::Capsule: {
            const float r = std::max(kSmallest, p.desc.size.x * std::max(s.x, s.z));
            // The height is measured over both caps, while Bullet wants only the straight part
            // between them. Height 2 with radius 0.5 leaves 1; height 0.6 with the same radius
            // leaves 0, which is a ball.
            const float h = p.desc.size.y * s.y;
            p.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
            break;
        }
        case ShapeType::Mesh:
        case ShapeType::ConvexMesh: {
            const auto* mc = dynamic_cast<const MeshCollider*>(&c);
            const auto& mesh = mc ? mc->mesh : nullptr;
            if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) {
                logDebug("MeshCollider on '" + p.owner->name() + "' has no triangles; it collides as a point. " +
                         "Give it a mesh with vertices and three indices per triangle.");
                p.shape = emptyShape();
                break;
            }
            if (p.desc.type == ShapeType::ConvexMesh) {
                auto hull = std::make_unique<btConvexHullShape>();
                // The scale is baked into the points, which the hull copies, so it needs no hold
                // on the mesh. Passing false puts off the bounds until all points are in.
                for (const glm::vec3& v : mesh->vertices) hull->addPoint(toBt(v * s), false);
                hull->recalcLocalAabb();
                p.shape = std::move(hull);
                break;
            }
            // Bullet reads the indices and vertices in place, without copying them. The casts are
            // there because its interface takes pointers to non-const data.
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3),
                reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())), 3 * sizeof(std::uint32_t),
                static_cast<int>(mesh->vertices.size()), const_cast<float*>(&mesh->vertices.front().x),
                sizeof(glm::vec3));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            // Scaling the shape leaves the shared vertices untouched.
            shape->setLocalScaling(toBt(s));
            p.triangles = std::move(array);
            p.shape = std::move(shape);
            // Holds the mesh for as long as Bullet points into its arrays.
            p.keep = mesh;
            break;
        }
        case ShapeType::Terrain: {
            const auto* tc = dynamic_cast<const TerrainCollider*>(&c);
            const auto& data = tc ? tc->data : nullptr;
            // One cell needs 2 x 2 samples. The cast comes before the multiplication so the
            // product can't overflow an int.
            if (!data || data->samplesX < 2 || data->samplesZ < 2 ||
                data->heights.size() < static_cast<std::size_t>(data->samplesX) * data->samplesZ) {
                logDebug("TerrainCollider on '" + p.owner->name() + "' has no height samples; nothing stands on it. " +
                         "Give it TerrainData with at least 2 x 2 samples.");
                p.shape = emptyShape();
                break;
            }
            // The height range gives the field its bounds and its centre: heights from 2 to 10
            // place the shape 6 above the data's origin.
            const auto [lo, hi] = std::minmax_element(data->heights.begin(), data->heights.end());
            auto field = std::make_unique<btHeightfieldTerrainShape>(data->samplesX, data->samplesZ,
                                                                     data->heights.data(), *lo, *hi, 1, false);
            // Samples are one unit apart until scaled, so spacing applies to x and z while heights
            // stay as stored. The object's scale plays no part for terrain.
            field->setLocalScaling(btVector3(data->spacing, 1.0f, data->spacing));
            field->buildAccelerator();
            // Bullet centres a heightfield on its bounding box.
            p.local = btTransform(btQuaternion::getIdentity(),
                                  btVector3(data->origin.x + data->sizeX() * 0.5f, data->origin.y + (*lo + *hi) * 0.5f,
                                            data->origin.z + data->sizeZ() * 0.5f));
            p.shape = std::move(field);
            p.keep = data;
            // A plain pointer, valid only while keep holds the same data.
            p.terrain = data.get();
            p.terrainMin = *lo;
            p.terrainMax = *hi;
            break;
        }
    }
}

}  // namespace apex
