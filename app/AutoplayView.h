#pragma once
// What the autoplay bot sees in a frame: only what a player has on the screen. The buttons
// a finger would reach and the texts of the shown canvases, the flags of the minimap around
// the animal, and the animals the camera has in view. The bot decides from this alone and
// answers through the input layer, as a player's fingers would.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace apex {
class Engine;
}

namespace apex::app {

struct SeenButton {
    std::string name;   // the object's name ("StartBtn")
    std::string path;   // for the log
    std::string label;  // the text on it, if any
    glm::vec2 at{0.0f}; // its centre on the 1280x720 reference screen
};

struct SeenText {
    std::string name;
    std::string text;
    std::string path;
};

// Open water seen on the ground (a pool that is not frozen over): a rectangle round its centre.
struct SeenWater {
    glm::vec3 centre{0.0f};
    glm::vec2 halfSize{0.0f};
};

struct SeenAnimal {
    glm::vec3 position{0.0f};
    std::string kind;   // what the animal is ("JungleHare", "Fox")
    bool hostile = false;  // a quarry or a foe (its minimap flag is red); friends are left out
    bool falling = false;  // struck down, its death playing out
    bool carcass = false;  // a body to eat
    float health = 1.0f;   // its floating bar, 0 to 1
    std::optional<glm::vec2> screen;  // where it shows on the 1280x720 reference screen, if in frame
};

// A flag on the minimap, or a glowing mark the camera sees from afar.
struct SeenMark {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    bool goal = false;  // gold: a place to reach (a checkpoint, a tree, a chest, a trapped animal)
};

// A rock or a trunk in the animal's way: where it stands and how wide it is.
struct SeenObstacle {
    glm::vec3 position{0.0f};
    float radius = 0.5f;
};

struct View {
    std::string scene;
    std::vector<SeenButton> buttons;  // each one a press at its centre would reach
    std::vector<SeenText> texts;      // shown labels
    bool typing = false;              // a text field has the focus
    bool inWorld = false;             // the animal and its camera are on the screen
    glm::vec3 player{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, -1.0f};  // flat on the ground
    float playerHealth = 1.0f;        // the health bar of the status frame, 0 to 1
    std::vector<SeenAnimal> animals;
    std::vector<SeenMark> marks;
    std::vector<SeenObstacle> obstacles;  // within a few strides
    std::vector<SeenWater> water;         // open pools of the ground
    // Where the ground ends: half its width round its centre; 0 when no ground is seen.
    glm::vec3 groundCentre{0.0f};
    float groundHalf = 0;

    const SeenButton* button(const std::string& name) const;
    // The shown text of the label with this name, if it is shown.
    std::optional<std::string> text(const std::string& name) const;
    // The shown text of the label whose path ends with this ("SpecialBtn/Count").
    std::optional<std::string> textAt(const std::string& pathEnd) const;
};

// Finding every animal, flag and rock of a scene costs a walk over all its objects; the
// bot's eyes keep the lists and walk the scene again only now and then (and after a load).
class Eyes {
public:
    View look(Engine& engine);
    struct Lists;

private:
    std::shared_ptr<Lists> lists_;
};

// "2 - 3" as 2 of 3; nullopt for another text.
std::optional<std::pair<int, int>> readCounter(const std::string& text);
// "38/840" as 38 of 840; nullopt for another text.
std::optional<std::pair<int, int>> readFraction(const std::string& text);

}  // namespace apex::app
