#pragma once
// The sun's two shadow maps on the GPU: a sharp one around the camera's focus and a wide one
// over the shadowed stretch in front of the camera. Each keeps a second map of what never
// moves (the ground, trees, rocks), drawn again only when its box or its casters change;
// a frame copies that map and adds only the moving casters on top.

#include <cstdint>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace apex {

class SunShadows {
public:
    static constexpr int kMaps = 2;  // 0: around the focus, 1: the wide one

    SunShadows() = default;
    ~SunShadows();
    SunShadows(const SunShadows&) = delete;
    SunShadows& operator=(const SunShadows&) = delete;

    // Makes (or remakes) the maps at this size; false, with one log line, where the driver
    // cannot render into depth textures.
    bool ensure(int size);
    int size() const { return size_; }

    struct Map {
        glm::mat4 viewProjection{1.0f};
        float texel = 0.0f;  // world units per texel
        GLuint fbo = 0;                          // draws into what the camera samples: still + moving
        GLuint stillFbo = 0, stillTexture = 0;   // what never moves
        glm::mat4 stillViewProjection{0.0f};
        std::uint64_t stillKey = 0;
        bool stillValid = false;
        // Texels (x0, y0, x1, y1) the moving casters covered last frame: this frame copies
        // the still layer back over them and over this frame's, not over the whole map.
        glm::ivec4 lastMoving{0};
        bool wholeCopy = true;  // the still layer changed: copy all of it
        // The box the moving casters were last drawn for: a map whose box moved since must
        // draw them again before anyone reads it.
        glm::mat4 movingViewProjection{0.0f};
    };
    Map& map(const int i) { return maps_[i]; }
    const Map& map(const int i) const { return maps_[i]; }

    // Whether map i's still layer is out of date for this box and these casters.
    bool stillNeedsDrawing(int i, std::uint64_t key) const;
    // Binds map i's still layer for drawing and clears it; finishStill records what it holds.
    void beginStill(int i);
    void finishStill(int i, std::uint64_t key);
    // Brings the map the camera samples up to date with the still layer where the moving
    // casters were and will be (`rect`, texels x0, y0, x1, y1; empty when none move).
    // Every map is restored before any is drawn into: a software renderer would otherwise
    // wait for one map's drawing to finish before it copies into the next.
    void restoreStill(int i, glm::ivec4 rect);
    // Binds map i with drawing cut to the rect it was restored over; endMoving lifts the cut.
    void beginMoving(int i);
    void endMoving();
    // What the camera reads: a two-layer texture, layer i holding map i.
    GLuint sampled() const { return layers_; }
    void forget();

private:
    Map maps_[kMaps];
    GLuint layers_ = 0;
    int size_ = 0;
};

}  // namespace apex
