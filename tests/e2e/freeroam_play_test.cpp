// Free roam in the Snow played end to end: the first visit's character, a stored one, a
// hunt (a wolf runs the animal down and bites, the animal kills it, it falls and the
// spawner puts a replacement on its ring at the ground's height), a festering bite, and
// the progress that home stores for the next visit.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "Run.h"
#include "content/ContentTypes.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/SceneFile.h"

using namespace apex::e2e;

namespace {

// A save past the consent and the name, with the snow chosen and its tutorial done.
const std::vector<std::string> kInTheSnow = {"--scene",    "Snow",         "--pref-int", "Policy=2",
                                             "--pref-int", "Started=1",    "--pref-int", "World=1",
                                             "--pref-int", "FreeMode=1",   "--pref-int", "Tutorial2=1",
                                             "--pref-text", "PlayerName=Rex"};

RunResult play(const Workspace& w, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", w.path("data"), "--script",
                                     std::string(APEX_SCRIPTS_DIR) + "/" + script, "--report", w.path("report.json"),
                                     "--dump-tree", w.path("tree.txt")};
    args.insert(args.end(), kInTheSnow.begin(), kInTheSnow.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec vecOf(const std::smatch& m, const int from) { return {std::stod(m[from]), std::stod(m[from + 1]), std::stod(m[from + 2])}; }

// Where the tree dump leaves an object (its line), or one of its described fields.
Vec positionIn(const std::string& tree, const std::string& path) {
    const std::regex line("(^|\\n)" + path + "  active  [^\\n]*position=\\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)");
    std::smatch m;
    if (!std::regex_search(tree, m, line)) ADD_FAILURE() << path << " is not in the tree";
    return m.empty() ? Vec{} : vecOf(m, 2);
}
std::string fieldIn(const std::string& tree, const std::string& path, const std::string& field) {
    const auto at = tree.find("\n" + path + "  ");
    if (at == std::string::npos) return {};
    const auto line = tree.find("\n    " + field + " = ", at);
    if (line == std::string::npos) return {};
    const auto from = line + 5 + field.size() + 3;
    return tree.substr(from, tree.find('\n', from) - from);
}

// The Snow's ground, built in this process from the world's own file: only its terrain.
float snowGroundAt(const Vec& p) {
    static const float unused = [] {
        apex::content::registerComponentTypes();
        return 0.0f;
    }();
    (void)unused;
    std::ifstream in(std::string(APEX_SOURCE_CONTENT) + "/scenes/Snow.toml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto from = all.find("[[object]]\nname = \"Terrain\"");
    const auto to = all.find("[[object]]", from + 1);
    EXPECT_NE(from, std::string::npos);
    apex::Engine engine;
    const apex::SceneFileRead read = apex::SceneFile::parse(all.substr(from, to - from), "Snow terrain", nullptr);
    EXPECT_TRUE(read.file) << read.error;
    if (!read.file) return 0.0f;
    read.file->build();
    const apex::Terrain* ground = apex::Terrain::active();
    EXPECT_NE(ground, nullptr);
    return ground ? ground->sampleHeight({static_cast<float>(p.x), 0.0f, static_cast<float>(p.z)}) : 0.0f;
}

}  // namespace

TEST(FreeRoamPlay, TheFirstVisitStartsAtLevelOneWithFullHealthAnd70Of75Mana) {
    Workspace w;
    const auto r = play(w, "freeroam_first_visit.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(FreeRoamPlay, AStoredLevelFourBearComesBackWithItsPoolsFull) {
    Workspace w;
    const auto r = play(w, "freeroam_stored_level.txt",
                        {"--pref-int", "Player=2", "--pref-int", "Level=4", "--pref-int", "HP=121", "--pref-int", "MP=79",
                         "--pref-int", "Exp=12", "--pref-int", "MaxExp=210"});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(FreeRoamPlay, AWolfRunsTheAnimalDownAndFallsToItAndTheSpawnerPutsAnotherOnItsRing) {
    Workspace w;
    const auto r = play(w, "freeroam_hunt.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string tree = w.read("tree.txt");
    const int health = std::stoi(fieldIn(tree, "Players/Player0", "StatusC.health"));
    EXPECT_LT(health, 100) << "the wolf's bites hurt";
    EXPECT_GT(health, 0);
    // The replacement's spot: on the ring round the spawner, which rides with the animal (the
    // animal lunged a little with its last bites since), and on the ground plus half the
    // copy's capsule.
    std::smatch m;
    const std::string point = fieldIn(tree, "SpawnSystem", "SpawnSystem.spawnPoint");
    ASSERT_TRUE(std::regex_match(point, m, std::regex("\\(([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\\)"))) << point;
    const Vec spot = vecOf(m, 1);
    const Vec centre = positionIn(tree, "SpawnSystem");
    const double ring = std::hypot(spot.x - centre.x, spot.z - centre.z);
    EXPECT_GE(ring, 35.0 - 3.0);
    EXPECT_LE(ring, 50.0 + 3.0);
    const double above = spot.y - snowGroundAt(spot);
    // Half of one of the hunters' capsules (0.5 to 0.8) and the spawner's 0.05.
    EXPECT_GE(above, 0.5 + 0.05 - 0.01);
    EXPECT_LE(above, 0.8 + 0.05 + 0.01);
}

TEST(FreeRoamPlay, AFesteringBitePoisonsTheAnimalInTicksThatEndOnTheirOwn) {
    Workspace w;
    const auto r = play(w, "freeroam_poison.txt");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(FreeRoamPlay, HomeStoresTheProgressAndTheNextVisitReadsIt) {
    Workspace w;
    const auto home = play(w, "freeroam_home.txt");
    ASSERT_EQ(home.status, 0) << home.output;
    const auto back = play(w, "freeroam_return.txt");
    EXPECT_EQ(back.status, 0) << back.output;
}
