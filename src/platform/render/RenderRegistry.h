#pragma once
// The drawable components that are live right now (enabled, on objects active in the
// hierarchy). Components join when enabled and leave when disabled or destroyed, so the
// renderer never scans the scene and an inactive object is simply not in a list.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

class MeshRenderer;
class Camera;
class Light;
class WaterSurface;
class TerrainRenderer;
class FloatingText;
class ParticleCloud;
class SkinnedAnimal;

template <class T>
class LiveList {
public:
    void add(T& item, RegistrySlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(RegistrySlot& slot) {
        if (slot.index < 0 || slot.index >= static_cast<int>(items_.size()) || slots_[slot.index] != &slot) return;
        const auto i = static_cast<std::size_t>(slot.index);
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        slots_[i]->index = static_cast<int>(i);
        items_.pop_back();
        slots_.pop_back();
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::vector<RegistrySlot*> slots_;
};

class RenderRegistry final : public EngineSystem {
public:
    static RenderRegistry& of(Engine& engine) { return engine.system<RenderRegistry>(); }
    static RenderRegistry& current() { return of(Engine::current()); }

    LiveList<MeshRenderer> meshes;
    LiveList<Camera> cameras;
    LiveList<Light> lights;
    LiveList<WaterSurface> waters;
    LiveList<TerrainRenderer> terrains;
    LiveList<FloatingText> floatingTexts;
    LiveList<ParticleCloud> particleClouds;
    LiveList<SkinnedAnimal> skinned;
};

}  // namespace apex
