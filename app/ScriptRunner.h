#pragma once
// Plays a test script against the running game, one frame at a time. One command a
// line, `#` starts a comment; the commands are listed in README.md and each lives in a
// small handler in the table of ScriptCommands (input, time, checks, the world).
//
// `wait` and `hold` count frames of the run's frame time, so a paused game does not
// stall a script; `wait game` counts the game's scaled clock. A failed expect, a failed
// click or a malformed line stops the run naming the line.

#include <optional>
#include <string>
#include <vector>

#include "ScriptCommands.h"

namespace apex::app {

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    explicit ScriptRunner(const ScriptCommands& commands = ScriptCommands::standard());

    // Reads and checks the whole script; a malformed line is an error naming it.
    bool load(const std::string& file, std::string& error);
    bool loadText(const std::string& text, const std::string& name, std::string& error);

    // Called before every frame: runs commands until one takes time.
    Status beforeFrame(GameHost& host, double frameTime);
    const std::string& failure() const { return failure_; }

private:
    struct Line {
        ScriptLine line;
        const ScriptCommand* command = nullptr;
        std::size_t argsFrom = 1;
    };

    Status fail(const ScriptLine& line, const std::string& why);
    // True while the last command's wait still holds the script.
    bool waiting(GameHost& host, const ScriptLine& line, Status& status);

    const ScriptCommands& commands_;
    std::string name_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    long long framesLeft_ = 0;         // frames still to pass before the next command
    std::optional<double> gameUntil_;  // or the game time to reach
    long long gameFramesLeft_ = 0;     // how long that may take before the script gives up
    double gameWaitAsked_ = 0;
    std::optional<std::string> heldKey_;
    int settleFrames_ = 0;  // frames the last command still needs, should the script end
    std::string failure_;
};

// The words of a line; quotes group words and \" and \\ escape inside them.
std::vector<std::string> splitWords(const std::string& line);
bool hasUnclosedQuote(const std::string& line);

}  // namespace apex::app
