#pragma once
// Which cameras draw this frame, in drawing order. One camera fills the screen: the
// main camera when one is live, otherwise the deepest full-screen camera. Cameras with
// a smaller rectangle (a minimap corner) draw on top of it in order of depth. Cameras
// that draw into a picture are not among them.

#include <vector>

namespace apex {

class Camera;

std::vector<Camera*> camerasToDraw(const std::vector<Camera*>& live, const Camera* mainCamera);

}  // namespace apex
