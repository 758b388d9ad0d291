#pragma once
// Pictures of models for the menus (the shop's skins, hats and armor, the animals to choose
// from, the worlds to play in): the meshes under
// a few objects, lit as in a studio, rendered once into a texture when the window next draws
// and kept by name, so a menu built again gets the picture at once. Until it is drawn (and
// in a run without a window) the texture shows what it was made with.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

namespace apex {

struct PortraitRequest {
    std::string name;
    // The meshes below these objects, drawn whether or not the objects themselves are
    // active (a hidden hat still has its picture); parts switched off inside them are left out.
    std::vector<Handle<GameObject>> subjects;
    // Whose front the camera looks at (its -Z side, a little from the side and above);
    // the first subject when empty.
    Handle<GameObject> facing;
    std::shared_ptr<Texture> picture;
    // Run just before and after the picture is drawn, on the main thread (dress a model, undo it).
    std::function<void()> before, after;
};

class Portraits final : public EngineSystem {
public:
    static Portraits& of(Engine& engine) { return engine.system<Portraits>(); }
    static Portraits& current() { return of(Engine::current()); }
    static constexpr int kSize = 192;

    // The picture kept under this name, or a new one (filled by `placeholder`) with the
    // request queued. `placeholder` paints the stand-in shown until the portrait is drawn.
    TextureRef picture(PortraitRequest request, const std::function<void(Texture&)>& placeholder);
    // Taken by the renderer: the requests it has yet to draw.
    std::vector<PortraitRequest> takePending();
    // Lets go of a picture whose models were gone before it could be drawn: the next ask
    // queues it again.
    void forget(const std::string& name) { kept_.erase(name); }
    std::size_t kept() const { return kept_.size(); }
    bool has(const std::string& name) const { return kept_.count(name) != 0; }

    // The stand-in most pictures start as: the subject's colour in a disc.
    static std::function<void(Texture&)> disc(const glm::vec4& colour);

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> kept_;
    std::vector<PortraitRequest> pending_;
};

}  // namespace apex
