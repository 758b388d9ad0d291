#pragma once
// A save that cannot be read is never deleted: it is moved aside under a dated name
// (save.db.broken-2026-12-23, then -2, -3 on the same day) with its log files, so a
// player or a tester can hand it in and nothing the player earned is thrown away.

#include <filesystem>
#include <string>

namespace apex {

struct KeptAside {
    std::filesystem::path path;  // empty when the save could not be moved
    std::string error;           // the system's words when it could not
};

KeptAside keepBrokenSaveAside(const std::filesystem::path& file);

}  // namespace apex
