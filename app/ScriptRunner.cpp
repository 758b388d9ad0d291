/*
 * Parses a test script in full before play, then runs it in steps, one call before each frame.
 * loadText turns each line into an entry with its words and its command and stops at the first bad
 * line, so beforeFrame runs entries without checking them again. beforeFrame takes entries in
 * order until one asks for frames, game time or a held key; that wait is kept in members, and
 * waiting counts it down on later calls. A load must succeed before the first frame is played.
 */
#include "ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "GameHost.h"
#include "Numbers.h"
#include "Utf8.h"
#include "platform/core/Engine.h"

namespace apex::app {

// The flag any tells an empty word from no word, so "" still counts as an argument. Quoted and
// bare text join into one word: go "a b"c "" gives go, a bc and an empty word.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuotes = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) cur += line[++i];
            else if (c == '"') inQuotes = false;
            else cur += c;
        } else if (c == '"') {
            inQuotes = any = true;
        } else if (c == ' ' || c == '\t') {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) words.push_back(cur);
    return words;
}

// Must follow the same escape rule as splitWords, which takes the rest of an unclosed line as one
// word without complaint; this test is what lets loadText refuse it.
bool hasUnclosedQuote(const std::string& line) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inQuotes && line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        else if (line[i] == '"') inQuotes = !inQuotes;
    }
    return inQuotes;
}

ScriptRunner::ScriptRunner(const ScriptCommands& commands) : commands_(commands) {}

bool ScriptRunner::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), file, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    next_ = 0;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        // Skipped lines are already counted, so the numbers in messages match the file. A #
        // further along a line is an ordinary character.
        if (first == std::string::npos || raw[first] == '#') continue;
        Line entry{{number, raw.substr(first), splitWords(raw)}};
        const ScriptLine& line = entry.line;
        auto refuse = [&](const std::string& why) {
            error = name + " line " + std::to_string(number) + ": " + why + " (" + replaceInvalidUtf8(line.source) + ")";
            return false;
        };
        if (const auto bad = firstInvalidUtf8(raw))
            return refuse("byte " + std::to_string(*bad + 1) + " is not UTF-8; save the script as UTF-8");
        if (hasUnclosedQuote(raw)) return refuse("a quote is never closed");
        entry.command = commands_.find(line.words, entry.argsFrom);
        if (!entry.command) {
            // words[0] exists here: the line holds a character that is not blank, and splitWords
            // makes a word of it, even of a lone quote.
            if (line.words[0] == "expect")
                return refuse(line.words.size() > 1 ? "unknown check 'expect " + line.words[1] + "'"
                                                    : std::string("expect needs what to check"));
            return refuse("unknown command '" + line.words[0] + "'");
        }
        const ScriptCommand& c = *entry.command;
        const std::vector<std::string> args(line.words.begin() + static_cast<long>(entry.argsFrom), line.words.end());
        if (args.size() < c.minArgs || args.size() > c.maxArgs) return refuse("'" + c.name + "' takes " + c.usage);
        if (c.check)
            if (const auto why = c.check(args)) return refuse(*why);
        lines_.push_back(std::move(entry));
    }
    return true;
}

ScriptRunner::Status ScriptRunner::fail(const ScriptLine& line, const std::string& why) {
    failure_ = name_ + " line " + std::to_string(line.number) + ": " + line.source + ": " + why;
    return Status::Failed;
}

bool ScriptRunner::waiting(GameHost& host, const ScriptLine& line, Status& status) {
    // A wait of 3 frames counts 3, 2, 1, 0: two calls still wait and the third goes on to the next
    // command.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return true;
    if (gameUntil_) {
        // The small margin keeps a rounding error in the clock from costing one more frame. The
        // clock is tested before the frame limit, so reaching the time on the last allowed frame
        // still passes.
        if (host.engine().clock().time + 1e-9 < *gameUntil_) {
            if (--gameFramesLeft_ > 0) return true;
            status = fail(line, "the game clock did not move on by " + std::to_string(gameWaitAsked_) +
                                    " s in time (is the game paused, with a time scale of " +
                                    std::to_string(host.engine().clock().timeScale) + "?)");
            gameUntil_.reset();
            return true;
        }
        gameUntil_.reset();
    }
    if (heldKey_) {
        host.key("up", *heldKey_);
        heldKey_.reset();
    }
    return false;
}

ScriptRunner::Status ScriptRunner::beforeFrame(GameHost& host, const double frameTime) {
    if (next_ > 0) {
        Status status = Status::Running;
        if (waiting(host, lines_[next_ - 1].line, status)) return status;
    }
    while (next_ < lines_.size()) {
        const Line& entry = lines_[next_++];
        ScriptTurn turn{host, entry.line,
                        std::vector<std::string>(entry.line.words.begin() + static_cast<long>(entry.argsFrom),
                                                 entry.line.words.end()),
                        frameTime};
        if (const auto why = entry.command->run(turn)) return fail(entry.line, *why);
        if (turn.quit) return Status::Quit;
        // What an earlier command still needs, less the frames this one lets pass.
        const long long passing = turn.waitGameSeconds ? 1 : std::min(turn.waitFrames, 2LL);
        // With 3 frames still owed, a wait of 1 leaves 2, unless this command asks for more. The
        // cap of 2 also keeps a long wait within int.
        settleFrames_ = std::max(settleFrames_ - static_cast<int>(passing), turn.settleFrames);
        // A key set here leads to a return in one of the branches below, so waiting sends its "up"
        // before another command can overwrite it.
        heldKey_ = turn.releaseKey;
        if (turn.waitGameSeconds) {
            gameWaitAsked_ = *turn.waitGameSeconds;
            gameUntil_ = host.engine().clock().time + gameWaitAsked_;
            // Slow motion stretches a wait; a stopped clock must not stall the run for ever.
            const long long frames = framesFor(gameWaitAsked_, frameTime, kMaxFrames).value_or(kMaxFrames);
            // For a wait of 60 frames the limit is 60 * 100 + 600 = 6600, or kMaxFrames if that is
            // lower.
            gameFramesLeft_ = std::min(kMaxFrames, frames * 100 + 600);
            return Status::Running;
        }
        if (turn.waitFrames > 0) {
            framesLeft_ = turn.waitFrames;
            return Status::Running;
        }
        if (heldKey_) {  // a hold of no time at all still spans one frame
            framesLeft_ = 1;
            return Status::Running;
        }
    }
    // A script that ends on a press, a tap or a click still sees it reach the game.
    if (settleFrames_ > 0) {
        framesLeft_ = settleFrames_;
        settleFrames_ = 0;
        return Status::Running;
    }
    return Status::Finished;
}

}  // namespace apex::app
