#pragma once
// Private to the physics layer: exact tests of a point or a sphere against one collider's
// shape, for overlap queries (after the broadphase) and for rays that start inside.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/WorldImpl.h"

namespace apex::detail {

// The shape's frame in the world, as Bullet has it now.
btTransform partFrame(const Part& p);
// Whether a sphere touches the part's shape. The terrain never does.
bool sphereTouches(const Part& p, const btVector3& center, float radius);
// Whether a point lies strictly inside a solid part (boxes, spheres, capsules, hulls).
bool pointInside(const Part& p, const btVector3& point);

// Rays against the simple solids, solved exactly (Bullet would run a general convex cast).
// `dir` is unit length; a hit gives the distance along it and the outward normal. A ray
// that starts inside misses.
bool isSimpleSolid(const Part& p);
bool raySimpleSolid(const Part& p, const btVector3& origin, const btVector3& dir, btScalar length, btScalar& distance,
                    btVector3& normal);
// A ray against the terrain's triangles (split as Bullet splits them, so rays meet the
// ground where rigid bodies rest), walking the grid cell by cell and skipping cells the
// ray passes above. The normal faces the ray's origin.
bool rayTerrain(const Part& p, const btVector3& origin, const btVector3& dir, btScalar length, btScalar& distance,
                btVector3& normal);

// Controllers sweep upright capsules, and what they meet most is other controllers.
// Upright capsule against upright capsule (or sphere) solved exactly: a few quadratics
// instead of a general convex cast.
bool isUprightRound(const Part& p);
// The capsule (radius, half of its straight part) moves from `from` by `move`. On a hit:
// the fraction of the move, the normal from the obstacle toward the mover and the point
// of contact on the obstacle. Already touching counts only when moving closer.
bool sweepUprightCapsule(const Part& obstacle, const btVector3& from, const btVector3& move, btScalar radius,
                         btScalar halfSegment, btScalar& fraction, btVector3& normal, btVector3& point);

}  // namespace apex::detail
