/*
 * Finds the content folder once and builds file paths from it. The search takes the environment
 * variable first, then walks up from the running program, and last tries the current folder.
 */
#include "platform/core/ContentDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace apex {

namespace {

namespace fs = std::filesystem;

bool holdsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "content" / "README.md", ec);
}

fs::path runningProgram() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the link the current folder stands in, so the walk starts at its parent.
    if (ec) return fs::current_path(ec);
    return exe;
}

fs::path findContent() {
    // Taken as given: README.md is not looked for in it.
    if (const char* dir = std::getenv("APEX_CONTENT_DIR"); dir && *dir) return fs::path(dir);
    const fs::path exe = runningProgram();
    for (fs::path folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (holdsContent(folder)) return folder / "content";
        // The root folder is its own parent, so the loop would not end without this.
        if (folder == folder.parent_path()) break;
    }
    std::error_code ec;
    if (const fs::path here = fs::current_path(ec); !ec && holdsContent(here)) return here / "content";
    logDebug("No content folder was found beside " + exe.string() +
             " or above it; set APEX_CONTENT_DIR to the game's content/ folder.");
    return {};
}

}  // namespace

const std::filesystem::path& contentDir() {
    static const fs::path dir = findContent();
    return dir;
}

std::filesystem::path contentFile(const std::string_view relative) {
    return contentDir() / fs::path(std::string(relative));
}

}  // namespace apex
