#pragma once
// The table of script commands. Each command names itself ("click", "expect scene"),
// says how many words follow it, checks them when the script is read and acts when its
// turn comes. Groups of commands register themselves from their own files, so a new
// check is one more handler rather than one more branch.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apex::app {

class GameHost;

struct ScriptLine {
    int number = 0;
    std::string source;
    std::vector<std::string> words;
};

// One turn of a command: what it was given and what it asks of the run.
struct ScriptTurn {
    GameHost& host;
    const ScriptLine& line;
    const std::vector<std::string> args;  // the words after the command's name
    double frameTime = 1.0 / 60.0;        // of the run's frames, in unscaled seconds

    long long waitFrames = 0;              // frames to pass before the next command
    std::optional<double> waitGameSeconds;  // or seconds of the game's scaled clock
    std::optional<std::string> releaseKey;  // let this key go once the wait is over
    bool quit = false;
    // Frames the game needs to take in what the command did (a press: one; a tap, which
    // comes down in one frame and up in the next: two), should the script end here.
    int settleFrames = 0;
};

// nullopt when fine, otherwise why not: at load, the words are checked; at run, the
// command acts (and a text is the failure that stops the script).
using ScriptCheck = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
using ScriptAction = std::function<std::optional<std::string>(ScriptTurn& turn)>;

struct ScriptCommand {
    std::string name;   // one word, or two for "expect scene", "wait game"
    std::string usage;  // "click PATH", shown when the words do not fit
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    ScriptCheck check;  // may be empty
    ScriptAction run;
};

class ScriptCommands {
public:
    // Every command the game knows.
    static const ScriptCommands& standard();

    void add(ScriptCommand command);
    // The command a line's words call, and where its arguments begin; nullptr when none.
    const ScriptCommand* find(const std::vector<std::string>& words, std::size_t& argsFrom) const;

private:
    std::vector<ScriptCommand> commands_;
};

// The groups: input and time in ScriptInputCommands.cpp, checks in ScriptExpectCommands.cpp,
// the world in ScriptWorldCommands.cpp, fields, prefabs, rolls and messages in ScriptFieldCommands.cpp.
void addInputCommands(ScriptCommands& table);   // click, key, hold, axis, tap, type, advert
void addTimeCommands(ScriptCommands& table);    // wait, wait game, frames, screenshot, quit
void addExpectCommands(ScriptCommands& table);  // expect ...
void addWorldCommands(ScriptCommands& table);   // teleport, face
void addFieldCommands(ScriptCommands& table);   // expect field, set, spawn, roll, send

// Shared checks for the words of a line.
namespace script {
std::optional<std::string> number(std::string_view word, std::string_view what, double min, double max);
std::optional<std::string> whole(std::string_view word, std::string_view what, long long min, long long max);
double toNumber(std::string_view word);  // a word that passed number()
long long toWhole(std::string_view word);
}  // namespace script

}  // namespace apex::app
