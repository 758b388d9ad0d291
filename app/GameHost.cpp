/*
 * Drives a running engine one frame at a time and turns a script's requests (clicks, keys, taps,
 * stored values) into calls on the engine's systems and on process-wide state such as Application,
 * ScriptedInput and SaveStore. The constructor creates the systems, so a host has to exist before
 * frames are stepped. Each frame steps the engine, retries refused saves and then draws if there
 * is a window. Requests that can fail explain themselves through an error string or a returned
 * reason.
 */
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
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/WindowApp.h"
#endif

namespace apex::app {

// An InputField's text replaces that of a Text on the same object. `interactable` stays unset
// without a Selectable, so the dump can leave it out instead of printing false.
UiFacts uiFacts(const GameObject& o) {
    UiFacts facts;
    if (const auto* t = o.getComponent<Text>()) facts.text = t->text;
    if (const auto* f = o.getComponent<InputField>()) facts.text = f->text();
    if (const auto* s = o.getComponent<Selectable>()) {
        facts.interactable = s->interactable;
        // The test is whether a text was found, not whether it has characters: an object whose own
        // field is empty does not borrow a child's label.
        if (!facts.text)
            if (const auto* label = o.getComponentInChildren<Text>(true)) facts.text = label->text;
    }
    return facts;
}

GameHost::GameHost(Engine& engine, WindowApp* window) : engine_(engine), window_(window) {
    // Resetting first means that nothing the systems set in Application while being created is
    // wiped again.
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
        // Events are pumped before the step so that it can see this frame's input. On false the
        // step, the save retry and the drawing are all skipped.
        if (!window_->pumpEvents()) return false;
        engine_.step(dt);
        keepSaving();
        window_->render(engine_);
        return true;
    }
#endif
    // No window means no close event, so this path always returns true; the caller must end the
    // loop by a limit or quitRequested().
    engine_.step(dt);
    keepSaving();
    return true;
}

// Changes a full disk refused wait in the store; while they do, the window says so.
void GameHost::keepSaving() {
    SaveStore* const save = SaveStore::opened();
    if (!save || save->unsavedChanges() == 0) {
        // With nothing unsaved, any banner is cleared on the next frame, whoever set it.
        if (!Application::banner().empty()) Application::setBanner({});
        return;
    }
    save->keepTrying();
    // Read after the retry, so the text reflects its result; if the retry stored everything, the
    // next frame clears the banner.
    Application::setBanner(save->warning());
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
    // Success is reported although no file is written, so a script with screenshots also runs
    // headless.
    logDebug("Screenshot " + file + " skipped: a headless run draws nothing.");
    std::fprintf(stderr, "apex: screenshot %s skipped: a headless run draws nothing\n", file.c_str());
    return true;
}

std::optional<std::string> GameHost::pref(const std::string& key, bool& isText) {
    // `isText` is written only when the key exists, so the returned optional must be checked
    // first.
    const PrefValue* value = SaveStore::current().findPref(key);
    if (!value) return std::nullopt;
    isText = std::holds_alternative<std::string>(*value);
    if (const auto* i = std::get_if<std::int32_t>(value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(value)) {
        char buf[32];
        // %g keeps six significant digits: 0.1f reads "0.1", but 1234567 reads "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return std::string(buf);
    }
    // Relies on text being the only alternative left; std::get throws if the value holds any other
    // type.
    return std::get<std::string>(*value);
}

long long GameHost::coins() { return Wallet::balance("coins"); }

GameObject* GameHost::find(const std::string& path) const { return engine_.findByPath(path); }

std::optional<std::string> GameHost::tapObject(const std::string& path) {
    GameObject* o = find(path);
    if (!o) return "there is no object at " + path + "; check the path (--dump-tree lists the scene)";
    if (!o->activeInHierarchy()) return path + " is hidden; show it before tapping";
    glm::vec2 screen;
    if (const auto* r = o->getComponent<RectTransform>()) {
        screen = r->screenRect().center();
        // A finger there reaches what the UI's hit test finds on top, as it would on a phone.
        if (const Selectable* own = o->getComponent<Selectable>()) {
            const UiSystem::Hit hit = engine_.system<UiSystem>().hitAt(screen);
            if (hit.control != own)
                return hit.object ? path + " is covered by " + hit.object->path() + ", which would take the touch"
                                  : path + " cannot be touched (it is not interactable, off the screen or has no size)";
        }
    } else {
#ifdef APEX_WINDOW
        const Camera* camera = Camera::main();
        if (!camera) return "there is no main camera to see " + path + " from";
        const glm::vec3 p = camera->worldToScreenPoint(o->transform().position());
        // The depth is checked before x and y are used, since they mean nothing for a point behind
        // the camera.
        if (p.z <= 0) return path + " is behind the camera";
        screen = {p.x, p.y};
#else
        return path + " is not a UI element, and this build has no camera to place it on the screen";
#endif
    }
    // tap() is given reference coordinates, while `screen` is in actual ones. On a screen twice as
    // wide as kReferenceWidth, x = 600 becomes 300.
    const glm::vec2 reference = {screen.x * Screen::kReferenceWidth / static_cast<float>(Screen::width()),
                                 screen.y * Screen::kReferenceHeight / static_cast<float>(Screen::height())};
    std::string error;
    if (!ScriptedInput::current().tap(reference.x, reference.y, &error)) return path + ": " + error;
    return std::nullopt;
}

}  // namespace apex::app
