#pragma once
// The game's command line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apex::app {

struct Options {
    bool headless = false;
    bool verbose = false;
    std::string scene;  // empty: the scene at build position 0
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<unsigned long long> seed;  // none: 1 headless, the clock in a window
    std::string dataDir;  // empty: $XDG_DATA_HOME/apex
    std::string script;
    std::string report;
    std::string screenshot;
    std::string dumpTree;
    std::vector<std::pair<std::string, int>> prefInts;
    std::vector<std::pair<std::string, float>> prefFloats;
    std::vector<std::pair<std::string, std::string>> prefTexts;
    std::optional<int> coins;
    // --autoplay quests [LAST] | --autoplay freeroam MINUTES: the bot plays instead of a script.
    std::string autoplay;  // empty, "quests" or "freeroam"
    double autoplayMinutes = 0;
    int autoplayLastQuest = 26;
    std::vector<std::pair<std::string, std::string>> settings;  // --set key=value and scene options
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
// Frames the run lasts: --frames, or --seconds (or 10 s) of --dt frames; -1 when the run
// lasts until its script ends.
long long frameLimit(const Options& options, bool untilScriptEnds);

}  // namespace apex::app
