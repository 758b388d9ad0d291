#include "platform/render/SkinnedModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/glm.hpp>
#include <meshoptimizer.h>

namespace apex {

void SkinnedModel::buildDetailLevels() {
    // The mesh's own vertices are kept (their joints and weights with them); only triangles
    // go. A level that saves less than a fifth is not worth its draw.
    const float shares[kDetailLevels - 1] = {0.5f, 0.25f};
    const float errors[kDetailLevels - 1] = {0.02f, 0.05f};
    for (int l = 0; l < kDetailLevels - 1; ++l) {
        std::vector<std::uint32_t>& out = coarser[l];
        out.resize(indices.size());
        const std::size_t target = static_cast<std::size_t>(static_cast<float>(indices.size()) * shares[l]) / 3 * 3;
        const std::size_t n = meshopt_simplify(out.data(), indices.data(), indices.size(), &vertices[0].position.x,
                                               vertices.size(), sizeof(SkinVertex), target, errors[l], 0, nullptr);
        out.resize(n);
        const std::size_t finer = l == 0 ? indices.size() : coarser[l - 1].empty() ? indices.size() : coarser[l - 1].size();
        if (n == 0 || n > finer * 4 / 5) out.clear();
    }
    // The outline: triangles clustered by position, as few as keep every limb. Clustering can
    // fold a thin tail or leg away, so each try is held against the mesh's own box, and the
    // coarsest that still spans it is kept, with the farther of its two errors.
    outline.clear();
    outlineError = 0.0f;
    const float scale = meshopt_simplifyScale(&vertices[0].position.x, vertices.size(), sizeof(SkinVertex));
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const SkinVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const std::size_t coarsest = trianglesAt(kDetailLevels - 1).size();
    std::vector<std::uint32_t> tried(indices.size());
    for (const std::size_t share : {8u, 6u, 4u}) {
        float relative = 0.0f;
        const std::size_t n = meshopt_simplifySloppy(tried.data(), indices.data(), indices.size(), &vertices[0].position.x,
                                                     vertices.size(), sizeof(SkinVertex), indices.size() / share / 3 * 3,
                                                     0.1f, &relative);
        if (n == 0 || n > coarsest * 4 / 5) continue;
        glm::vec3 tlo(1e30f), thi(-1e30f);
        for (std::size_t i = 0; i < n; ++i) {
            tlo = glm::min(tlo, vertices[tried[i]].position);
            thi = glm::max(thi, vertices[tried[i]].position);
        }
        const float error = relative * scale;
        const glm::vec3 lost = glm::max(tlo - lo, hi - thi);
        const float shrink = std::max({lost.x, lost.y, lost.z});
        if (shrink > error * 1.5f) continue;
        outline.assign(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(n));
        outlineError = std::max(error, shrink);
        break;
    }
    // Triangles that share vertices drawn close together: a software renderer shades each
    // vertex once per run of triangles, so order is speed.
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), vertices.size());
    for (std::vector<std::uint32_t>& level : coarser)
        if (!level.empty()) meshopt_optimizeVertexCache(level.data(), level.data(), level.size(), vertices.size());
    if (!outline.empty()) meshopt_optimizeVertexCache(outline.data(), outline.data(), outline.size(), vertices.size());
}

int SkinnedModel::clipIndex(const std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

const ClipChoice* SkinnedModel::choice(const std::string_view gameName) const {
    if (const auto it = clipTable.find(std::string(gameName)); it != clipTable.end()) return &it->second;
    const auto same = [&](const std::string& key) {
        return key.size() == gameName.size() &&
               std::equal(key.begin(), key.end(), gameName.begin(), [](const char a, const char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : clipTable)
        if (same(key)) return &value;
    return nullptr;
}

const ModelSkin* SkinnedModel::skin(const std::string_view name) const {
    for (const ModelSkin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

void SkinnedModel::sample(const int clip, float seconds, JointPose* out) const {
    const std::size_t n = restPose.size();
    if (clip < 0 || clip >= static_cast<int>(clips.size()) || clips[static_cast<std::size_t>(clip)].times.empty()) {
        std::copy(restPose.begin(), restPose.end(), out);
        return;
    }
    const ModelClip& c = clips[static_cast<std::size_t>(clip)];
    const float length = c.length();
    if (length <= 0.0f || c.times.size() == 1) {
        std::copy(c.keys.begin(), c.keys.begin() + static_cast<std::ptrdiff_t>(n), out);
        return;
    }
    seconds = c.loop ? seconds - length * std::floor(seconds / length) : std::clamp(seconds, 0.0f, length);
    // Keys are shared by every joint: one search per clip.
    const auto next = std::upper_bound(c.times.begin(), c.times.end(), seconds);
    const std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(next - c.times.begin()), c.times.size() - 1);
    const std::size_t a = b == 0 ? 0 : b - 1;
    const float span = c.times[b] - c.times[a];
    const float f = span > 0.0f ? std::clamp((seconds - c.times[a]) / span, 0.0f, 1.0f) : 0.0f;
    const JointPose* ka = &c.keys[a * n];
    const JointPose* kb = &c.keys[b * n];
    for (std::size_t j = 0; j < n; ++j) {
        out[j].translation = glm::mix(ka[j].translation, kb[j].translation, f);
        // Neighbouring keys are close: a normalised lerp along the short way is as good as a slerp.
        glm::quat qb = kb[j].rotation;
        if (glm::dot(ka[j].rotation, qb) < 0.0f) qb = -qb;
        out[j].rotation = glm::normalize(ka[j].rotation * (1.0f - f) + qb * f);
    }
}

}  // namespace apex
