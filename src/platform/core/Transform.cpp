/*
 * Converts between an object's local values and world space by walking up the chain of parents.
 * Only local values are stored: the world getters recurse to the root on each call, and the world
 * setters bring their value into the parent's space before storing it. Moving a parent therefore
 * moves its children with nothing to update, at a cost that grows with depth.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace apex {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition;
    return p->transformPoint(localPosition);
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's part is taken off on the left: under a parent
    // turned 90 degrees about Y, a world yaw of 120 is stored as 30.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    // Yaw about Y, then pitch about X, then roll about Z, as a character turns and looks.
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::eulerAngles() const {
    const glm::mat3 m = glm::mat3_cast(rotation());
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    const float sx = -m[2][1];
    // Rounding can push sx just past 1, where asin would return NaN.
    const float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // axis and cannot be told apart, so yaw takes the whole turn and roll reads 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // atan2 and asin give negative angles too; -30 is reported as 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

glm::vec3 Transform::worldScale() const {
    const Transform* p = parent();
    return p ? p->worldScale() * localScale : localScale;
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::rotate(const glm::vec3& eulerDegrees) { localRotation = localRotation * fromEuler(eulerDegrees); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    // A target closer than a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 u = up;
    // A view direction almost parallel to up leaves the roll undefined, so Z stands in for up.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAt(f, u));
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // Scale, then rotate, then move, the same order as localToWorld: with scale 2, no rotation and
    // position x = 1, local x = 3 becomes 7.
    const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const Transform* p = parent();
    const glm::vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    // Undoes transformPoint in reverse order, (7 - 1) / 2 = 3. No component of localScale may be
    // zero, since it is the divisor.
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

}  // namespace apex
