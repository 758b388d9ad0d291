/*
 * Owns the objects, scenes, systems and routines and runs them frame by frame. step sets the
 * clock, runs waiting starts, then fixed steps, updates, routines, late updates and the Gui hook;
 * queued destruction and a pending scene load wait for the end of the frame. Components are
 * indexed by type and by hook, objects by tag. Destroying an object marks it dead and nulls its
 * hook entries, and later compaction removes them, so loops can go on while objects leave.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "platform/core/ComponentTypes.h"
#include "platform/core/FieldCopy.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineEntry.h"

namespace apex {
namespace {

Engine* gCurrent = nullptr;

}  // namespace

// Build index -1 marks a scene that is not in the table, so reloadScene does nothing until a real
// one is loaded.
Engine::Engine() : active_(std::make_unique<Scene>(Scene{"Untitled", -1})) {
    if (gCurrent) {
        logDebug("A second engine was created while one is running; the first one stops being current.");
    }
    gCurrent = this;
}

Engine::~Engine() {
    // Objects go first so their components can still reach the systems as they leave.
    for (const auto& o : objects_)
        if (!o->parent_ && !o->dead_) destroyNow(*o);
    drainDestroyQueues();
    objects_.clear();
    for (auto& r : routines_)
        if (!r->finished && r->root) r->root.destroy();
    routines_.clear();
    systems_.clear();
    // An older engine that ends later must not unset the newer one.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) {
        std::fprintf(stderr, "apex: no engine is running; create an apex::Engine first\n");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
    sceneTable_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> Engine::sceneIndex(const std::string_view name) const {
    for (std::size_t i = 0; i < sceneTable_.size(); ++i)
        if (sceneTable_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

const std::string& Engine::sceneName(const int buildIndex) const { return sceneTable_.at(buildIndex).name; }

bool Engine::loadScene(const std::string_view name) {
    const auto index = sceneIndex(name);
    if (!index) {
        logDebug("Scene '" + std::string(name) + "' is not in the build; the load was ignored.");
        return false;
    }
    // Only noted here and carried out by endOfFrame, so the caller's scene lives on until then. A
    // second request in the same frame replaces the first.
    pendingLoad_ = *index;
    return true;
}

bool Engine::loadScene(const int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        logDebug("There is no scene at build position " + std::to_string(buildIndex) + "; the load was ignored.");
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

void Engine::reloadScene() {
    if (active_->buildIndex >= 0) pendingLoad_ = active_->buildIndex;
}

bool Engine::loadSceneNow(const std::string_view name) {
    const auto index = sceneIndex(name);
    if (!index) {
        logDebug("Scene '" + std::string(name) + "' is not in the build; the load was ignored.");
        return false;
    }
    // Unlike loadScene this happens within the call, so it belongs between frames: unloading frees
    // objects and rebuilds the hook lists that a running hook would still be walking.
    unloadActiveScene();
    buildScene(*index);
    return true;
}

void Engine::unloadActiveScene() {
    Scene* leaving = active_.get();
    // By index, since an onDestroy may create objects and grow the list; new roots of this scene
    // are reached as well. Objects kept across scenes have another scene_ and are passed over.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.parent_ && !o.dead_ && o.scene_ == leaving) destroyNow(o);
    }
    drainDestroyQueues();
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    // Must come before the objects are erased: it reads destroyed_ from components that are freed
    // along with them.
    compactTypeIndex();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
    objectsDirty_ = false;
    deadObjects_.clear();
    deadTypeLists_.clear();
    compactHookLists();
    restartHookOrder();
    compactRoutines();
    forEachSystem([](EngineSystem& s) { s.sceneUnloaded(); });
}

void Engine::buildScene(const int index) {
    // Objects point at their Scene without owning it, so the old one may be replaced only after
    // its objects are gone.
    active_ = std::make_unique<Scene>(Scene{sceneTable_[index].name, index});
    // Components added by the builder are held back until endBuild, so the first awake already
    // finds the whole scene.
    beginBuild();
    if (sceneTable_[index].builder) sceneTable_[index].builder(*active_);
    endBuild();
}

// ---- the frame ----

void Engine::step(const double unscaledDelta) {
    Clock& c = clock_;
    ++c.frameCount;
    // With a maximum of 0.1, a frame that took 0.5 seconds counts as 0.1, and a negative one as 0.
    const double ud = std::clamp(unscaledDelta, 0.0, static_cast<double>(c.maximumDeltaTime));
    c.unscaledDeltaTime = static_cast<float>(ud);
    c.unscaledTime += ud;
    // Game time follows timeScale. At 0 the frame still runs its update hooks, with a deltaTime of
    // 0, but the fixed accumulator gains nothing.
    c.deltaTime = static_cast<float>(ud * c.timeScale);
    c.time += ud * c.timeScale;
    Log::setStamp(c.frameCount, c.time);

    forEachSystem([](EngineSystem& s) { s.beginFrame(); });
    // Before any hook of the frame, so that start comes ahead of a component's first fixedUpdate
    // and update.
    runStarts();

    c.fixedAccumulator += ud * c.timeScale;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next
    // frame. The tiny margin lets a step run when rounding leaves the sum just short of it.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && steps < c.maxFixedStepsPerFrame) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++steps;
        c.inFixedStep = true;
        runHook(Hook::FixedUpdate);
        forEachSystem([&](EngineSystem& s) { s.fixedStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
    }
    // A long hitch drops the steps it could not catch up on instead of spiralling.
    if (steps == c.maxFixedStepsPerFrame) c.fixedAccumulator = std::fmod(c.fixedAccumulator, c.fixedDeltaTime);

    runHook(Hook::Update);
    // Routines resume after the updates and before the late updates, so lateUpdate sees what both
    // have changed.
    resumeRoutines();
    runHook(Hook::LateUpdate);
    forEachSystem([](EngineSystem& s) { s.lateFrame(); });
    forEachSystem([](EngineSystem& s) { s.beginGui(); });
    runHook(Hook::Gui);
    forEachSystem([](EngineSystem& s) { s.endGui(); });

    // A pending load happens in here, so the systems' endFrame may already run with the new scene.
    endOfFrame();
    forEachSystem([](EngineSystem& s) { s.endFrame(); });
}

void Engine::runFrames(const int frames, const double unscaledDelta) {
    for (int i = 0; i < frames; ++i) step(unscaledDelta);
}

void Engine::runSeconds(const double seconds, const double unscaledDelta) {
    // Rounded to the nearest frame: 1 second at 1/60 gives 60 frames even if the division lands
    // slightly below. unscaledDelta must not be 0.
    runFrames(static_cast<int>(std::llround(seconds / unscaledDelta)), unscaledDelta);
}

void Engine::runStarts() {
    // Taken out first: a start that enables further components queues them in the emptied list,
    // and they start in the next frame.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component switched off since it was queued is skipped; enabling it later queues it
        // again.
        if (c->destroyed_ || !c->live_ || c->started_) continue;
        // Set before the call, so a start that switches its own component off and on again does
        // not queue a second start.
        c->started_ = true;
        c->start();
        if (c->live_) list(*c);
    }
}

void Engine::runHook(const Hook hook) {
    auto& buckets = hookLists_[static_cast<int>(hook)];
    // By index: a type first seen during the hook adds a bucket, which runs this time too
    // but holds nobody yet (its components start next frame).
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        // The buckets sit in a deque, so this reference stays good when a hook creates a component
        // whose type appends a bucket.
        HookBucket& bucket = buckets[b];
        if (!bucket.items.empty()) bucket.run(bucket.items);
    }
}

void Engine::endOfFrame() {
    if (!delayed_.empty()) {
        // Delays run on game time: they take longer when timeScale is below 1 and stand still at
        // 0.
        const double now = clock_.time;
        for (auto& d : delayed_)
            if (GameObject* o = d.object.get(); o && now + 1e-5 >= d.due) {
                // Only queues the object; the drain below destroys it in this same call.
                destroy(*o);
                d.object.reset();
            }
        std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    }
    drainDestroyQueues();
    if (objectsDirty_) compactDead();
    if (hooksDirty_) compactHookLists();
    if (routinesDirty_) compactRoutines();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before the work, so a load requested while unloading or building is kept for the
        // end of the next frame.
        pendingLoad_.reset();
        unloadActiveScene();
        buildScene(index);
    }
}

// ---- objects ----

GameObject& Engine::createObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), active_.get())));
    GameObject& o = *objects_.back();
    tagAdd(o);
    return o;
}

void Engine::componentAdded(Component& c) {
    // The order numbers only grow, so a smaller one means an older component, across all types.
    c.order_ = nextOrder_++;
    placeHooks(c);
    const std::type_index type(typeid(c));
    auto [it, fresh] = byType_.try_emplace(type);
    // Only appended to, because firstOfKind remembers positions in this list.
    if (fresh) typesInOrder_.push_back(type);
    it->second.push_back(&c);
    // During a build the component waits for endBuild; otherwise it wakes at once if its object is
    // active.
    if (building_ > 0) awaitingWake_.emplace_back(&c);
    else if (c.owner_->activeInHierarchy_) wake(c);
}

void Engine::endBuild() {
    // Builds nest, for instance when a scene builder instantiates a prefab. Only the outermost one
    // wakes the components.
    if (--building_ > 0) return;
    auto waking = std::move(awaitingWake_);
    awaitingWake_.clear();
    // Handles, because one awake may destroy a component further down the list. Those on inactive
    // objects are dropped here and woken by objectActivated when their object is switched on.
    for (auto& h : waking)
        if (Component* c = h.get(); c && !c->awoken_ && !c->destroyed_ && c->owner_->activeInHierarchy_) wake(*c);
}

GameObject* Engine::instantiate(const PrefabRef& prefab, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    if (!prefab) {
        logDebug("instantiate was given no prefab; nothing was spawned.");
        return nullptr;
    }
    beginBuild();
    GameObject& root = createObject(prefab->name());
    root.prefab_ = prefab;
    if (parent) root.setParent(parent, false);
    prefab->build(root);
    // Set after the build, so it replaces what the prefab gave its root, and before endBuild, so
    // awake already sees the final place.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    endBuild();
    return &root;
}

// Links originals to their copies while a subtree is cloned. copyOf redirects references within
// the subtree; components lists the pairs whose fields are copied afterwards.
struct Engine::CopyMap {
    std::unordered_map<const Object*, Object*> copyOf;
    std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

GameObject& Engine::cloneObject(const GameObject& original, GameObject* parent, CopyMap& map) {
    GameObject& copy = createObject(original.name_);
    map.copyOf[&original] = &copy;
    if (parent) copy.setParent(parent, false);
    copy.transform_.localPosition = original.transform_.localPosition;
    copy.transform_.localRotation = original.transform_.localRotation;
    copy.prefab_ = original.prefab_;
    copy.static_ = original.static_;
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        Component* made = nullptr;
        // A type without a copier is built fresh by its registered factory. Its described fields
        // follow in instantiate, but enabled_ has to be carried over by hand.
        if (c->copier_) {
            made = &c->copier_(*c, copy);
        } else if (const auto factory = ComponentTypes::factoryOf(std::type_index(typeid(*c)))) {
            made = &factory(copy);
            made->enabled_ = c->enabled_;
        } else {
            logDebug("Copy of " + original.path() + ": the component " + typeNameOf(*c) +
                     " cannot be copied (it holds a member that cannot be copied and its type is not registered); "
                     "the copy has no " + typeNameOf(*c) + ".");
            continue;
        }
        map.copyOf[c.get()] = made;
        map.components.emplace_back(c.get(), made);
    }
    for (const GameObject* child : original.children_)
        if (!child->dead_) cloneObject(*child, &copy, map);
    copy.setTag(original.tag_);
    copy.layer_ = original.layer_;
    copy.transform_.localScale = original.transform_.localScale;
    // Done before endBuild, so the components of an inactive copy are not woken until it is
    // switched on.
    copy.setActive(original.activeSelf_);
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    if (original.dead_) return nullptr;
    beginBuild();
    CopyMap map;
    GameObject& copy = cloneObject(original, parent, map);
    // Decides where a copied reference points. A reference from a tank to its own gun becomes the
    // copied tank's gun, while one to a target outside the subtree stays as it is.
    const RefRemap remap = [&map](Object* target) -> Object* {
        if (const auto it = map.copyOf.find(target); it != map.copyOf.end()) return it->second;
        // A component inside the subtree that the copy lacks: nothing on the copy to point at.
        if (const auto* c = dynamic_cast<const Component*>(target); c && map.copyOf.count(&c->gameObject()))
            return nullptr;
        return target;
    };
    // Runs only once the whole subtree exists, since a field may refer to an object cloned after
    // its own.
    for (const auto& [from, to] : map.components) {
        FieldList a, b;
        from->describe(a);
        to->describe(b);
        copyFields(a, b, remap, from->gameObject().path() + " " + typeNameOf(*from));
    }
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    endBuild();
    return &copy;
}

void Engine::destroy(GameObject& object, const float delay) {
    if (object.dead_) return;
    if (delay > 0.0f) {
        // Held by handle, as the object may go earlier by another way. At time 10 with a delay of
        // 1.5 it falls due at 11.5. destroyQueued_ stays unset, so an immediate destroy can still
        // overtake it.
        delayed_.push_back({Handle<GameObject>(object), clock_.time + delay});
        return;
    }
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_ || component.destroyed_) return;
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::keepAcrossScenes(GameObject& object) {
    // The whole tree is moved from its root down: unloading picks roots by scene, so a child moved
    // alone would still go with its root.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = &persistent_;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

// Destroys what was queued; onDestroy handlers may queue more, which go too.
void Engine::drainDestroyQueues() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round empties the queues into locals, so handlers can queue more without disturbing
        // the loop.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
    }
}

void Engine::destroyNow(GameObject& object) {
    if (object.dead_) return;
    // Grows while it is read, so parents come before their children.
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* c : subtree[i]->children_)
            if (!c->dead_) subtree.push_back(c);
    // The whole subtree is marked before the first handler runs, so a handler that destroys one of
    // these objects again has no effect.
    for (GameObject* o : subtree) {
        o->dead_ = true;
        deadObjects_.push_back(o);
    }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            // Every component in the subtree is disabled before the first onDestroy, so none is
            // still live when those handlers run.
            Component& c = *o->components_[i];
            disable(c);
            c.stopAllRoutines();
        }
    for (GameObject* o : subtree) {
        // By index, since a handler may add a component to the object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            // The component stays in its type list, flagged as destroyed, and lookups skip it. The
            // list is noted so that compactDead knows where to clean up.
            if (const auto list = byType_.find(std::type_index(typeid(c))); list != byType_.end())
                deadTypeLists_.push_back(&list->second);
            // A component that never woke gets no onDestroy.
            if (c.awoken_) c.onDestroy();
            c.stopAllRoutines();  // an onDestroy may have started one
        }
        o->activeInHierarchy_ = false;
        tagRemove(*o);
    }
    // Only the top object leaves a child list, and only if its parent lives on; the links inside
    // the subtree go with it.
    if (object.parent_ && !object.parent_->dead_) std::erase(object.parent_->children_, &object);
    // The memory stays until the dead are compacted or the scene is unloaded, so code still
    // running on these objects can finish.
    objectsDirty_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Unlike the components of a destroyed object, this one is freed within the call, so every
    // index must let go of it first: disable nulls its hook entries and unindexType takes it off
    // its type list.
    disable(c);
    c.stopAllRoutines();
    c.destroyed_ = true;
    if (c.awoken_) c.onDestroy();
    c.stopAllRoutines();
    unindexType(c);
    GameObject& owner = *c.owner_;
    for (std::size_t i = 0; i < owner.components_.size(); ++i)
        if (owner.components_[i].get() == &c) {
            owner.components_.erase(owner.components_.begin() + static_cast<std::ptrdiff_t>(i));
            // kinds_ runs parallel to components_, so both lose the same position.
            owner.kinds_.erase(owner.kinds_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// ---- lifecycle ----

void Engine::wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so activating the object from within awake does not wake the component
    // twice.
    c.awoken_ = true;
    c.awake();
    // Checked again because awake may have disabled, destroyed or already enabled the component.
    if (c.enabled_ && !c.destroyed_ && !c.live_ && c.owner_->activeInHierarchy_) enable(c);
}

void Engine::enable(Component& c) {
    if (c.live_ || c.destroyed_) return;
    // Set before onEnable, so a handler that switches the component off goes through disable
    // properly.
    c.live_ = true;
    c.onEnable();
    if (!c.live_) return;  // the handler switched it off again
    if (!c.started_) {
        // Switching off and on again before the next frame must not queue a second start.
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else {
        // Once started, it rejoins the hook lists at once, without waiting for runStarts.
        list(c);
    }
}

void Engine::disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Taken off the lists first, so no further hook reaches it, even in a pass that is already
    // running.
    unlist(c);
    c.onDisable();
}

void Engine::objectActivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            // During a build, endBuild does the waking.
            if (building_ == 0) wake(c);
        } else if (c.enabled_) {
            enable(c);
        }
    }
}

void Engine::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        disable(c);
        // Deactivating the object ends its routines, whereas disabling a single component does not
        // stop them.
        c.stopAllRoutines();
    }
}

void Engine::list(Component& c) {
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h) {
        auto& slot = c.slots_[h];
        // A bucket of -1 means the type does not override this hook.
        if (slot.bucket < 0 || slot.listed) continue;
        auto& items = hookLists_[h][slot.bucket].items;
        // The position is remembered so unlist can clear the entry without a search. A component
        // enabled again joins at the end of its type's bucket.
        slot.index = static_cast<std::uint32_t>(items.size());
        slot.listed = true;
        items.push_back(&c);
    }
}

void Engine::unlist(Component& c) {
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h) {
        auto& slot = c.slots_[h];
        if (!slot.listed) continue;
        // Nulled rather than erased: a hook may be walking this list, and the positions kept by
        // other components must stay true.
        hookLists_[h][slot.bucket].items[slot.index] = nullptr;
        slot.listed = false;
        hooksDirty_ = true;
    }
}

void Engine::compactHookLists() {
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h)
        for (auto& bucket : hookLists_[h]) {
            auto& items = bucket.items;
            std::size_t out = 0;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (Component* c = items[i]) {
                    // Entries close up in order and their positions follow: from first, null,
                    // second, the second moves from index 2 to 1.
                    c->slots_[h].index = static_cast<std::uint32_t>(out);
                    items[out++] = c;
                }
            items.resize(out);
        }
    hooksDirty_ = false;
}

// The first component of a type gives the type its place in each hook it overrides.
void Engine::placeHooks(Component& c) {
    // The hook table stands for the type, so components of one type share their buckets.
    auto [entry, fresh] = typePlaces_.try_emplace(c.hooks_);
    TypePlace& place = entry->second;
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h) {
        if (fresh) {
            const detail::HookRunner run = c.hooks_->run[h];
            // The new bucket's index is the current count: with three buckets present it becomes
            // 3, and the push below puts it there.
            place.bucket[h] = run ? static_cast<int>(hookLists_[h].size()) : -1;
            if (run) hookLists_[h].push_back({run, {}});
        }
        c.slots_[h].bucket = place.bucket[h];
    }
}

// A new scene starts the type order afresh: the types of the objects kept across the load
// come first, by their oldest component, and the scene's own types follow as they are
// created. Within a type the kept components stay in the order they joined.
void Engine::restartHookOrder() {
    std::vector<Component*> kept;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (!c->destroyed_) kept.push_back(c.get());
    std::sort(kept.begin(), kept.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    std::deque<HookBucket> old[static_cast<int>(Hook::Count)];
    // The old lists are set aside because placeHooks gives the kept types new bucket numbers;
    // their entries are then dealt out by those numbers.
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h) old[h].swap(hookLists_[h]);
    typePlaces_.clear();
    for (Component* c : kept) placeHooks(*c);
    for (int h = 0; h < static_cast<int>(Hook::Count); ++h)
        for (const HookBucket& bucket : old[h])
            for (Component* c : bucket.items) {
                if (!c) continue;
                auto& items = hookLists_[h][c->slots_[h].bucket].items;
                // Only the position changes. A component found here was listed before and stays
                // so; the others get a new bucket but no entry.
                c->slots_[h].index = static_cast<std::uint32_t>(items.size());
                items.push_back(c);
            }
}

// ---- lookups ----

void Engine::tagAdd(GameObject& o) {
    const std::uint32_t id = o.tag_.id();
    // Tag ids index the outer list directly, so id 5 needs six lists.
    if (tagged_.size() <= id) tagged_.resize(id + 1);
    o.tagSlot_ = static_cast<std::uint32_t>(tagged_[id].size());
    tagged_[id].push_back(&o);
}

void Engine::tagRemove(GameObject& o) {
    auto& v = tagged_[o.tag_.id()];
    if (o.tagSlot_ >= v.size() || v[o.tagSlot_] != &o) return;  // already out of the index
    GameObject* last = v.back();
    // The last object fills the gap, which avoids shifting the rest: removing the first of three
    // puts the third in slot 0. The order within a tag is therefore not the order of creation.
    v[o.tagSlot_] = last;
    last->tagSlot_ = o.tagSlot_;
    v.pop_back();
}

void Engine::unindexType(Component& c) {
    const auto it = byType_.find(std::type_index(typeid(c)));
    if (it != byType_.end()) std::erase(it->second, &c);
}

// The same as compacting everything, reading only the lists and the objects a destruction
// touched: a burst of blood that ends costs its own entries, not a walk over the world.
void Engine::compactDead() {
    // A type list is noted once per destroyed component; sorting and unique leave each to be
    // cleaned once.
    std::sort(deadTypeLists_.begin(), deadTypeLists_.end());
    deadTypeLists_.erase(std::unique(deadTypeLists_.begin(), deadTypeLists_.end()), deadTypeLists_.end());
    // Before the objects are erased, since the test reads the components they own.
    for (std::vector<Component*>* list : deadTypeLists_)
        std::erase_if(*list, [](const Component* c) { return c->destroyed_; });
    deadTypeLists_.clear();
    // Sorted for the binary search below, which runs once per object in the world.
    std::sort(deadObjects_.begin(), deadObjects_.end());
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(deadObjects_.begin(), deadObjects_.end(), o.get());
    });
    deadObjects_.clear();
    objectsDirty_ = false;
}

void Engine::compactTypeIndex() {
    for (auto& [type, list] : byType_)
        std::erase_if(list, [](const Component* c) { return c->destroyed_; });
}

Component* Engine::firstLive(const std::vector<Component*>& list) {
    for (Component* c : list)
        if (!c->destroyed_ && c->owner_->activeInHierarchy()) return c;
    return nullptr;
}

Component* Engine::firstOfType(const std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : firstLive(it->second);
}

Component* Engine::firstOfKind(const std::type_index kind, bool (*fits)(const Component*)) const {
    auto [at, fresh] = kinds_.try_emplace(kind);
    KindCache& cache = at->second;
    if (fresh) {
        // Room for the types a scene meets later, so a new one costs no allocation mid-game.
        cache.untested.reserve(32);
        cache.lists.reserve(32);
    }
    // Types met since the last look wait until they have a member to test, once.
    for (; cache.typesSeen < typesInOrder_.size(); ++cache.typesSeen) cache.untested.push_back(cache.typesSeen);
    // All components in a list have the same type, so testing one settles the whole list. Types
    // with an empty list stay untested until a later call finds a member.
    std::erase_if(cache.untested, [&](const std::size_t t) {
        const auto& list = byType_.at(typesInOrder_[t]);
        if (list.empty()) return false;
        if (fits(list.front())) cache.lists.push_back(&list);
        return true;
    });
    // Each matching list offers its first live component, and the lowest creation order among
    // those wins.
    Component* best = nullptr;
    for (const auto* list : cache.lists)
        if (Component* c = firstLive(*list); c && (!best || c->order_ < best->order_)) best = c;
    return best;
}

std::size_t Engine::countWithTag(const Tag tag) const {
    std::size_t n = 0;
    forEachWithTag(tag, [&n](const GameObject&) { ++n; });
    return n;
}

GameObject* Engine::findWithTag(const Tag tag) const {
    if (tag.id() >= tagged_.size()) return nullptr;
    for (GameObject* o : tagged_[tag.id()])
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const Tag tag) const {
    std::vector<GameObject*> out;
    if (tag.id() >= tagged_.size()) return out;
    for (GameObject* o : tagged_[tag.id()])
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->parent_ && !o->dead_) out.push_back(o.get());
    return out;
}

GameObject* Engine::findByPath(const std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* fallback = nullptr;
    // A step such as Enemy[1] picks the second root named Enemy, counting from 0 and including
    // inactive ones. The search ends there, whether or not the rest of the path is found.
    if (const detail::PathStep step = detail::parsePathStep(first); step.index >= 0) {
        bool literal = false;  // a root whose own name holds the brackets
        for (const auto& o : objects_) literal |= !o->parent_ && !o->dead_ && o->name_ == first;
        if (!literal) {
            int seen = 0;
            for (const auto& o : objects_)
                if (!o->parent_ && !o->dead_ && o->name_ == step.name && seen++ == step.index)
                    return rest.empty() ? o.get() : o->findChild(rest);
            return nullptr;
        }
    }
    // Several roots may share a name. The first match active in the hierarchy wins; if there is
    // none, the first inactive match is returned.
    for (const auto& o : objects_) {
        if (o->parent_ || o->dead_ || o->name_ != first) continue;
        GameObject* found = rest.empty() ? o.get() : o->findChild(rest);
        if (!found) continue;
        if (found->activeInHierarchy_) return found;
        if (!fallback) fallback = found;
    }
    return fallback;
}

GameObject* Engine::find(const std::string_view name) const {
    // A walk over all objects at any depth, in list order; inactive ones are not found.
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

}  // namespace apex
