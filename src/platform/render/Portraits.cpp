#include "platform/render/Portraits.h"

#include <algorithm>
#include <cmath>

namespace apex {

TextureRef Portraits::picture(PortraitRequest request, const std::function<void(Texture&)>& placeholder) {
    // A known name returns at once; the new request and placeholder are ignored.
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

std::function<void(Texture&)> Portraits::disc(const glm::vec4& colour) {
    return [colour](Texture& t) {
        const float r = static_cast<float>(t.width) * 0.3f, c = static_cast<float>(t.width) * 0.5f;
        const glm::vec3 paint = glm::clamp(glm::vec3(colour), 0.0f, 1.0f) * 255.0f + 0.5f;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
                // Coverage of the pixel, giving a soft edge one pixel wide: a centre exactly on
                // the radius yields 0.5, so alpha 127.
                const float inside = r - std::sqrt(dx * dx + dy * dy) + 0.5f;
                if (inside <= 0.0f) continue;
                std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4];
                p[0] = static_cast<std::uint8_t>(paint.r);
                p[1] = static_cast<std::uint8_t>(paint.g);
                p[2] = static_cast<std::uint8_t>(paint.b);
                p[3] = static_cast<std::uint8_t>(std::min(inside, 1.0f) * 255.0f);
            }
    };
}

std::vector<PortraitRequest> Portraits::takePending() {
    std::vector<PortraitRequest> out;
    // Swapping empties the queue, so each request is handed over once.
    out.swap(pending_);
    return out;
}

}  // namespace apex
