// Where the camera stands while a quest's briefing is read: a wide look over the place the
// quest is played in, the animal small in the foreground below the briefing card.

#include <algorithm>

#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Terrain.h"

namespace apex::missions {
namespace {

// Behind and above the animal, looking over it at the clearing ahead: the animal stands
// under the card, the clearing and the forest round it fill the rest of the screen. The aim
// is at the start's own level, so a hill or a valley beyond the clearing does not tip the
// view into the sky or the ground.
constexpr float kBehind = 9.0f;
constexpr float kAbove = 5.0f;
constexpr float kLookAhead = 18.0f;
// The camera never dips closer than this to the ground below it.
constexpr float kClearance = 2.0f;

}  // namespace

void QuestManager::frameBriefing(const GameObject& root) {
    GameObject* camera = OtherCam.get();
    if (!camera) return;
    if (cutAway_.camera.get() != camera) {
        cutAway_.camera = camera;
        cutAway_.position = camera->transform().localPosition;
        cutAway_.rotation = camera->transform().localRotation;
    }
    if (const GameObject* view = root.findChild("BriefingView")) {
        camera->transform().setPosition(view->transform().position());
        camera->transform().setRotation(view->transform().rotation());
        return;
    }
    const glm::vec3 start = root.transform().position();
    glm::vec3 ahead = root.transform().forward();
    ahead.y = 0.0f;
    ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, -1);
    glm::vec3 eye = start - ahead * kBehind + glm::vec3(0, kAbove, 0);
    const glm::vec3 target = start + ahead * kLookAhead;
    if (const Terrain* ground = findFirst<Terrain>()) eye.y = std::max(eye.y, ground->sampleHeight(eye) + kClearance);
    camera->transform().setPosition(eye);
    camera->transform().lookAt(target);
}

void QuestManager::unframeBriefing() {
    GameObject* camera = cutAway_.camera.get();
    if (!camera) return;
    camera->transform().localPosition = cutAway_.position;
    camera->transform().localRotation = cutAway_.rotation;
    cutAway_.camera = {};
}

}  // namespace apex::missions
