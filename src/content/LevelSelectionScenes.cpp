/*
 * Builds three screens of cards for picking a place to play. Each starts from screen() and adds
 * its cards through levelCard(), whose pictures come from landPicture(): it builds a small island
 * of simple meshes, has it drawn once and afterwards asks for the kept picture by name. Progress
 * and the city's unlock are read from the stored settings while a screen is built, so it shows the
 * state of that moment. A press that starts a world stores the choice first and loads the scene
 * after, because the next scene finds the choice in the settings.
 */
#include "content/LevelSelectionScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/PlainTree.h"
#include "content/UiBuilder.h"
#include "platform/core/core.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Portraits.h"
#include "platform/store/Prefs.h"
#include "game/ProgressKeys.h"

namespace apex::content {

namespace {

constexpr int kJungleQuests = 10;  // placeholders until the quest list arrives

// The city's three parts of town, each opening at its first quest.
constexpr int kCityLevels = 3;
constexpr const char* kCityLevelNames[kCityLevels] = {"MARKET STREET", "THE PLAZA", "PARK EDGE"};
// Must stay in rising order: a part of town runs up to the first quest of the next one, so quests
// 0 and 1 belong to the first card, 2 and 3 to the second, and 4 onwards to the third.
constexpr int kCityLevelFirstQuest[kCityLevels] = {0, 2, 4};

GameObject& screen(const std::string& title, const std::string& subtitle) {
    GameObject& canvas = uiCanvas("Canvas");
    Image& backdrop = canvas.addComponent<Image>();
    backdrop.sprite.name = "Backdrop";
    backdrop.sprite.shape = SpriteShape::Gradient;
    backdrop.color = {0.06f, 0.08f, 0.13f, 1.0f};
    backdrop.sprite.gradientTo = {0.13f, 0.10f, 0.20f, 1.0f};
    Text& heading = uiText(canvas, "Title", title, {0.5f, 0}, {0, 30}, {900, 70}, 56);
    heading.bold = true;
    uiText(canvas, "Subtitle", subtitle, {0.5f, 0}, {0, 100}, {900, 36}, 24, TextAnchor::MiddleCenter, colours::muted);
    uiIconButton(canvas, "homeBtn", "home", {0, 0}, {24, 24}, 72, [] { loadScene("MainMenu"); });
    return canvas;
}

enum class Land { Jungle, Snow, City };

// A deterministic scatter for the little worlds: the same picture every time.
float scatter(const int i, const int salt) {
    // The digits behind the point of a large sine value look random but depend only on i and salt.
    // Taking away the floor, not the truncated value, brings negative results into 0 to 1 as well.
    const float v = std::sin(static_cast<float>(i * 127 + salt * 311) * 12.9898f) * 43758.5453f;
    return v - std::floor(v);
}

// Position and scale are local to the parent, so a prop moves with the island when landPicture()
// shifts it, and one hung on a tree shrinks with that tree.
GameObject& prop(GameObject& parent, const std::string& name, MeshRef mesh, const MaterialRef& material,
                 const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f)) {
    GameObject& o = GameObject::create(name);
    o.setParent(&parent, false);
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

// A part of town in miniature: two streets crossing, houses with shop awnings in the corners
// between them and a car on the way; the plaza (seed 1) has its fountain where the streets
// meet, the park (seed 2) lawns and trees in two of its corners.
void buildTown(GameObject& island, const int seed) {
    const MaterialRef road = Material::make(glm::vec3(0.26f, 0.27f, 0.29f), "IslandRoad");
    const MaterialRef paint = Material::make(glm::vec3(0.95f, 0.94f, 0.88f), "IslandPaint");
    // Axis 0 is the street along x, axis 1 the one along z. The road boxes reach up to 0.05 and
    // the dashes fill 0.05 to 0.06, so the paint lies on the road and not inside it.
    for (int axis = 0; axis < 2; ++axis) {
        const glm::vec3 along = axis == 0 ? glm::vec3(7.6f, 0.03f, 0.9f) : glm::vec3(0.9f, 0.03f, 7.6f);
        prop(island, "Road" + std::to_string(axis), Mesh::box(along), road, {0, 0.035f, 0});
        for (int d = -3; d <= 3; ++d) {
            // No dash in the middle, where the two streets cross.
            if (d == 0) continue;
            const glm::vec3 at = axis == 0 ? glm::vec3(d * 1.0f, 0.055f, 0) : glm::vec3(0, 0.055f, d * 1.0f);
            prop(island, "Dash", Mesh::box(axis == 0 ? glm::vec3(0.4f, 0.01f, 0.05f) : glm::vec3(0.05f, 0.01f, 0.4f)), paint, at);
        }
    }
    const MaterialRef walls = Material::make(glm::vec3(1.0f), "IslandWalls");
    // Rows of windows in the plaster, two to a side.
    auto windows = Texture::solid(glm::vec4(0.95f, 0.92f, 0.85f, 1.0f), 32);
    // The pattern repeats every 16 pixels, with a pane at x 4 to 11 and y 5 to 12 of each repeat.
    // One copy of the texture therefore holds two windows across and two rows, which the scaling
    // of the houses below counts on.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x % 16 >= 4 && x % 16 < 12 && y % 16 >= 5 && y % 16 < 13)
                windows->setPixel(x, y, glm::vec4(0.30f, 0.42f, 0.58f, 1.0f));
    walls->mainTexture = windows;
    const glm::vec3 plaster[4] = {{0.86f, 0.80f, 0.70f}, {0.80f, 0.58f, 0.48f}, {0.90f, 0.88f, 0.82f}, {0.70f, 0.74f, 0.78f}};
    const glm::vec3 awnings[3] = {{0.78f, 0.20f, 0.18f}, {0.18f, 0.46f, 0.32f}, {0.90f, 0.62f, 0.16f}};
    const MaterialRef roofs = Material::make(glm::vec3(0.36f, 0.34f, 0.34f), "IslandRoofs");
    const MaterialRef lawn = Material::make(glm::vec3(0.34f, 0.62f, 0.26f), "IslandLawn");
    const MaterialRef bark = Material::make(glm::vec3(0.38f, 0.25f, 0.14f), "IslandBark");
    const MaterialRef leaves = Material::make(glm::vec3(0.20f, 0.50f, 0.18f), "IslandLeaves");
    for (int corner = 0; corner < 4; ++corner) {
        // Corners 0 to 3 get the signs (+,+), (-,+), (+,-) and (-,-); multiplying by them mirrors
        // one layout into all four. Corners 0 and 3 thus lie diagonally opposite, and these are
        // the park's lawns.
        const glm::vec2 side(corner % 2 == 0 ? 1.0f : -1.0f, corner < 2 ? 1.0f : -1.0f);
        if (seed == 2 && (corner == 0 || corner == 3)) {
            prop(island, "Lawn", Mesh::box({2.0f, 0.03f, 2.0f}), lawn, {side.x * 1.65f, 0.035f, side.y * 1.65f});
            for (int t = 0; t < 3; ++t) {
                GameObject& tree = buildPlainTree("Tree", bark, leaves, CrownShape{1.7f, 3.4f, 2.6f});
                tree.setParent(&island, false);
                // The lawn reaches from 0.65 to 2.65 on both axes. The trees stand between 1.2 and
                // 2.3 in x and at 1.1, 1.6 and 2.1 in z, so their trunks stay on the grass.
                tree.transform().localPosition = {side.x * (1.2f + 0.8f * static_cast<float>(t % 2) + 0.3f * scatter(t, corner)), 0.05f,
                                                  side.y * (1.1f + 0.5f * static_cast<float>(t))};
                tree.transform().localScale = glm::vec3(0.22f + 0.06f * scatter(t + 3, corner));
            }
            // A lawn corner gets no houses.
            continue;
        }
        for (int h = 0; h < 2; ++h) {
            // Heights run from 0.9 to 2.1 for seed 0 and up to 2.9 for the others. corner * 2 + h
            // numbers the houses 0 to 7, so each draws its own value.
            const float height = 0.9f + (seed == 0 ? 1.2f : 2.0f) * scatter(corner * 2 + h, seed + 5);
            // The two houses of a corner are staggered, one nearer to each street, so that they do
            // not overlap.
            const glm::vec3 at(side.x * (h == 0 ? 1.15f : 2.35f), 0.0f, side.y * (h == 0 ? 2.3f : 1.2f));
            // Windows of the same size on every house, however tall.
            const MaterialRef plastered = std::make_shared<Material>(*walls);
            // Painted on this house's own copy of the wall material; setting the colour on the
            // shared one would repaint the other houses as well.
            plastered->color = glm::vec4(plaster[(corner + h + seed) % 4], 1.0f);
            // One texture repeat is two rows of windows, hence the half. A height of 2.0 gives
            // round(4.44) = 4 rows, so a scale of 2; rounding before halving keeps the rows whole,
            // and the lower limit keeps at least two.
            plastered->textureScale = {1.0f, std::max(1.0f, std::round(height / 0.45f) * 0.5f)};
            // The box is placed by its middle, so half the height plus 0.02 puts its foot at 0.02
            // however tall the house is.
            prop(island, "House", Mesh::box({0.95f, height, 0.95f}), plastered, at + glm::vec3(0, height * 0.5f + 0.02f, 0));
            prop(island, "Roof", Mesh::box({1.02f, 0.1f, 1.02f}), roofs, at + glm::vec3(0, height + 0.05f, 0));
            const MaterialRef shade = Material::make(awnings[(corner + h) % 3], "IslandAwning");
            // Shifted towards the street along x: the awning covers 0.4 to 0.7 from the house's
            // middle while the wall is at 0.475, so it sticks out by 0.225.
            prop(island, "Awning", Mesh::box({0.9f, 0.05f, 0.3f}), shade, at + glm::vec3(0, 0.34f, -side.y * 0.55f));
        }
    }
    if (seed == 1) {
        const MaterialRef stone = Material::make(glm::vec3(0.86f, 0.80f, 0.70f), "IslandPlaza");
        const MaterialRef water = Material::make(glm::vec3(0.30f, 0.58f, 0.80f), "IslandWater");
        // The pieces are stacked by hand: 0.04 + 0.04 = 0.08 is where the basin starts, and 0.08 +
        // 0.16 = 0.24 where the water and the column do. A change to one height has to be carried
        // into the pieces above.
        prop(island, "Plaza", Mesh::cylinder(1.0f, 1.0f, 0.04f), stone, {0, 0.04f, 0});
        prop(island, "Basin", Mesh::cylinder(0.5f, 0.5f, 0.16f), stone, {0, 0.08f, 0});
        prop(island, "Water", Mesh::cylinder(0.42f, 0.42f, 0.02f), water, {0, 0.24f, 0});
        prop(island, "Column", Mesh::cylinder(0.08f, 0.06f, 0.5f), stone, {0, 0.24f, 0});
    }
    // A car on its way down the street.
    const MaterialRef paintwork = Material::make(glm::vec3(0.80f, 0.14f, 0.14f), "IslandCar");
    const MaterialRef glass = Material::make(glm::vec3(0.18f, 0.22f, 0.28f), "IslandGlass");
    const float carAt = seed == 1 ? 2.4f : 1.6f;
    // At x 0.2 and 0.32 wide, the car covers 0.04 to 0.36: inside the road's half width of 0.45
    // and clear of the dashes in its middle.
    prop(island, "Car", Mesh::box({0.32f, 0.14f, 0.62f}), paintwork, {0.2f, 0.12f, carAt});
    prop(island, "Cabin", Mesh::box({0.28f, 0.12f, 0.32f}), glass, {0.2f, 0.24f, carAt + 0.04f});
}

// A world in miniature, as an island cut out of it: earth below, the ground on top and what
// grows or stands there. `seed` varies the layout between levels of the same land.
GameObject& buildIsland(const Land land, const int seed) {
    GameObject& island = GameObject::create("Island");
    const bool snow = land == Land::Snow, city = land == Land::City;
    const glm::vec3 groundColour = snow ? glm::vec3(0.90f, 0.93f, 0.98f) : city ? glm::vec3(0.42f, 0.43f, 0.46f)
                                                                          : glm::vec3(0.32f, 0.58f, 0.22f);
    const glm::vec3 earthColour = snow ? glm::vec3(0.46f, 0.52f, 0.60f) : glm::vec3(0.48f, 0.32f, 0.18f);
    prop(island, "Earth", Mesh::cylinder(2.6f, 4.0f, 1.4f), Material::make(earthColour, "IslandEarth"), {0, -1.5f, 0});
    prop(island, "Ground", Mesh::cylinder(4.05f, 4.1f, 0.22f), Material::make(groundColour, "IslandGround"), {0, -0.2f, 0});
    const MaterialRef water = Material::make(snow ? glm::vec3(0.62f, 0.82f, 0.92f) : glm::vec3(0.18f, 0.42f, 0.70f), "IslandWater");
    const MaterialRef stone = Material::make(glm::vec3(0.50f, 0.50f, 0.52f), "IslandStone");
    if (!city)
        prop(island, "Pond", Mesh::cylinder(1.2f, 1.25f, 0.05f), water, {1.6f, 0.02f, 1.2f}, {1.0f, 1.0f, 0.8f});
    for (int i = 0; i < (city ? 0 : 3); ++i)
        prop(island, "Rock" + std::to_string(i), Mesh::sphere(0.35f), stone,
             {-2.6f + 1.9f * static_cast<float>(i), 0.05f, 2.4f - 1.3f * scatter(i, seed)}, {1.3f, 0.6f, 1.0f});
    // The town brings its own trees and houses, so the scattered ones below are left out, as the
    // pond and rocks were above.
    if (city) {
        buildTown(island, seed);
        return island;
    }
    const MaterialRef bark = Material::make(glm::vec3(0.38f, 0.25f, 0.14f), "IslandBark");
    const MaterialRef leaves = Material::make(snow ? glm::vec3(0.12f, 0.30f, 0.20f) : glm::vec3(0.14f, 0.42f, 0.14f), "IslandLeaves");
    const MaterialRef frost = Material::make(glm::vec3(0.95f, 0.97f, 1.0f), "IslandFrost");
    for (int i = 0; i < 8; ++i) {
        // Each tree has its own eighth of the circle and is pushed on by at most 0.4 of it, 18
        // degrees, so it does not pass its neighbour.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.4f * scatter(i, seed)) / 8.0f;
        // The radius stays between 1.4 and 3.3, inside the ground's 4.05. The offsets 5 here and
        // 11 for the size make a tree's radius and size differ from its angle's value.
        const float r = 1.4f + 1.9f * scatter(i + 5, seed);
        const glm::vec3 at(std::cos(a) * r, 0.0f, std::sin(a) * r);
        // A tree that falls here is dropped, not moved, so an island may have fewer than eight and
        // gaps in their numbers. The 1.4 leaves a small margin around the pond's widest radius of
        // 1.25.
        if (glm::length(glm::vec2(at.x - 1.6f, at.z - 1.2f)) < 1.4f) continue;  // not in the pond
        GameObject& tree = buildPlainTree("Tree" + std::to_string(i), bark, leaves,
                                          snow ? CrownShape{1.3f, 4.2f, 1.6f} : CrownShape{1.7f, 3.4f, 2.6f});
        tree.setParent(&island, false);
        tree.transform().localPosition = at;
        tree.transform().localScale = glm::vec3(0.28f + 0.14f * scatter(i + 11, seed));
        if (snow)
            prop(tree, "Snowcap", Mesh::cone(0.62f, 1.9f), frost, {0.0f, 3.95f, 0.0f});
    }
    return island;
}

// The picture of a land on a level's card, drawn once from its island and kept.
TextureRef landPicture(const Land land, const int seed, const glm::vec4& colour) {
    // The name holds land and seed but not the colour, for example "land/city0", which the hub and
    // the first city card share. Callers that use the same land and seed must therefore pass the
    // same colour.
    const std::string name = std::string("land/") + (land == Land::Jungle ? "jungle" : land == Land::Snow ? "snow" : "city") +
                             std::to_string(seed);
    Portraits& portraits = Portraits::current();
    PortraitRequest r;
    r.name = name;
    // A kept picture is asked for by name alone; no island is built and the colour goes unused.
    if (portraits.has(name)) return portraits.picture(std::move(r), {});
    GameObject& island = buildIsland(land, seed);
    // Far below the scene, in a slot of its own among the islands of one screen: city seed 2 goes
    // to x = 40 * (2 + 3 * 2) = 320.
    island.transform().localPosition = {40.0f * static_cast<float>(seed + 3 * static_cast<int>(land)), -300.0f, 0.0f};
    // Seen from higher up than the portrait's usual angle, to show the land rather than its side.
    GameObject& view = GameObject::create("View");
    view.setParent(&island, false);
    view.transform().localRotation = glm::angleAxis(glm::radians(22.0f), glm::vec3(1, 0, 0));
    island.setActive(false);
    r.subjects = {Handle<GameObject>(island)};
    r.facing = view;
    return portraits.picture(std::move(r), Portraits::disc(colour));
}

// A level's card: the land's picture on a sky, the level's name under it.
Button& levelCard(GameObject& parent, const std::string& name, const std::string& label, const glm::vec2 position,
                  const glm::vec2 size, std::function<void()> onClick, const glm::vec4& colour, const int fontSize,
                  const TextureRef& picture) {
    Button& b = uiButton(parent, name, label, {0.5f, 0.5f}, position, size, std::move(onClick), colour, fontSize);
    GameObject& card = b.gameObject();
    // The picture is a square that leaves 24 of the width and 70 of the height free: a 360 by 330
    // card gets min(336, 260) = 260, a 190 by 190 card 120. The sky behind it takes the wider 336.
    const float side = std::min(size.x - 24.0f, size.y - 70.0f);
    Image& sky = uiImage(card, "Sky", {0.5f, 0}, {0, 12}, {size.x - 24.0f, side}, glm::vec4(0.55f, 0.75f, 0.95f, 1.0f));
    sky.sprite.shape = SpriteShape::Gradient;
    sky.sprite.gradientTo = glm::vec4(0.90f, 0.94f, 0.98f, 1.0f);
    sky.sprite.cornerRadius = 12.0f;
    // Sky and picture let presses through; otherwise they would cover the button they lie on.
    sky.raycastTarget = false;
    Image& land = uiImage(card, "Picture", {0.5f, 0}, {0, 12}, {side, side}, glm::vec4(1.0f), SpriteShape::Picture);
    land.sprite.texture = picture;
    land.raycastTarget = false;
    // The label that uiButton made is moved under the picture. On a card 330 high it starts at 274
    // and is 50 high, which leaves 6 at the bottom.
    if (GameObject* caption = card.findChild("Text"))
        caption->getComponent<RectTransform>()->place({0.5f, 0}, {0, side + 14.0f}, {size.x - 16.0f, size.y - side - 20.0f});
    return b;
}

// Into the world through the loading screen, which reads the world from the save.
void enterWorld(const int world) {
    // 0 is the jungle and 1 the snow. The city does not come this way; its cards load their scene
    // directly.
    Prefs::setInt(keys::World.name, world);
    loadScene("Loading");
}

}  // namespace

void buildLevelSelection(Scene&) {
    GameObject& canvas = screen("Choose where to play", "Quests in the jungle, the city levels, or the open snow");
    const bool cityOpen = Prefs::getInt(keys::Unlock.name, keys::Unlock.absent) == 1;
    levelCard(canvas, "JungleBtn", "JUNGLE QUESTS", {-400, 30}, {360, 330}, [] { loadScene("JungleLevelSelection"); },
              colours::good, 30, landPicture(Land::Jungle, 0, colours::good));
    Button& city = levelCard(canvas, "CityBtn", cityOpen ? "CITY LEVELS" : "CITY LEVELS\n(locked)", {0, 30}, {360, 330},
                             [] { loadScene("CityLevelSelection"); }, colours::secondary, 24,
                             landPicture(Land::City, 0, colours::secondary));
    // The click itself does not ask about the unlock, so this flag is what closes the card; the
    // city screen asks again.
    city.interactable = cityOpen;
    levelCard(canvas, "SnowBtn", "SNOW FREE ROAM", {400, 30}, {360, 330}, [] { enterWorld(1); }, colours::accent, 30,
              landPicture(Land::Snow, 0, colours::accent));
    if (!cityOpen)
        uiText(canvas, "CityHint", "Unlock the City pack in Collections to open the city.", {0.5f, 0.5f}, {0, 230},
               {700, 36}, 22, TextAnchor::MiddleCenter, colours::muted);
}

void buildJungleLevelSelection(Scene&) {
    GameObject& canvas = screen("Jungle quests", "Pick a quest; the one you reached last is marked");
    // Used both for the colours and for the NEXT mark; a value past the last card leaves all cards
    // marked as done and none as next.
    const int reached = Prefs::getInt(keys::CurrentQuest.name, keys::CurrentQuest.absent);
    for (int i = 0; i < kJungleQuests; ++i) {
        // Columns stand at -420, -210, 0, 210 and 420, which leaves 20 between cards of 190. There
        // are two rows only: an eleventh quest would land on the sixth card, so raising
        // kJungleQuests needs a new layout.
        const float x = (static_cast<float>(i % 5) - 2.0f) * 210.0f;
        const float y = i < 5 ? -50.0f : 160.0f;
        // The colour only shows progress; it closes no card, so a later quest can be picked too.
        const glm::vec4 look = i < reached ? colours::good : i == reached ? colours::accent : colours::quiet;
        Button& quest = levelCard(canvas, "Quest" + std::to_string(i + 1), "QUEST " + std::to_string(i + 1), {x, y},
                                  {190, 190}, [i] {
                                      // This is the same value that marks the card reached last,
                                      // so picking an earlier quest moves the mark back to it. The
                                      // lambda holds its own copy of i, since it runs long after
                                      // the loop.
                                      Prefs::setInt(keys::CurrentQuest.name, i);
                                      enterWorld(0);
                                  }, look, 24, landPicture(Land::Jungle, 1 + i % 3, colours::good));
        if (i == reached)
            uiText(quest.gameObject(), "Next", "NEXT", {0.5f, 0}, {0, 16}, {150, 30}, 20, TextAnchor::MiddleCenter,
                   colours::text);
    }
}

void buildCityLevelSelection(Scene&) {
    GameObject& canvas = screen("City levels", "Hunt through the streets, the plaza and the park");
    // Each card opens the city at the first quest of its part of town; the card of the quest
    // reached last is marked. The city keeps its own quest index, apart from the jungle's.
    const bool open = Prefs::getInt(keys::Unlock.name, keys::Unlock.absent) == 1;
    const int reached = Prefs::getInt(keys::CityQuest.name, keys::CityQuest.absent);
    for (int i = 0; i < kCityLevels; ++i) {
        const int first = kCityLevelFirstQuest[i];
        Button& level = levelCard(canvas, "City" + std::to_string(i + 1), kCityLevelNames[i],
                                  {(static_cast<float>(i) - 1.0f) * 330.0f, 40}, {300, 330}, [first] {
                                      // Asked again at the press, so the city does not load on the
                                      // strength of what was read when the screen was built.
                                      if (Prefs::getInt(keys::Unlock.name, keys::Unlock.absent) != 1) return;
                                      Prefs::setInt(keys::CityQuest.name, first);
                                      // Free roam may still be stored from a visit to the snow.
                                      // This way skips the loading screen, so the quest mode has
                                      // to be set here, before the scene loads.
                                      Prefs::setInt(keys::FreeMode.name, 0);
                                      loadScene("City");
                                  }, colours::secondary, 30, landPicture(Land::City, i, colours::secondary));
        level.interactable = open;
        // The last part has no next one to end it, so its limit is a number far above the quest
        // indices. With quest 3 reached, the second card is marked: 2 <= 3 < 4.
        const int next = i + 1 < kCityLevels ? kCityLevelFirstQuest[i + 1] : 1 << 30;
        if (open && reached >= first && reached < next)
            uiText(level.gameObject(), "Next", "NEXT", {0.5f, 0}, {0, 16}, {150, 30}, 20, TextAnchor::MiddleCenter,
                   colours::text);
    }
    if (!open)
        uiText(canvas, "CityHint", "Unlock the City pack in Collections to open the city.", {0.5f, 0.5f}, {0, 250},
               {700, 36}, 22, TextAnchor::MiddleCenter, colours::muted);
}

}  // namespace apex::content
