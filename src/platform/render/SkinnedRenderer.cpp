#include "platform/render/SkinnedRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedAnimal.h"
#include "platform/render/SkinnedShaders.h"

namespace apex {
namespace {

constexpr int kPaletteWidth = 1024;  // texels a row; the shaders split an index the same way
constexpr GLint kPaletteUnit = 2;    // 0 is the skin, 1 the sun's shadow map

}  // namespace

SkinnedRenderer::~SkinnedRenderer() {
    for (auto& [model, g] : models_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (paletteTexture_) glDeleteTextures(1, &paletteTexture_);
}

bool SkinnedRenderer::init(std::string& error) {
    const GlDialect d = currentDialect();
    for (int sh = 0; sh < 2; ++sh) {
        const std::string defines = std::string("#define TEXTURED 1\n") + (sh ? "#define SHADOWS 1\n" : "");
        GlProgram& p = lit_[sh];
        if (!p.build("skinned animal", shaders::kSkinnedVertex, shaders::kLitFragment, d, error, defines)) return false;
        p.use();
        glUniform1i(p.uniform("uTexture"), 0);
        if (sh) glUniform1i(p.uniform("uShadowMap"), 1);
        glUniform1i(p.uniform("uPalette"), kPaletteUnit);
    }
    if (!depth_.build("skinned shadow", shaders::kSkinnedDepthVertex, shaders::kDepthFragment, d, error)) return false;
    depth_.use();
    glUniform1i(depth_.uniform("uPalette"), kPaletteUnit);
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &paletteTexture_);
    glBindTexture(GL_TEXTURE_2D, paletteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

SkinnedRenderer::GpuModel& SkinnedRenderer::gpuModel(const SkinnedModel& model) {
    auto [it, added] = models_.try_emplace(&model);
    GpuModel& g = it->second;
    if (!added) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.vertices.size() * sizeof(SkinVertex)),
                 model.vertices.data(), GL_STATIC_DRAW);
    std::vector<std::uint32_t> all;
    for (int l = 0; l < 3; ++l) {
        const std::vector<std::uint32_t>& level = model.trianglesAt(l);
        g.first[l] = static_cast<GLsizei>(all.size());
        g.count[l] = static_cast<GLsizei>(level.size());
        all.insert(all.end(), level.begin(), level.end());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    const auto at = [](const std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, uv)));
    glEnableVertexAttribArray(6);
    glVertexAttribIPointer(6, 4, GL_UNSIGNED_BYTE, sizeof(SkinVertex), at(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), at(offsetof(SkinVertex, weights)));
    for (GLuint a : {3u, 4u, 5u, 8u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return g;
}

void SkinnedRenderer::prepare(Engine& engine, const Frustum& view, const Frustum* shadowBox, const unsigned cullingMask,
                              const glm::vec3& eye, const float pixelsPerUnit, const bool orthographic) {
    seen_.clear();
    shadowSeen_.clear();
    palette_.clear();
    for (SkinnedAnimal* a : RenderRegistry::of(engine).skinned.items()) {
        if (!a->model || !a->material || a->palette().empty()) continue;
        if (!(cullingMask & (1u << a->gameObject().layer()))) continue;
        const glm::mat4 m = a->modelMatrix();
        const glm::vec3 centre = glm::vec3(m * glm::vec4(a->model->boundsCentre, 1.0f));
        const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        const float radius = a->model->boundsRadius * scale;
        const bool inView = view.containsSphere(centre, radius);
        const bool inShadow = shadowBox && a->castShadows && shadowBox->containsSphere(centre, radius);
        if (!inView && !inShadow) continue;
        Instance in;
        for (int r = 0; r < 3; ++r) in.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
        in.palette = static_cast<float>(palette_.size());
        palette_.insert(palette_.end(), a->palette().begin(), a->palette().end());
        const float distance = orthographic ? 1.0f : std::max(glm::length(centre - eye), 0.1f);
        const int level = detailFor(radius * pixelsPerUnit / distance);
        // The sun's map is coarser than the screen: one level coarser than the camera's will do.
        if (inView) seen_.push_back({a->model.get(), a->material.get(), level, in});
        if (inShadow) shadowSeen_.push_back({a->model.get(), a->material.get(), std::min(level + 1, 2), in});
    }
    camera_.clear();
    shadow_.clear();
    instances_.clear();
    if (seen_.empty() && shadowSeen_.empty()) return;

    // Instances in runs of one model and skin (the shadow's runs by model alone).
    const auto byKey = [](const Entry& a, const Entry& b) {
        if (a.model != b.model) return a.model < b.model;
        return a.material != b.material ? a.material < b.material : a.level < b.level;
    };
    std::stable_sort(seen_.begin(), seen_.end(), byKey);
    std::stable_sort(shadowSeen_.begin(), shadowSeen_.end(),
                     [](const Entry& a, const Entry& b) { return a.model != b.model ? a.model < b.model : a.level < b.level; });
    const auto runs = [&](const std::vector<Entry>& entries, std::vector<Batch>& out, const bool byMaterial) {
        for (const Entry& e : entries) {
            if (out.empty() || out.back().model != e.model || out.back().level != e.level ||
                (byMaterial && out.back().material != e.material))
                out.push_back({e.model, e.material, e.level, static_cast<std::uint32_t>(instances_.size()), 0});
            instances_.push_back(e.instance);
            ++out.back().count;
        }
    };
    runs(seen_, camera_, true);
    runs(shadowSeen_, shadow_, false);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    // The palette: whole rows of the texture, grown as needed.
    const int rows = static_cast<int>((palette_.size() + kPaletteWidth - 1) / kPaletteWidth);
    palette_.resize(static_cast<std::size_t>(rows) * kPaletteWidth, glm::vec4(0.0f));
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    glBindTexture(GL_TEXTURE_2D, paletteTexture_);
    if (rows > paletteRows_) {
        paletteRows_ = std::max(rows, paletteRows_ * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPaletteWidth, paletteRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPaletteWidth, rows, GL_RGBA, GL_FLOAT, palette_.data());
    glActiveTexture(GL_TEXTURE0);
}

void SkinnedRenderer::pointInstances(const std::uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, rows) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, palette)));
}

