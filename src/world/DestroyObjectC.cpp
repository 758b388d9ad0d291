#include "world/DestroyObjectC.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace apex::world {

void DestroyObjectC::describe(FieldList& fields) {
    fields.add("duration", duration);
    fields.add("DestroyEffect", DestroyEffect);
}

void DestroyObjectC::start() { startRoutine(removal()); }

Routine DestroyObjectC::removal() {
    if (const GameObject* effect = DestroyEffect.get()) {
        instantiate(*effect, transform().position(), effect->transform().rotation());
        co_await wait(kEffectSeconds);
        if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
        destroy(gameObject(), kEffectSeconds);
        co_return;
    }
    if (gameObject().compareTag("DeathBody") && gameObject().getComponent<Rigidbody>()) {
        co_await wait(duration);
        // The routine ends with its object, so a carcass eaten or removed meanwhile is never
        // reached here; the body may have been taken off it, though.
        if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->useGravity = true;
            body->wakeUp();
        }
        destroy(gameObject(), kFallSeconds);
        co_return;
    }
    destroy(gameObject(), duration);
}

}  // namespace apex::world
