#pragma once
// Plays a test script against the running game, one frame at a time.
//
//   # comment
//   click Canvas/MainMenu/PlayBtn
//   key down|up|press NAME        hold NAME SECONDS       axis NAME VALUE
//   tap X Y                       type TEXT               advert watch|skip
//   wait SECONDS                  frames N                screenshot FILE
//   expect scene NAME             expect pref KEY VALUE   expect coins N
//   expect active PATH            expect inactive PATH
//   expect text PATH "TEXT"       expect interactable PATH true|false
//   quit
//
// `wait` and `hold` count frames of the run's frame time, so a paused game does not
// stall a script. A failed expect, a failed click or a malformed line stops the run.

#include <optional>
#include <string>
#include <vector>

namespace apex::app {

// What a script may do to, and ask of, the running game.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool click(const std::string& path, std::string& error) = 0;
    virtual void key(const std::string& action, const std::string& name) = 0;  // down, up, press
    virtual void axis(const std::string& name, float value) = 0;
    virtual bool tap(float x, float y, std::string& error) = 0;
    virtual bool type(const std::string& text, std::string& error) = 0;
    virtual void advert(const std::string& outcome) = 0;
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
    virtual std::string sceneName() = 0;
    // The stored value as text, or nullopt when the key was never written.
    virtual std::optional<std::string> pref(const std::string& key, bool& isText) = 0;
    virtual long long coins() = 0;
    // nullopt when there is no such object.
    virtual std::optional<bool> active(const std::string& path) = 0;
    virtual std::optional<std::string> text(const std::string& path) = 0;
    virtual std::optional<bool> interactable(const std::string& path) = 0;
};

struct ScriptLine {
    int number = 0;
    std::string source;
    std::vector<std::string> words;
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Reads and checks the whole script; a malformed line is an error naming it.
    bool load(const std::string& file, std::string& error);
    bool loadText(const std::string& text, const std::string& name, std::string& error);

    // Called before every frame: runs commands until one takes time.
    Status beforeFrame(ScriptHost& host, double frameTime);
    const std::string& failure() const { return failure_; }
    bool done() const { return next_ >= lines_.size() && block_ == 0; }

private:
    bool check(const ScriptLine& line, std::string& error) const;
    Status run(const ScriptLine& line, ScriptHost& host, double frameTime);
    Status fail(const ScriptLine& line, const std::string& why);

    std::string name_;
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    long long block_ = 0;  // frames still to pass before the next command
    std::optional<std::string> heldKey_;
    std::string failure_;
};

std::vector<std::string> splitWords(const std::string& line);

}  // namespace apex::app
