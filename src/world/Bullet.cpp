/*
 * start() books the timed removal and update() moves the shot without scaling by frame time; a
 * trigger contact with a matching name ends it early, while other contacts let it fly on.
 */
#include "world/Bullet.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/Collider.h"

namespace apex::world {

void Bullet::describe(FieldList& fields) { fields.add("shoot", shoot); }

void Bullet::start() { destroy(gameObject(), kLifeSeconds); }

void Bullet::update() { transform().translate(transform().forward() * kStepPerFrame); }

void Bullet::onTriggerEnter(Collider& other) {
    GameObject& struck = other.gameObject();
    if (struck.name() != "Cube") return;
    destroy(struck);
    destroy(gameObject());
}

}  // namespace apex::world
