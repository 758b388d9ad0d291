#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Conventions: Y is up, an object looks along its -Z axis ("forward"), angles in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace apex {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;  // world, degrees
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 worldScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
    void rotate(const glm::vec3& eulerDegrees);  // about the object's own axes
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    static glm::quat fromEuler(const glm::vec3& degrees);

private:
    GameObject* owner_;
};

}  // namespace apex
