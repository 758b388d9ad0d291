/*
 * Answers overlap, containment, ray and sweep questions about one physics part at a time, working
 * from the part's current state and changing nothing in it. The point and sphere tests mostly find
 * the closest point of the shape and compare squared distances, while hulls go through Bullet's
 * GJK solver. The ray and sweep functions offered to callers write their output arguments only
 * when they return true. Two predicates act as gates: isSimpleSolid goes with raySimpleSolid, and
 * isUprightRound must hold before sweepUprightCapsule is called. Terrain rays read the height grid
 * directly instead of a Bullet shape.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/TerrainData.h"

namespace apex::detail {

namespace {

// Projects p onto the line through a and b and clamps the parameter to the segment. A segment of
// almost no length returns a, which avoids the division by zero and lets a capsule without a
// straight part behave as a sphere.
btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    if (len2 <= SIMD_EPSILON) return a;
    const btScalar t = std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
    return a + ab * t;
}

// Closest point to p on triangle abc, found by the Voronoi region of the triangle p lies in.
btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The six dot products d1 to d6 place p relative to each corner along the two edges that leave
    // a. Corners are tested before the edges next to them, so each later test can rely on the
    // earlier regions being ruled out.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unnormalised barycentric weights of c, b and a. A weight at or below
    // zero means p projects onto or beyond the edge opposite that corner, so the answer is on that
    // edge if p also falls between its ends.
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face region is left, so dividing by the sum turns the weights into fractions and
    // gives the projection of p onto the plane.
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Collects the answer of a mesh query: set center and radius2 in the mesh's local space before the
// traversal, then read touching. Once one triangle is near enough, the rest skip the distance
// computation.
struct NearTriangle final : btTriangleCallback {
    btVector3 center;
    btScalar radius2;
    bool touching = false;
    void processTriangle(btVector3* t, int, int) override {
        if (!touching && (closestOnTriangle(center, t[0], t[1], t[2]) - center).length2() <= radius2) touching = true;
    }
};

// Runs GJK between a sphere and a convex shape; the EPA solver supplies a negative distance when
// they overlap. The radius is raised to at least 1e-4, so the zero radius passed by pointInside
// becomes a tiny sphere.
bool gjkTouches(const btConvexShape& shape, const btTransform& frame, const btVector3& center, const float radius) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&sphere, &shape, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), center);
    input.m_transformB = frame;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance <= 0;
}

}  // namespace

// In a compound body the part is a child with its own offset, so that offset is applied after the
// body's transform. Otherwise the body's transform already is the shape's frame.
btTransform partFrame(const Part& p) {
    const btTransform& body = p.body->object->getWorldTransform();
    return p.body->compound ? body * p.local : body;
}

// Contact counts as touching, hence the inclusive comparisons here, while pointInside uses strict
// ones for its spheres, capsules and boxes.
bool sphereTouches(const Part& p, const btVector3& center, const float radius) {
    const btTransform frame = partFrame(p);
    switch (p.desc.type) {
        case ShapeType::Sphere: {
            const btScalar r = static_cast<const btSphereShape&>(*p.shape).getRadius() + radius;
            return (center - frame.getOrigin()).length2() <= r * r;
        }
        case ShapeType::Capsule: {
            const auto& cap = static_cast<const btCapsuleShape&>(*p.shape);
            // Column 1 is the capsule's own y axis in world space, and Bullet's half height covers
            // only the straight part, so the two ends are the centres of the round caps.
            const btVector3 axis = frame.getBasis().getColumn(1) * cap.getHalfHeight();
            const btVector3 q = closestOnSegment(center, frame.getOrigin() - axis, frame.getOrigin() + axis);
            const btScalar r = cap.getRadius() + radius;
            return (center - q).length2() <= r * r;
        }
        case ShapeType::Box: {
            const auto& box = static_cast<const btBoxShape&>(*p.shape);
            const btVector3 half = box.getHalfExtentsWithMargin();
            const btVector3 local = frame.invXform(center);
            // Clamping the local centre to the box gives the closest point of the box. With half
            // size 1 and a centre at x = 3, q is at x = 1 and the distance is 2; a centre inside
            // the box is its own closest point, so the distance is 0 and it touches.
            const btVector3 q(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
            return (local - q).length2() <= radius * radius;
        }
        case ShapeType::Mesh: {
            // The cast below is valid only for Bullet's BVH triangle mesh, so a mesh part holding
            // another kind of shape reports no contact.
            if (p.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
            NearTriangle near;
            near.center = frame.invXform(center);
            near.radius2 = radius * radius;
            const btVector3 r(radius, radius, radius);
            // The box around the sphere only narrows down the candidate triangles; NearTriangle
            // then makes the exact distance test.
            static_cast<const btBvhTriangleMeshShape&>(*p.shape).processAllTriangles(&near, near.center - r,
                                                                                      near.center + r);
            return near.touching;
        }
        case ShapeType::ConvexMesh:
            return gjkTouches(static_cast<const btConvexShape&>(*p.shape), frame, center, radius);
        case ShapeType::Terrain:
            return false;
    }
    return false;
}

bool pointInside(const Part& p, const btVector3& point) {
    const btTransform frame = partFrame(p);
    switch (p.desc.type) {
        case ShapeType::Sphere: {
            const btScalar r = static_cast<const btSphereShape&>(*p.shape).getRadius();
            return (point - frame.getOrigin()).length2() < r * r;
        }
        case ShapeType::Capsule: {
            const auto& cap = static_cast<const btCapsuleShape&>(*p.shape);
            const btVector3 axis = frame.getBasis().getColumn(1) * cap.getHalfHeight();
            const btVector3 q = closestOnSegment(point, frame.getOrigin() - axis, frame.getOrigin() + axis);
            return (point - q).length2() < cap.getRadius() * cap.getRadius();
        }
        case ShapeType::Box: {
            const btVector3 half = static_cast<const btBoxShape&>(*p.shape).getHalfExtentsWithMargin();
            const btVector3 local = frame.invXform(point);
            return std::abs(local.x()) < half.x() && std::abs(local.y()) < half.y() && std::abs(local.z()) < half.z();
        }
        case ShapeType::ConvexMesh:
            return gjkTouches(static_cast<const btConvexShape&>(*p.shape), frame, point, 0.0f);
        case ShapeType::Mesh:
        case ShapeType::Terrain:
            return false;  // open surfaces: a ray from behind passes their back faces instead
    }
    return false;
}

bool isSimpleSolid(const Part& p) {
    return p.desc.type == ShapeType::Sphere || p.desc.type == ShapeType::Capsule || p.desc.type == ShapeType::Box;
}

namespace {

// Solves t * t + 2 * b * t + cc = 0 for the nearer root, which holds only when d has unit length.
// Five units from the centre of a unit sphere and heading straight at it, b = -5, cc = 24 and disc
// = 1, so t = 4. A sphere behind the ray gives a negative t and misses.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, const btScalar r, btScalar& t) {
    const btVector3 oc = o - c;
    const btScalar b = oc.dot(d);
    const btScalar cc = oc.length2() - r * r;
    if (cc < 0) return false;  // starts inside
    const btScalar disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

bool raySimpleSolid(const Part& p, const btVector3& o, const btVector3& d, const btScalar length, btScalar& distance,
                    btVector3& normal) {
    const btTransform frame = partFrame(p);
    switch (p.desc.type) {
        case ShapeType::Sphere: {
            const btScalar r = static_cast<const btSphereShape&>(*p.shape).getRadius();
            btScalar t;
            if (!raySphere(o, d, frame.getOrigin(), r, t) || t > length) return false;
            distance = t;
            normal = (o + d * t - frame.getOrigin()) / r;
            return true;
        }
        case ShapeType::Capsule: {
            const auto& cap = static_cast<const btCapsuleShape&>(*p.shape);
            const btScalar r = cap.getRadius();
            const btVector3 axis = frame.getBasis().getColumn(1) * cap.getHalfHeight();
            const btVector3 a = frame.getOrigin() - axis, b = frame.getOrigin() + axis;
            if ((o - closestOnSegment(o, a, b)).length2() < r * r) return false;  // starts inside
            // The side: points at distance r from the axis line, between the ends.
            const btVector3 ba = b - a, oa = o - a;
            // These products let the side be solved without normalising the axis, so the whole
            // quadratic is scaled by baba. With ends at y = -1 and 1, radius 0.5 and a ray from x
            // = 3 along -x at y = 0, qa = 4, qb = -12, qc = 35 and h = 4, giving t = 2.5.
            const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.dot(oa);
            const btScalar qa = baba - bard * bard;
            btScalar best = length + 1;
            // qa vanishes when the ray runs along the axis or the segment has no length. The side
            // is then skipped and the caps alone decide.
            if (qa > SIMD_EPSILON * baba) {
                const btScalar qb = baba * rdoa - baoa * bard;
                const btScalar qc = baba * oaoa - baoa * baoa - r * r * baba;
                const btScalar h = qb * qb - qa * qc;
                if (h >= 0) {
                    const btScalar t = (-qb - std::sqrt(h)) / qa;
                    const btScalar y = baoa + t * bard;
                    // y is the position along the axis scaled by baba, 0 at a and baba at b. Hits
                    // outside that span lie on the endless cylinder but not on the capsule.
                    if (t >= 0 && y > 0 && y < baba) best = t;
                }
            }
            // The caps.
            btScalar t;
            // Whole spheres can stand in for the half caps: their inner halves lie within the
            // capsule, so a ray from outside crosses its real surface earlier and the smaller t
            // wins.
            if (raySphere(o, d, a, r, t) && t < best) best = t;
            if (raySphere(o, d, b, r, t) && t < best) best = t;
            if (best > length) return false;
            distance = best;
            const btVector3 hit = o + d * best;
            normal = (hit - closestOnSegment(hit, a, b)) / r;
            return true;
        }
        case ShapeType::Box: {
            const btVector3 half = static_cast<const btBoxShape&>(*p.shape).getHalfExtentsWithMargin();
            const btVector3 lo = frame.invXform(o);
            // The transpose of a rotation is its inverse, so this turns the direction into box
            // space without moving it, and distances along the ray stay the same.
            const btVector3 ld = frame.getBasis().transpose() * d;
            if (std::abs(lo.x()) < half.x() && std::abs(lo.y()) < half.y() && std::abs(lo.z()) < half.z()) return false;
            btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(ld[i]) < SIMD_EPSILON) {
                    if (std::abs(lo[i]) > half[i]) return false;  // parallel to this slab and outside it
                    continue;
                }
                btScalar t0 = (-half[i] - lo[i]) / ld[i], t1 = (half[i] - lo[i]) / ld[i];
                if (t0 > t1) std::swap(t0, t1);
                // The ray is inside the box once it has entered all three slabs, so the latest
                // entry is the hit and its axis names the face. With half size 1, a start at x =
                // -3 and direction +x, the x slab gives enter = 2 and leave = 4.
                if (t0 > enter) {
                    enter = t0;
                    axis = i;
                }
                leave = std::min(leave, t1);
            }
            // Entering one slab after leaving another means the ray passes beside the box, and a
            // negative entry means the box is behind the start. The axis stays -1 if no direction
            // component was large enough to test.
            if (axis < 0 || enter > leave || enter < 0 || enter > length) return false;
            btVector3 n(0, 0, 0);
            n[axis] = ld[axis] > 0 ? -1 : 1;
            distance = enter;
            normal = frame.getBasis() * n;
            return true;
        }
        default:
            return false;
    }
}

namespace {

// Ray against triangle abc; t along the ray when it crosses (either face).
bool rayTriangle(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, const btVector3& c,
                 btScalar& t) {
    const btVector3 e1 = b - a, e2 = c - a;
    const btVector3 pv = d.cross(e2);
    const btScalar det = e1.dot(pv);
    // A determinant near zero means the ray is parallel to the triangle or the triangle has no
    // area. Using the absolute value keeps hits on both faces.
    if (std::abs(det) < 1e-12f) return false;
    const btScalar inv = 1 / det;
    const btVector3 tv = o - a;
    const btScalar u = tv.dot(pv) * inv;
    if (u < 0 || u > 1) return false;
    const btVector3 qv = tv.cross(e1);
    const btScalar v = d.dot(qv) * inv;
    if (v < 0 || u + v > 1) return false;
    // t can be negative for a triangle behind the origin, so callers have to check it themselves.
    t = e2.dot(qv) * inv;
    return true;
}

}  // namespace

bool rayTerrain(const Part& p, const btVector3& origin, const btVector3& dir, const btScalar length,
                btScalar& distance, btVector3& normal) {
    const TerrainData* data = p.terrain;
    if (!data || !p.body) return false;
    const TerrainData& d = *data;
    const int cellsX = d.samplesX - 1, cellsZ = d.samplesZ - 1;
    const btVector3 base = toBt(p.body->position + d.origin);
    // In grid units: x and z count cells, y stays in world units.
    const btScalar s = d.spacing;
    // Only x and z are divided by the spacing, and the direction is scaled the same way, so t
    // remains a world distance throughout. With a spacing of 2, a ray along +x has v.x = 0.5 and
    // crosses two cells in 4 units.
    const btVector3 o((origin.x() - base.x()) / s, origin.y() - base.y(), (origin.z() - base.z()) / s);
    const btVector3 v(dir.x() / s, dir.y(), dir.z() / s);  // per unit of distance along the ray
    // Clip to the grid's box.
    btScalar t0 = 0, t1 = length;
    // The small padding in height gives perfectly flat terrain, where minimum and maximum are
    // equal, a box with some thickness to clip against.
    const btScalar lo[3] = {0, p.terrainMin - 1e-3f, 0}, hi[3] = {btScalar(cellsX), p.terrainMax + 1e-3f, btScalar(cellsZ)};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(v[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        btScalar a = (lo[i] - o[i]) / v[i], b = (hi[i] - o[i]) / v[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    const auto height = [&](const int x, const int z) { return d.heightAtSample(x, z); };
    const auto vertex = [&](const int x, const int z) { return btVector3(btScalar(x), height(x, z), btScalar(z)); };
    // Walk the cells the ray's shadow crosses, nearest first.
    const btVector3 start = o + v * t0;
    // A ray entering at the far border floors to one past the last cell: with 4 cells and x = 4
    // the clamp gives cell 3.
    int x = std::clamp(static_cast<int>(std::floor(start.x())), 0, cellsX - 1);
    int z = std::clamp(static_cast<int>(std::floor(start.z())), 0, cellsZ - 1);
    const int stepX = v.x() > 0 ? 1 : -1, stepZ = v.z() > 0 ? 1 : -1;
    const btScalar dtX = std::abs(v.x()) > 1e-12f ? 1 / std::abs(v.x()) : BT_LARGE_FLOAT;
    const btScalar dtZ = std::abs(v.z()) > 1e-12f ? 1 / std::abs(v.z()) : BT_LARGE_FLOAT;
    // nextX and nextZ are distances from the ray's origin, not from the clipped start, to the next
    // grid line on each axis; dtX and dtZ are the distances between lines. An axis the ray hardly
    // moves along gets a huge value, so it is never the nearer one while the other axis advances.
    btScalar nextX = std::abs(v.x()) > 1e-12f ? ((v.x() > 0 ? x + 1 : x) - o.x()) / v.x() : BT_LARGE_FLOAT;
    btScalar nextZ = std::abs(v.z()) > 1e-12f ? ((v.z() > 0 ? z + 1 : z) - o.z()) / v.z() : BT_LARGE_FLOAT;
    btScalar enter = t0;
    while (enter <= t1) {
        const btScalar leave = std::min({nextX, nextZ, t1});
        const btScalar h00 = height(x, z), h10 = height(x + 1, z), h01 = height(x, z + 1), h11 = height(x + 1, z + 1);
        const btScalar ya = o.y() + v.y() * enter, yb = o.y() + v.y() * leave;
        // Both triangles stay between the lowest and highest corner, so a stretch of ray wholly
        // above or below all four corners cannot meet them.
        const bool above = std::min(ya, yb) > std::max({h00, h10, h01, h11});
        const bool below = std::max(ya, yb) < std::min({h00, h10, h01, h11});
        if (!above && !below) {
            // The cell's two triangles, split along (x, z+1)-(x+1, z) as Bullet splits them.
            const btVector3 a = vertex(x, z), b = vertex(x, z + 1), c = vertex(x + 1, z), e = vertex(x + 1, z + 1);
            btScalar best = BT_LARGE_FLOAT, t;
            btVector3 n;
            if (rayTriangle(o, v, a, b, c, t) && t >= 0 && t < best) {
                best = t;
                n = (b - a).cross(c - a);
            }
            if (rayTriangle(o, v, c, b, e, t) && t >= 0 && t < best) {
                best = t;
                n = (b - c).cross(e - c);
            }
            if (best <= length) {
                // Normals scale by the inverse of what positions scale by. With a spacing of 2 and
                // a rise of 1 per cell along x, the grid normal (-1, 1, 0) becomes (-0.5, 1, 0),
                // which matches the real slope of one half.
                n = btVector3(n.x() / s, n.y(), n.z() / s);  // back from grid units to world
                n.normalize();
                if (n.dot(dir) > 0) n = -n;
                distance = best;
                normal = n;
                return true;
            }
        }
        if (leave >= t1) break;
        // Steps across whichever grid line comes first. On a tie z goes first, and x follows after
        // a visit of zero length to the cell between.
        if (nextX < nextZ) {
            x += stepX;
            nextX += dtX;
        } else {
            z += stepZ;
            nextZ += dtZ;
        }
        // Must come before the next pass, which reads the heights at x + 1 and z + 1 without a
        // check of its own.
        if (x < 0 || z < 0 || x >= cellsX || z >= cellsZ) break;
        enter = leave;
    }
    return false;
}

bool isUprightRound(const Part& p) {
    // sweepUprightCapsule takes the body's transform as the shape's frame, which is not true for a
    // child of a compound.
    if (p.body->compound || p.body->kind == BodyKind::Terrain) return false;
    if (p.desc.type == ShapeType::Sphere) return true;
    if (p.desc.type != ShapeType::Capsule) return false;
    const btVector3 axis = p.body->object->getWorldTransform().getBasis().getColumn(1);
    // Allows a tilt of about a quarter of a degree. The absolute value accepts a capsule standing
    // on its head, which has the same shape.
    return std::abs(axis.y()) > 0.99999f;
}

// Treats the sweep as the moment when the distance between two vertical segments falls to the sum
// of the radii. The move is cut into at most three pieces, with the mover above, beside or below
// the obstacle, and within each the squared distance is a single quadratic in t. Any obstacle that
// is not a sphere is read as a capsule.
bool sweepUprightCapsule(const Part& obstacle, const btVector3& from, const btVector3& move, const btScalar ra,
                         const btScalar ha, btScalar& fraction, btVector3& normal, btVector3& point) {
    const btTransform& frame = obstacle.body->object->getWorldTransform();
    btScalar rb, hb = 0;
    if (obstacle.desc.type == ShapeType::Sphere) {
        rb = static_cast<const btSphereShape&>(*obstacle.shape).getRadius();
    } else {
        const auto& cap = static_cast<const btCapsuleShape&>(*obstacle.shape);
        rb = cap.getRadius();
        hb = cap.getHalfHeight();
    }
    const btVector3 c = frame.getOrigin();
    // gapFree is the largest height difference between the centres at which the straight parts
    // still overlap. A sphere has hb = 0, so it acts as a capsule with no straight part.
    const btScalar r = ra + rb, gapFree = ha + hb;
    // Distance squared between the two axes as the mover travels: a horizontal part that
    // changes linearly, and a vertical gap once the straight parts no longer overlap.
    const btScalar dx = from.x() - c.x(), dz = from.z() - c.z(), y0 = from.y() - c.y();
    const btScalar mx = move.x(), my = move.y(), mz = move.z();
    // For the piece where the vertical gap is s * dy(t) - gapFree (s = +1 or -1), or zero (s = 0).
    const auto quadratic = [&](const int side, btScalar& qa, btScalar& qb, btScalar& qc) {
        qa = mx * mx + mz * mz;
        qb = 2 * (dx * mx + dz * mz);
        qc = dx * dx + dz * dz - r * r;
        if (side != 0) {
            // g0 is the vertical gap at the start and gm its change over the move. With y0 = 3, my
            // = -4 and gapFree = 1, the gap is 2 - 4t and closes at t = 0.5, exactly where the
            // move is cut.
            const btScalar g0 = side * y0 - gapFree, gm = side * my;
            qa += gm * gm;
            qb += 2 * g0 * gm;
            qc += g0 * g0;
        }
    };
    const auto sideAt = [&](const btScalar t) {
        const btScalar dy = y0 + my * t;
        return dy > gapFree ? 1 : dy < -gapFree ? -1 : 0;
    };
    // The pieces in order along the move.
    btScalar cuts[4] = {0, 1, 1, 1};
    int n = 1;
    if (std::abs(my) > 1e-12f)
        for (const btScalar edge : {(gapFree - y0) / my, (-gapFree - y0) / my})
            if (edge > 0 && edge < 1) cuts[n++] = edge;
    // A mover going up reaches the lower edge first, the reverse of the order in which the edges
    // were added.
    if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[n] = 1;
    btScalar hit = -1;
    for (int k = 0; k < n && hit < 0; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        btScalar qa, qb, qc;
        // The side is taken at the middle of the piece, because at a cut rounding could put it on
        // either side.
        quadratic(sideAt((t0 + t1) * 0.5f), qa, qb, qc);
        const btScalar atStart = (qa * t0 + qb) * t0 + qc;
        if (atStart <= 0) {
            // Touching already: a hit only when getting closer (distance is convex in t).
            if (k == 0 && qb >= 0) return false;
            hit = t0;
            break;
        }
        // The distance does not change over this piece, as when sliding straight up beside the
        // obstacle, and it began outside, so there is no hit here.
        if (qa < 1e-12f) continue;
        const btScalar disc = qb * qb - 4 * qa * qc;
        if (disc < 0) continue;
        // The smaller root is the moment of first contact. From 3 units away along x, moving by -4
        // with radii of 0.5 each, qa = 16, qb = -24 and qc = 8 give t = 0.5, where the axes are 1
        // apart.
        const btScalar t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (t >= t0 && t <= t1) hit = t;
    }
    if (hit < 0) return false;
    fraction = hit;
    // The closest points of the two axes at that moment.
    const btVector3 a = from + move * hit;
    // The vertical spans of the two straight parts. If they overlap, the contact height is the
    // middle of the shared stretch: spans 0 to 2 and 1 to 4 give 1.5. Then ya equals yb and the
    // normal is horizontal.
    const btScalar lowA = a.y() - ha, highA = a.y() + ha, lowB = c.y() - hb, highB = c.y() + hb;
    btScalar yb;
    if (highA < lowB) yb = lowB;
    else if (lowA > highB) yb = highB;
    else yb = (std::max(lowA, lowB) + std::min(highA, highB)) * 0.5f;
    const btScalar ya = std::clamp(yb, lowA, highA);
    btVector3 towardMover(a.x() - c.x(), ya - yb, a.z() - c.z());
    const btScalar len = towardMover.length();
    // When the axes coincide there is no direction between them, so the normal points back against
    // the move.
    normal = len > 1e-6f ? towardMover / len : (move.length2() > 0 ? -move.normalized() : btVector3(0, 1, 0));
    point = btVector3(c.x(), yb, c.z()) + normal * rb;
    return true;
}

}  // namespace apex::detail
