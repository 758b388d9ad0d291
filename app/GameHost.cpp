#include "GameHost.h"

#include <cstdio>

#include "platform/adsdk/AdSdkHost.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"

#ifdef APEX_WINDOW
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/WindowApp.h"
#endif

namespace apex::app {

UiFacts uiFacts(const GameObject& o) {
    UiFacts facts;
    if (const auto* t = o.getComponent<Text>()) facts.text = t->text;
    if (const auto* f = o.getComponent<InputField>()) facts.text = f->text();
    if (const auto* s = o.getComponent<Selectable>()) {
        facts.interactable = s->interactable;
        if (!facts.text)
            if (const auto* label = o.getComponentInChildren<Text>(true)) facts.text = label->text;
    }
    return facts;
}

GameHost::GameHost(Engine& engine, WindowApp* window) : engine_(engine), window_(window) {
    Application::reset();
    startSystems(engine_);
}

// Systems run each phase of the frame in the order they were created: created here, in
// this order, rather than by whichever scene object first needed one. The frame's input
// comes first, then the UI it reaches, the advert networks' callbacks, physics, sound.
void startSystems(Engine& engine) {
    engine.system<InputSystem>();
    engine.system<UiSystem>();
    engine.system<adsdk::AdSdkHost>();
    engine.system<PhysicsWorld>();
    engine.system<AudioSystem>();
#ifdef APEX_WINDOW
    engine.system<RenderRegistry>();
    engine.system<RenderSettings>();
    engine.system<RenderStats>();
#endif
}

bool GameHost::frame(const double dt) {
#ifdef APEX_WINDOW
    if (window_) {
        if (!window_->pumpEvents()) return false;
        engine_.step(dt);
        window_->render(engine_);
        return true;
    }
#endif
    engine_.step(dt);
    return true;
}

bool GameHost::quitRequested() const { return Application::quitRequested(); }

bool GameHost::click(const std::string& path, std::string& error) {
    return engine_.system<UiSystem>().clickPath(path, error);
}

void GameHost::key(const std::string& action, const std::string& name) { ScriptedInput::current().key(action, name); }

void GameHost::axis(const std::string& name, const float value) { ScriptedInput::current().axis(name, value); }

bool GameHost::tap(const float x, const float y, std::string& error) { return ScriptedInput::current().tap(x, y, &error); }

bool GameHost::type(const std::string& text, std::string& error) {
    if (engine_.system<UiSystem>().typeText(text)) return true;
    error = "no text field has the focus (click one first)";
    return false;
}

void GameHost::advert(const std::string& outcome) { Settings::set("ads.next_outcome", outcome); }

bool GameHost::screenshot(const std::string& file, std::string& error) {
#ifdef APEX_WINDOW
    if (window_) return window_->saveScreenshot(file, error);
#endif
    logDebug("Screenshot " + file + " skipped: a headless run draws nothing.");
    std::fprintf(stderr, "apex: screenshot %s skipped: a headless run draws nothing\n", file.c_str());
    return true;
}

std::string GameHost::sceneName() { return engine_.activeScene().name; }

std::optional<std::string> GameHost::pref(const std::string& key, bool& isText) {
    const PrefValue* value = SaveStore::current().findPref(key);
    if (!value) return std::nullopt;
    isText = std::holds_alternative<std::string>(*value);
    if (const auto* i = std::get_if<std::int32_t>(value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return std::string(buf);
    }
    return std::get<std::string>(*value);
}

long long GameHost::coins() { return Wallet::balance("coins"); }

std::optional<bool> GameHost::active(const std::string& path) {
    const GameObject* o = engine_.findByPath(path);
    if (!o) return std::nullopt;
    return o->activeInHierarchy();
}

std::optional<std::string> GameHost::text(const std::string& path) {
    const GameObject* o = engine_.findByPath(path);
    if (!o) return std::nullopt;
    return uiFacts(*o).text;
}

std::optional<bool> GameHost::interactable(const std::string& path) {
    const GameObject* o = engine_.findByPath(path);
    if (!o) return std::nullopt;
    return uiFacts(*o).interactable;
}

}  // namespace apex::app
