#pragma once
// The engine: owns the objects of the loaded scene, runs the frame, keeps the clock.
//
// One frame, in order:
//   starts of components enabled since the last frame (in creation order)
//   fixed steps: fixedUpdate, then each system's fixed step (physics and its contacts)
//   update  ->  routines (in start order)  ->  lateUpdate  ->  systems' late work, drawImmediateGui
//   end of frame: due delayed destructions, destructions, a pending scene load
//
// Order within a frame depends only on the loaded scene and this engine, never on what
// the process ran before:
//   - components wake, are enabled and start in the order they were created;
//   - the hooks that run every frame (update, fixedUpdate, lateUpdate, drawImmediateGui) go
//     type by type, in the order each type's first component was created since the scene
//     loaded (types of objects kept across scenes first, by their oldest component), and
//     within one type in the order the components joined (a re-enabled one joins last);
//   - systems run each phase in the order they were created; the game creates its
//     systems in a declared order at boot, and a system created during a phase (by
//     another system or a hook) joins from the next phase.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace apex {

struct Scene {
    std::string name;
    int buildIndex = -1;
};

// Engine-wide services that take part in the frame (physics, audio, UI input...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void lateFrame() {}
    // Around the drawImmediateGui hooks: the UI layer records the immediate-mode draw commands.
    virtual void beginGui() {}
    virtual void endGui() {}
    virtual void endFrame() {}
    // Called after the objects of a scene were destroyed, before the next one is built.
    virtual void sceneUnloaded() {}
};

struct Clock {
    double time = 0.0;          // scaled game seconds, kept in double so long waits stay exact
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 8;
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; game code reaches it through the free functions below.
    static Engine& current();
    static bool exists();