void SkinnedRenderer::draw(const GpuModel& g, const Batch& b) const {
    glDrawElementsInstanced(GL_TRIANGLES, g.count[b.level], GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(g.first[b.level]) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.count));
}

void SkinnedRenderer::drawShadows(const glm::mat4& lightViewProjection, RenderStats& stats) {
    shadowTriangles_ = 0;
    if (shadow_.empty()) return;
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    glBindTexture(GL_TEXTURE_2D, paletteTexture_);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : shadow_) {
        GpuModel& g = gpuModel(*b.model);
        glBindVertexArray(g.vao);
        pointInstances(b.first);
        draw(g, b);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        shadowTriangles_ += static_cast<std::size_t>(g.count[b.level] / 3) * b.count;
    }
    glBindVertexArray(0);
}

void SkinnedRenderer::drawLit(GlProgram& p, GpuTextures& textures, const std::uint64_t frame, RenderStats& stats) {
    cameraTriangles_ = 0;
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    glBindTexture(GL_TEXTURE_2D, paletteTexture_);
    glActiveTexture(GL_TEXTURE0);
    const GLint color = p.uniform("uColor"), unlit = p.uniform("uUnlit"), scale = p.uniform("uTextureScale");
    glUniform1f(unlit, 0.0f);
    for (const Batch& b : camera_) {
        const Material& mat = *b.material;
        glUniform4f(color, mat.color.r, mat.color.g, mat.color.b, 1.0f);
        glUniform2f(scale, mat.textureScale.x, mat.textureScale.y);
        glBindTexture(GL_TEXTURE_2D, mat.mainTexture ? textures.get(*mat.mainTexture, frame) : textures.white());
        GpuModel& g = gpuModel(*b.model);
        glBindVertexArray(g.vao);
        pointInstances(b.first);
        draw(g, b);
        ++stats.drawCalls;
        cameraTriangles_ += static_cast<std::size_t>(g.count[b.level] / 3) * b.count;
    }
    stats.triangles += cameraTriangles_;
    stats.objectsDrawn += seen_.size();
    glBindVertexArray(0);
}

}  // namespace apex
