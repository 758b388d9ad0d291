#include "platform/render/Portraits.h"

namespace apex {

TextureRef Portraits::picture(PortraitRequest request, const std::function<void(Texture&)>& placeholder) {
    if (auto it = kept_.find(request.name); it != kept_.end()) return it->second;
    auto t = std::make_shared<Texture>();
    t->name = "portrait/" + request.name;
    t->width = t->height = kSize;
    t->repeat = false;
    t->rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    if (placeholder) placeholder(*t);
    request.picture = t;
    kept_.emplace(request.name, t);
    pending_.push_back(std::move(request));
    return t;
}

std::vector<PortraitRequest> Portraits::takePending() {
    std::vector<PortraitRequest> out;
    out.swap(pending_);
    return out;
}

}  // namespace apex
