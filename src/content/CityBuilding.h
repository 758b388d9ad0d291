#pragma once
// A block of the city: plastered walls with rows of windows, a shop front with an awning on
// the street side, and a flat roof with its parapet. The object stands at the block's foot;
// `size` is the whole block (width along x, height, depth along z) and the shop front faces
// the object's forward (-z). Its name holds "Building", so a bump sounds like masonry.

#include "platform/core/core.h"

namespace apex::content {

class CityBuilding final : public Component {
public:
    glm::vec3 size{12.0f, 15.0f, 10.0f};
    glm::vec4 wall{0.80f, 0.74f, 0.64f, 1.0f};
    glm::vec4 trim{0.32f, 0.30f, 0.30f, 1.0f};    // the roof's parapet and the window frames
    glm::vec4 awning{0.72f, 0.18f, 0.16f, 1.0f};  // alpha 0: no shop on the ground floor
    float storey = 3.2f;                          // height of a floor, and the windows' spacing

    void describe(FieldList& f) override {
        f.add("size", size);
        f.add("wall", wall);
        f.add("trim", trim);
        f.add("awning", awning);
        f.add("storey", storey);
    }
    void awake() override;
};

}  // namespace apex::content
