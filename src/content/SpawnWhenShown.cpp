#include "content/SpawnWhenShown.h"

#include "platform/kit/ParticleEmitter.h"

namespace apex::content {

void SpawnWhenShown::onEnable() {
    const GameObject* made = prefab.get();
    if (!made) {
        logDebug(gameObject().path() + " is shown but has nothing to build (its prefab is not set).");
        return;
    }
    const Transform& here = transform();
    GameObject* copy = made->prefab() ? instantiate(made->prefab(), here.position(), here.rotation())
                                      : instantiate(*made, here.position(), here.rotation());
    if (!copy) return;
    copy->setActive(true);
    // A spray flies in the world's directions: it is turned the way the copy faces (a spray
    // written along -Z goes where the copy looks).
    for (ParticleEmitter* spray : copy->getComponentsInChildren<ParticleEmitter>())
        spray->direction = here.rotation() * spray->direction;
}

// Hidden again a frame later, so the next show builds again.
void SpawnWhenShown::update() { gameObject().setActive(false); }

}  // namespace apex::content
