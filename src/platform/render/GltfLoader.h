#pragma once
// Reads a rigged animal from a binary glTF file (as tools/animals writes them) into a
// SkinnedModel, and keeps the game's animals loaded once per species.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/SkinnedModel.h"

namespace apex {

struct ModelLoadResult {
    SkinnedModelRef model;  // empty on failure
    std::string error;      // why, in words a player can act on
};

// Loads one file. Joints must carry whole-model transforms (no joint is another's child).
ModelLoadResult loadSkinnedModel(const std::filesystem::path& file);

// The file of a species: animals/<species>.glb in the game's content folder.
std::filesystem::path animalModelPath(std::string_view species);

// The species' model, loaded on first use; empty when the file is missing or broken, which
// is logged once with what to do about it (the caller then shows the primitive stand-in).
SkinnedModelRef animalModel(std::string_view species);

}  // namespace apex
