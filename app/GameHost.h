#pragma once
// The running game as a script sees it: frames, input, clicks, what is on screen, the save.

#include <optional>
#include <string>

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

class GameHost final {
public:
    explicit GameHost(Engine& engine, WindowApp* window = nullptr);

    // One frame: window events, the engine's step, drawing. False once the window closed.
    bool frame(double dt);
    bool quitRequested() const;
    Engine& engine() { return engine_; }
    // The object at a path ("Canvas/Panel/Button", "Quests/Quest[2]"), or nullptr.
    GameObject* find(const std::string& path) const;

    bool click(const std::string& path, std::string& error);
    void key(const std::string& action, const std::string& name);
    void axis(const std::string& name, float value);
    bool tap(float x, float y, std::string& error);
    // A touch on the object's point on the screen: a UI element's centre, or where the
    // main camera sees a scene object. nullopt when it was sent; otherwise why not.
    std::optional<std::string> tapObject(const std::string& path);
    bool type(const std::string& text, std::string& error);
    void advert(const std::string& outcome);
    bool screenshot(const std::string& file, std::string& error);
    // The stored value as text, or nullopt when the key was never written.
    std::optional<std::string> pref(const std::string& key, bool& isText);
    long long coins();

private:
    void keepSaving();

    Engine& engine_;
    WindowApp* window_;
};

}  // namespace apex::app
