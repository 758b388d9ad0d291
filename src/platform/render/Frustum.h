#pragma once
// The six planes of a view volume, for keeping what the camera (or the sun's shadow box)
// cannot see out of the draw calls.

#include <glm/glm.hpp>

namespace apex {

struct Frustum {
    glm::vec4 planes[6];  // (normal, d): inside when dot(normal, p) + d >= 0

    // From a view-projection matrix with GL clip space (-w..w on every axis).
    static Frustum fromMatrix(const glm::mat4& m) {
        Frustum f;
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        f.planes[0] = r3 + r0;
        f.planes[1] = r3 - r0;
        f.planes[2] = r3 + r1;
        f.planes[3] = r3 - r1;
        f.planes[4] = r3 + r2;
        f.planes[5] = r3 - r2;
        for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
        return f;
    }

    bool containsSphere(const glm::vec3& centre, const float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // Whether any of the box from lo to hi may be inside: no plane has all of it behind.
    bool containsBox(const glm::vec3& lo, const glm::vec3& hi) const {
        const glm::vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -glm::dot(glm::abs(glm::vec3(p)), half)) return false;
        return true;
    }
    // Whether the whole sphere is inside (containsSphere: whether any of it is).
    bool holdsSphere(const glm::vec3& centre, const float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < radius) return false;
        return true;
    }
};

}  // namespace apex
