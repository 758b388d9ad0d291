/*
 * Builds the bot's picture of one frame. Eyes::look starts a fresh View, then lets seeUi fill in
 * the texts, buttons and health bar and seeWorld the animals, marks, obstacles and ground. Nothing
 * carries over from one View to the next except the cached Lists, which hold what is costly to
 * search the scene for. The filters on screen position, distance and flag colour run again each
 * frame, so a cached object still has to be in sight to be reported. The lookups and number
 * readers at the end serve whoever reads the View.
 */
#include "AutoplayView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/StatusC.h"
#include "content/AnimalBody.h"
#include "content/TerrainRecipe.h"
#include "game/GameTags.h"
#include "platform/core/core.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/physics/Collider.h"
#include "platform/ui/ui.h"

#ifdef APEX_WINDOW
#include "platform/render/Camera.h"
#endif

namespace apex::app {
namespace {

constexpr float kSightRange = 140.0f;   // metres the camera makes an animal or a beacon out at
constexpr float kMinimapReach = 30.0f;  // half the minimap's width, in metres around the animal
constexpr float kObstacleReach = 8.0f;
constexpr int kPropsLayer = 8;          // rocks and trees

// Screen pixels become reference units, each axis scaled by itself: on a 2560x1440 screen the
// pixel (640, 360) becomes (320, 180).
glm::vec2 toReference(const glm::vec2 screen) {
    return {screen.x * Screen::kReferenceWidth / static_cast<float>(Screen::width()),
            screen.y * Screen::kReferenceHeight / static_cast<float>(Screen::height())};
}

// The root counts as under itself, and a null object is under nothing.
bool isUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Green keeps the two colours apart: red needs it below 0.5 and gold above 0.7, so an orange of
// (1, 0.6, 0) is neither.
bool isRed(const glm::vec4& c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; }
bool isGold(const glm::vec4& c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.5f; }

// The red flag an animal carries on the minimap marks it as a quarry or a foe.
const MinimapMarker* flagOf(const GameObject& animal) {
    // Only a marker whose object hangs directly on the animal counts. The one returned may be
    // switched off, so the caller checks that it is shown.
    for (const MinimapMarker* m : animal.getComponentsInChildren<MinimapMarker>(true))
        if (m->gameObject().parent() == &animal) return m;
    return nullptr;
}

void seeUi(Engine& engine, View& view) {
    UiSystem& ui = engine.system<UiSystem>();
    view.typing = ui.focusedField() != nullptr;
    for (RectTransform* r : ui.drawOrder()) {
        GameObject& o = r->gameObject();
        if (!o.activeInHierarchy()) continue;
        // Texts are taken before the control check, so plain labels are recorded as well as those
        // that sit on buttons.
        if (const Text* t = o.getComponent<Text>(); t && !t->text.empty()) view.texts.push_back({o.name(), t->text, o.path()});
        const Selectable* control = o.getComponent<Selectable>();
        if (!control || !control->interactable) continue;
        const glm::vec2 centre = r->screenRect().center();
        if (centre.x < 0 || centre.y < 0 || centre.x >= Screen::width() || centre.y >= Screen::height()) continue;
        // Only what a finger there would reach: a dialog on top hides the buttons beneath.
        if (ui.hitAt(centre).control != control) continue;
        SeenButton b{o.name(), o.path(), {}, toReference(centre)};
        if (const Text* label = o.getComponentInChildren<Text>(false)) b.label = label->text;
        view.buttons.push_back(std::move(b));
    }
    // With no bar shown, playerHealth keeps its default of 1, which reads as full health.
    if (GameObject* bar = engine.find("hpBar"); bar && bar->activeInHierarchy())
        if (const Image* fill = bar->getComponent<Image>()) view.playerHealth = fill->fillAmount();
}

}  // namespace

// What Eyes keeps between frames. Animals and markers are held by handle because they can vanish
// between two refreshes, so each use checks for null. Obstacles, water and ground are plain
// copies, renewed only when the camera object changes.
struct Eyes::Lists {
    Handle<GameObject> camera;  // gone once the scene was loaded again
    long long refreshFrame = -1;
    std::size_t objectCount = 0;
    std::vector<Handle<content::AnimalBody>> animals;
    std::vector<Handle<MinimapMarker>> markers;
    std::vector<SeenObstacle> obstacles;  // rocks and trunks stand still
    std::vector<SeenWater> water;         // and so do the pools
    glm::vec3 groundCentre{0.0f};
    float groundHalf = 0;
};

namespace {

#ifdef APEX_WINDOW
constexpr long long kRefreshFrames = 20;

// True when the point lies in front of the camera, within range and inside its pixel rectangle,
// where z and w are the width and height. Depth is tested first because a point behind the camera
// can still project to x and y inside the rectangle.
bool onScreen(const Camera& camera, const glm::vec3& world, const float range) {
    const glm::vec3 p = camera.worldToScreenPoint(world);
    if (p.z <= 0.1f || p.z > range) return false;
    const glm::ivec4 rect = camera.pixelRect();
    return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.z && p.y < rect.y + rect.w;
}


void refresh(Engine& engine, Eyes::Lists& lists, GameObject& camera) {
    const long long frame = engine.clock().frameCount;
    const bool reloaded = lists.camera.get() != &camera;
    // A new object (a carcass, a spawned foe) is looked for at once; the rest now and then.
    const std::size_t count = engine.objectCount();
    // With the same camera and object count, a refresh at frame 100 is followed by the next at
    // frame 120.
    if (!reloaded && count == lists.objectCount && frame - lists.refreshFrame < kRefreshFrames) return;
    lists.refreshFrame = frame;
    lists.objectCount = count;
    lists.animals.clear();
    for (content::AnimalBody* a : engine.findAll<content::AnimalBody>()) lists.animals.emplace_back(a);
    lists.markers.clear();
    for (MinimapMarker* m : engine.findAll<MinimapMarker>()) lists.markers.emplace_back(m);
    if (!reloaded) return;
    lists.camera = &camera;
    lists.obstacles.clear();
    for (Collider* c : engine.findAll<Collider>()) {
        GameObject& o = c->gameObject();
        if (c->isTrigger || !c->enabled() || o.layer() != kPropsLayer) continue;
        const Bounds b = c->bounds();
        // The radius is half the wider horizontal side and height is ignored: a box 2 wide, 5 tall
        // and 3 deep gets 1.5.
        lists.obstacles.push_back({b.center(), 0.5f * std::max(b.size().x, b.size().z)});
    }
    // The ground and its open water (a frozen lake is ground to walk on).
    lists.water.clear();
    // Cleared first, so a scene without terrain reports 0 instead of the last scene's ground.
    lists.groundHalf = 0;
    if (const content::TerrainRecipe* ground = engine.findFirst<content::TerrainRecipe>()) {
        const glm::vec3 origin = ground->gameObject().transform().position();
        lists.groundCentre = origin + ground->centre;
        lists.groundHalf = 0.5f * ground->size();
        // The lake's centre is a flat pair whose second value runs along the world's z axis.
        for (const content::Lake& lake : ground->lakes)
            if (!lake.frozen)
                lists.water.push_back({origin + glm::vec3(lake.centre.x, 0, lake.centre.y), 0.5f * lake.size});
    }
}

// Any early return leaves inWorld false and the world part of the View at its defaults, so inWorld
// has to be checked before the rest is used.
void seeWorld(Engine& engine, Eyes::Lists& lists, View& view) {
    const FollowCamera* follow = engine.findFirst<FollowCamera>();
    const Camera* camera = Camera::main();
    GameObject* animal = follow ? follow->target.get() : nullptr;
    if (!camera || !animal || !animal->activeInHierarchy() || !follow->gameObject().activeInHierarchy()) return;
    refresh(engine, lists, follow->gameObject());
    view.inWorld = true;
    view.player = animal->transform().position();
    glm::vec3 forward = camera->transform().forward();
    forward.y = 0;
    // A camera looking straight down leaves almost no flat direction, and normalizing that would
    // give NaN, so the default forward stays.
    if (glm::dot(forward, forward) > 1e-6f) view.cameraForward = glm::normalize(forward);
    const GameObject* body = follow->targetBody.get() ? follow->targetBody.get() : animal;

    for (const auto& handle : lists.animals) {
        content::AnimalBody* a = handle.get();
        if (!a) continue;
        GameObject& o = a->gameObject();
        if (!o.activeInHierarchy() || isUnder(&o, body)) continue;
        const glm::vec3 at = o.transform().position();
        const bool near = glm::length(at - view.player) < 4.0f;  // at its feet, even out of frame
        if (!near && !onScreen(*camera, at + glm::vec3(0, 0.5f, 0), kSightRange)) continue;
        // An animal let in only for being near may be out of frame; its screen position then stays
        // empty and there is nowhere to tap it.
        SeenAnimal seen;
        seen.position = at;
        if (const glm::vec3 p = camera->worldToScreenPoint(at + glm::vec3(0, 0.6f, 0));
            p.z > 0.1f && p.x >= 0 && p.y >= 0 && p.x < Screen::width() && p.y < Screen::height())
            seen.screen = toReference(glm::vec2(p.x, p.y));
        seen.kind = a->kind;
        seen.carcass = o.compareTag(game::tags::DeathBody);
        // A carcass needs no flag and keeps the default health of 1. Any other animal must show a
        // red flag or it is dropped below.
        if (!seen.carcass) {
            const MinimapMarker* flag = flagOf(o);
            seen.hostile = flag && flag->gameObject().activeInHierarchy() && isRed(flag->color);
            if (const auto* status = o.getComponent<combat::StatusC>()) {
                seen.falling = status->dead;
                // Guards the division; 30 of 120 gives 0.25.
                if (status->maxHealth > 0)
                    seen.health = static_cast<float>(status->health) / static_cast<float>(status->maxHealth);
            }
            if (!seen.hostile) continue;
        }
        view.animals.push_back(std::move(seen));
    }

    view.water = lists.water;
    view.groundCentre = lists.groundCentre;
    view.groundHalf = lists.groundHalf;
    // The reach is measured to the obstacle's edge, along the ground: at 10 metres a radius of 3
    // leaves 7 and is kept, a radius of 1 leaves 9 and is not.
    for (const SeenObstacle& o : lists.obstacles)
        if (glm::length(glm::vec2(o.position.x - view.player.x, o.position.z - view.player.z)) - o.radius <= kObstacleReach)
            view.obstacles.push_back(o);

    for (const auto& handle : lists.markers) {
        MinimapMarker* m = handle.get();
        if (!m) continue;
        GameObject& flag = m->gameObject();
        if (!flag.activeInHierarchy() || isUnder(&flag, body) || !isGold(m->color)) continue;
        // The place to reach is the object that carries the flag, or the flag itself when it has
        // no parent.
        const GameObject* marked = flag.parent() ? flag.parent() : &flag;
        const glm::vec3 at = marked->transform().position();
        const glm::vec3 d = at - view.player;
        // The map is a square, so a mark 25 metres off on both axes is on it although it is about
        // 35 metres away.
        const bool onMap = std::abs(d.x) <= kMinimapReach && std::abs(d.z) <= kMinimapReach;
        // A glowing beacon stands well above the trees: the camera picks it out from afar.
        if (!onMap && !onScreen(*camera, at + glm::vec3(0, 3, 0), kSightRange)) continue;
        view.marks.push_back({at, m->color, true});
    }
}
#else
// Without APEX_WINDOW there is no camera to look through: inWorld stays false and only the UI part
// is filled.
void seeWorld(Engine&, Eyes::Lists&, View&) {}
#endif

}  // namespace

// The first match in draw order wins. The pointer goes into this View's own list, so it must not
// outlive the View.
const SeenButton* View::button(const std::string& name) const {
    for (const SeenButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

std::optional<std::string> View::text(const std::string& name) const {
    for (const SeenText& t : texts)
        if (t.name == name) return t.text;
    return std::nullopt;
}

View Eyes::look(Engine& engine) {
    if (!lists_) lists_ = std::make_shared<Lists>();
    View view;
    view.scene = engine.activeScene().name;
    seeUi(engine, view);
    seeWorld(engine, *lists_, view);
    return view;
}

// The length check comes first because the subtraction would wrap round for a path shorter than
// the ending. The ending need not start at a slash.
std::optional<std::string> View::textAt(const std::string& pathEnd) const {
    for (const SeenText& t : texts)
        if (t.path.size() >= pathEnd.size() && t.path.compare(t.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            return t.text;
    return std::nullopt;
}

std::optional<std::pair<int, int>> readFraction(const std::string& text) {
    int have = 0, want = 0;
    char tail = 0;
    // The extra %c catches trailing text: "38/840" fills two values and passes, "38/840 XP" fills
    // three and "38" only one, so both are refused. Spaces around the numbers are allowed.
    if (std::sscanf(text.c_str(), " %d / %d %c", &have, &want, &tail) != 2) return std::nullopt;
    return std::make_pair(have, want);
}

std::optional<std::pair<int, int>> readCounter(const std::string& text) {
    int have = 0, want = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), " %d - %d %c", &have, &want, &tail) != 2) return std::nullopt;
    return std::make_pair(have, want);
}

}  // namespace apex::app
