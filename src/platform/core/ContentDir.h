#pragma once
// Where the game's data lives: the content/ folder a designer edits (scenes, prefabs, the
// shop catalogue, tips, the sample advert configuration, the animal models).

#include <filesystem>
#include <string_view>

namespace apex {

// APEX_CONTENT_DIR when it is set; otherwise the nearest folder named "content" that holds
// README.md, beside the running program or in a folder above it. So a build tree, an
// installed game and a build moved elsewhere each find the content/ that came with them.
// Found once per process; an empty path when there is none (the log says where it looked).
const std::filesystem::path& contentDir();

// contentDir() / relative.
std::filesystem::path contentFile(std::string_view relative);

}  // namespace apex
