#pragma once
// Draws one mesh with one material at its object's transform. Renderers that share a
// mesh and a material are drawn together in one instanced call.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RegistrySlot.h"

namespace apex {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, MaterialRef material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshRef mesh;
    MaterialRef material;
    bool castShadows = true;
    bool receiveShadows = true;

    void describe(FieldList& f) override {
        f.add("castShadows", castShadows);
        f.add("receiveShadows", receiveShadows);
    }

    void onEnable() override;
    void onDisable() override;

    // Kept by the draw-list builder: the batches this renderer went to (one per detail
    // level, and its shadow batch), so a frame of unchanged renderers needs no lookups.
    struct BatchCache {
        const void* mesh = nullptr;
        const void* material = nullptr;
        bool receiveShadows = true;
        int batch[4] = {-1, -1, -1, -1};
        int shadow = -1, stillShadow = -1;
        unsigned generation = 0;
        const void* owner = nullptr;
        BatchCache() = default;
        BatchCache(const BatchCache&) {}
        BatchCache& operator=(const BatchCache&) { return *this; }
    };
    BatchCache batchCache;
    // Kept by the draw-list builder: where the object stood when last drawn and for how many
    // builds it has not moved. A part that holds still is drawn from maps and buffers made
    // once (its shadow, its merged copy) until it moves again.
    struct Stillness {
        glm::mat4 lastWorld{0.0f};
        unsigned frames = 0;
        Stillness() = default;
        Stillness(const Stillness&) {}
        Stillness& operator=(const Stillness&) { return *this; }
    };
    Stillness stillness;

private:
    RegistrySlot slot_;
};

}  // namespace apex