    // Scenes by name; the build position is the order of registration.
    void registerScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(sceneTable_.size()); }
    std::optional<int> sceneIndex(std::string_view name) const;
    const std::string& sceneName(int buildIndex) const;
    // Loads at the end of the frame. Returns false (and logs) for an unknown scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    void reloadScene();
    // Loads now, outside any frame: used at boot and by tests.
    bool loadSceneNow(std::string_view name);
    Scene& activeScene() { return *active_; }

    // One frame of `unscaledDelta` seconds (double, so long runs of 1/60 s frames add up exactly).
    void step(double unscaledDelta);
    void runFrames(int frames, double unscaledDelta = 1.0 / 60.0);
    void runSeconds(double seconds, double unscaledDelta = 1.0 / 60.0);
    Clock& clock() { return clock_; }

    // Objects.
    GameObject& createObject(std::string name);
    GameObject* instantiate(const PrefabRef& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // A copy of a scene object and its subtree as they are now: every component is made
    // again and takes the current value of every described field; a handle that points
    // into the copied subtree points at the copy, one that points outside stays. A copy
    // of an object built from a prefab remembers the prefab (instantiate(object.prefab(),
    // ...) builds a fresh one from the recipe instead). What cannot be copied is named in
    // the log.
    GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);
    void keepAcrossScenes(GameObject& object);
    // Groups object creation: components created inside wake only when the outermost
    // group ends, so a builder can set fields before awake reads them.
    void beginBuild() { ++building_; }
    void endBuild();

    // Lookups.
    GameObject* findWithTag(Tag tag) const;
    std::vector<GameObject*> findAllWithTag(Tag tag) const;
    // Visits every active object with the tag, allocating nothing. The visitor must not
    // change tags; it may return false to stop early.
    template <class Visit>
    void forEachWithTag(const Tag tag, Visit&& visit) const {
        if (tag.id() >= tagged_.size()) return;
        const auto& list = tagged_[tag.id()];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeInHierarchy_) {
                if constexpr (std::is_same_v<decltype(visit(*list[i])), bool>) {
                    if (!visit(*list[i])) return;
                } else {
                    visit(*list[i]);
                }
            }
    }
    std::size_t countWithTag(Tag tag) const;
    // "Root/Child" from the roots of the loaded scene and the surviving objects, active or not.
    GameObject* findByPath(std::string_view path) const;
    // The first active object with this name.
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }
    // The first component of a type (or of a type derived from it) on an active object,
    // in creation order, from an index by type: no scene scan.
    template <class T>
    T* findFirst() const {
        if constexpr (std::is_final_v<T>)
            return static_cast<T*>(firstOfType(std::type_index(typeid(T))));
        else
            return dynamic_cast<T*>(
                firstOfKind(std::type_index(typeid(T)), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->dead_)
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

    // Systems.
    template <class T>
    T& system() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Routines (used by Component).
    RoutineId startRoutine(Component& owner, Routine routine, Name invokeName = {});
    void stopRoutine(RoutineEntry* entry);
    std::size_t activeRoutines() const;

private:
    friend class GameObject;
    friend class Component;
    friend struct WaitFor;

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct HookBucket {
        detail::HookRunner run;
        std::vector<Component*> items;
    };
    struct TypePlace {
        int bucket[static_cast<int>(Hook::Count)];
    };

    template <class F>
    void forEachSystem(F&& f) {
        // By index over the systems there were when the phase began: one created meanwhile
        // grows the vector, and waits for the next phase.
        const std::size_t count = systems_.size();
        for (std::size_t i = 0; i < count; ++i) f(*systems_[i].system);
    }

    void componentAdded(Component& c);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void list(Component& c);
    void unlist(Component& c);
    void runStarts();
    void runHook(Hook hook);
    void resumeRoutines();
    void resume(RoutineEntry& entry);
    void finishRoutine(RoutineEntry& entry);
    void compactRoutines();
    void compactHookLists();
    void placeHooks(Component& c);
    void restartHookOrder();
    void endOfFrame();
    void drainDestroyQueues();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void unloadActiveScene();
    void buildScene(int index);
    struct CopyMap;
    GameObject& cloneObject(const GameObject& original, GameObject* parent, CopyMap& map);
    bool due(const RoutineEntry& entry);
    static Component* firstLive(const std::vector<Component*>& list);
    Component* firstOfType(std::type_index type) const;
    Component* firstOfKind(std::type_index kind, bool (*fits)(const Component*)) const;
    void unindexType(Component& c);
    void compactTypeIndex();
    void tagAdd(GameObject& o);
    void tagRemove(GameObject& o);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);

    Clock clock_;
    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"KeptAcrossScenes", -1};
    std::optional<int> pendingLoad_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool objectsDirty_ = false;
    // What the frame's destructions left for the compaction at its end: the dead objects
    // and the type lists that hold destroyed components, so it reads only those.
    std::vector<const GameObject*> deadObjects_;
    std::vector<std::vector<Component*>*> deadTypeLists_;
    void compactDead();
    std::vector<std::vector<GameObject*>> tagged_;
    // [hook][bucket] -> one type's components; a deque so a bucket stays put while a new
    // type adds one. typePlaces_ says which bucket a type has in each hook.
    std::deque<HookBucket> hookLists_[static_cast<int>(Hook::Count)];
    std::unordered_map<const detail::HookTable*, TypePlace> typePlaces_;
    bool hooksDirty_ = false;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<Component>> awaitingWake_;
    int building_ = 0;
    unsigned long long nextOrder_ = 1;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    unsigned long long nextRoutineSerial_ = 1;
    bool routinesDirty_ = false;
    std::vector<SystemSlot> systems_;
    // Components by their exact type, in creation order; destroyed ones leave at the end of the frame.
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    std::vector<std::type_index> typesInOrder_;
    struct KindCache {
        std::size_t typesSeen = 0;
        std::vector<std::size_t> untested;
        std::vector<const std::vector<Component*>*> lists;
    };
    mutable std::unordered_map<std::type_index, KindCache> kinds_;
};

// Game time, read the way the game's rules name it.
struct Time {
    static float time() { return static_cast<float>(Engine::current().clock().time); }
    static double timeAsDouble() { return Engine::current().clock().time; }
    static float unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
    // Inside a fixed step this is the fixed step's length.
    static float deltaTime() {
        const Clock& c = Engine::current().clock();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
    static float timeScale() { return Engine::current().clock().timeScale; }
    static void setTimeScale(const float scale) { Engine::current().clock().timeScale = scale < 0 ? 0 : scale; }
    static long long frameCount() { return Engine::current().clock().frameCount; }
};

// The scene functions game code calls.
inline GameObject* instantiate(const PrefabRef& prefab, const glm::vec3& position, const glm::quat& rotation) {
    return Engine::current().instantiate(prefab, position, rotation);
}
inline GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
    return Engine::current().instantiate(original, position, rotation);
}
inline void destroy(GameObject& object, const float delay = 0.0f) { Engine::current().destroy(object, delay); }
inline void destroy(Component& component) { Engine::current().destroy(component); }
inline GameObject* findWithTag(const Tag tag) { return Engine::current().findWithTag(tag); }
inline std::vector<GameObject*> findAllWithTag(const Tag tag) { return Engine::current().findAllWithTag(tag); }
template <class T>
T* findFirst() {
    return Engine::current().findFirst<T>();
}
inline void loadScene(const std::string_view name) { Engine::current().loadScene(name); }
inline void loadScene(const int buildIndex) { Engine::current().loadScene(buildIndex); }

}  // namespace apex
