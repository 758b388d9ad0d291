/*
 * Keeps a process-wide list of enabled terrains, the latest at the back, and answers ground
 * queries by making positions relative to the object before asking the shared height data. Without
 * data, the height is the object's own and the normal points up.
 */
#include "platform/physics/Terrain.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace apex {

namespace {

std::vector<Terrain*>& enabledTerrains() {
    static std::vector<Terrain*> all;
    return all;
}

}  // namespace

Terrain* Terrain::active() {
    const auto& all = enabledTerrains();
    return all.empty() ? nullptr : all.back();
}

float Terrain::sampleHeight(const glm::vec3& p) const {
    const glm::vec3 at = transform().position();
    if (!data) return at.y;
    return at.y + data->sampleHeight(p.x - at.x, p.z - at.z);
}

glm::vec3 Terrain::normalAt(const glm::vec3& p) const {
    if (!data) return {0, 1, 0};
    const glm::vec3 at = transform().position();
    // The data subtracts its own origin, so only the object's position is removed here; covers
    // removes both.
    return data->normalAt(p.x - at.x, p.z - at.z);
}

bool Terrain::covers(const glm::vec3& p) const {
    if (!data) return false;
    const glm::vec3 local = p - transform().position() - data->origin;
    return local.x >= 0 && local.z >= 0 && local.x <= data->sizeX() && local.z <= data->sizeZ();
}

void Terrain::onEnable() {
    auto& all = enabledTerrains();
    // Erasing first keeps one entry per terrain and moves a repeated enable to the back.
    std::erase(all, this);
    all.push_back(this);
}

void Terrain::onDisable() { std::erase(enabledTerrains(), this); }

}  // namespace apex
