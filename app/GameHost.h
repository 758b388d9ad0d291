#pragma once
// The running game as a script sees it: frames, input, clicks, what is on screen, the save.

#include <memory>
#include <optional>
#include <string>

#include "ScriptRunner.h"

namespace apex {
class Engine;
class GameObject;
class WindowApp;
}  // namespace apex

namespace apex::app {

// What the object tree dump says about UI elements.
struct UiFacts {
    std::optional<std::string> text;  // a text, a field, or the label of a button
    std::optional<bool> interactable;
};
UiFacts uiFacts(const GameObject& object);

// Creates the engine's systems in the order they run (the host does it when it starts).
void startSystems(Engine& engine);

class GameHost final : public ScriptHost {
public:
    explicit GameHost(Engine& engine, WindowApp* window = nullptr);

    // One frame: window events, the engine's step, drawing. False once the window closed.
    bool frame(double dt);
    bool quitRequested() const;

    bool click(const std::string& path, std::string& error) override;
    void key(const std::string& action, const std::string& name) override;
    void axis(const std::string& name, float value) override;
    bool tap(float x, float y, std::string& error) override;
    bool type(const std::string& text, std::string& error) override;
    void advert(const std::string& outcome) override;
    bool screenshot(const std::string& file, std::string& error) override;
    std::string sceneName() override;
    std::optional<std::string> pref(const std::string& key, bool& isText) override;
    long long coins() override;
    std::optional<bool> active(const std::string& path) override;
    std::optional<std::string> text(const std::string& path) override;
    std::optional<bool> interactable(const std::string& path) override;

private:
    Engine& engine_;
    WindowApp* window_;
};

}  // namespace apex::app
