#include "platform/kit/MinimapPicture.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace apex {

void MinimapPicture::describe(FieldList& fields) {
    fields.add("camera", camera);
    fields.add("picture", picture);
    fields.add("worldCamera", worldCamera);
    fields.add("pictureSize", pictureSize);
}

// As early as it can, so the map camera never draws a frame over the whole screen.
void MinimapPicture::awake() { connect(); }

// Cameras made after this object are there by now.
void MinimapPicture::start() {
    connect();
    if (!mapDone_)
        logDebug("MinimapPicture " + gameObject().path() + " finds no minimap camera: the map panel stays empty.");
}

void MinimapPicture::lateUpdate() {
    if (!mapDone_) return;
    const Camera* map = camera.get();
    // A cut-away or cut-scene camera that comes on later draws the world too: the flags,
    // high over the animals, would hang in its sky.
    for (Camera* c : RenderRegistry::current().cameras.items())
        if (c != map && !c->targetTexture) c->cullingMask &= ~layerBit(kMinimapLayer);
    if (Image* i = picture.get()) i->setEnabled(map && map->gameObject().activeInHierarchy());
}

void MinimapPicture::connect() {
    if (!mapDone_) {
        if (!camera)
            if (MinimapCamera* follower = findFirst<MinimapCamera>()) camera = follower->gameObject().getComponent<Camera>();
        if (!picture) picture = gameObject().getComponent<Image>();
        if (Camera* map = camera.get()) {
            if (!map->targetTexture) {
                const int side = std::clamp(pictureSize, 16, 2048);
                map->targetTexture = Texture::target(side, side, "Minimap");
            }
            if (Image* i = picture.get()) i->sprite.texture = map->targetTexture;
            mapDone_ = true;
        }
    }
    if (!worldDone_) {
        if (!worldCamera) worldCamera = Camera::main();
        if (Camera* world = worldCamera.get(); world && world != camera.get()) {
            world->cullingMask &= ~layerBit(kMinimapLayer);
            worldDone_ = true;
        }
    }
}

}  // namespace apex
