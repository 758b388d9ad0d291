#pragma once
// The minimap's shared picture: the minimap camera draws into a texture of its own and the
// map panel's image shows it, and the world's cameras (the main one, and any cut-away or
// cut-scene camera that draws to the screen) leave the map's markers out. Put it on the
// panel's image (or point `picture` at one):
//
//   [[object.component]]
//   type = "MinimapPicture"
//   camera = "MinimapCam"         # empty: the scene's MinimapCamera
//   worldCamera = "Main Camera"   # empty: the main camera
//   pictureSize = 256
//
// While the map camera's object is switched off the picture is hidden rather than frozen
// on its last frame.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace apex {

class Camera;
class Image;

class MinimapPicture final : public Component {
public:
    Handle<Camera> camera;       // draws the map
    Handle<Image> picture;       // shows it; the own object's Image when empty
    Handle<Camera> worldCamera;  // draws the world, without the markers
    int pictureSize = 256;       // pixels a side, 16 to 2048

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void connect();
    bool mapDone_ = false, worldDone_ = false;
};

}  // namespace apex
