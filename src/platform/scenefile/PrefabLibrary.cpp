/*
 * Loads prefab files on first request and keeps them by name, with load doing the work behind both
 * get and file. A file that names other prefabs comes back into the same library while it is being
 * read, so the names in progress are tracked to stop endless recursion.
 */
#include "platform/scenefile/PrefabLibrary.h"

#include <filesystem>

#include "platform/core/ContentDir.h"
#include "platform/core/Log.h"
#include "platform/scenefile/SceneFile.h"

namespace apex {

PrefabRef PrefabLibrary::get(const std::string_view name) {
    const Entry* e = load(name);
    return e ? e->prefab : nullptr;
}

std::shared_ptr<const SceneFile> PrefabLibrary::file(const std::string_view name) {
    const Entry* e = load(name);
    return e ? e->file : nullptr;
}

void PrefabLibrary::add(PrefabRef prefab) {
    if (!prefab) return;
    // Copied out before the move below empties prefab. An entry already held under this name is
    // replaced.
    const std::string name = prefab->name();
    entries_[name] = {std::move(prefab), nullptr};
}

// Failures are not remembered, so a broken or absent file is tried again at the next request. The
// returned pointer survives later insertions, as map entries do not move.
const PrefabLibrary::Entry* PrefabLibrary::load(const std::string_view name) {
    if (const auto it = entries_.find(name); it != entries_.end()) return &it->second;
    const std::string path = (std::filesystem::path(folder_) / (std::string(name) + ".toml")).string();
    // Names are bare, without folder or ending: "birds/crow" and "crow.toml" are both refused.
    if (name.empty() || name.find_first_of("/\\.") != std::string_view::npos) {
        lastError_ = "\"" + std::string(name) + "\" is not a prefab name";
        logDebug("Prefab " + lastError_);
        return nullptr;
    }
    // Reached when, say, a names b and b names a: the inner request for a finds it still being
    // read.
    if (reading_.count(name)) {
        lastError_ = "prefab " + std::string(name) + " contains itself";
        logDebug(path + ": " + lastError_);
        return nullptr;
    }
    if (!std::filesystem::exists(path)) {
        lastError_ = "there is no prefab " + std::string(name) + " (no file " + path + ")";
        logDebug("Prefab library: " + lastError_);
        return nullptr;
    }
    reading_.emplace(name);
    SceneFileRead read = SceneFile::read(path, this);
    reading_.erase(reading_.find(name));
    if (!read.file) {
        lastError_ = read.error;
        logDebug("Prefab " + std::string(name) + " is broken and cannot be spawned: " + read.error);
        return nullptr;
    }
    if (read.file->rootCount() != 1) {
        lastError_ = path + ": a prefab file holds one top object (the others name it as parent); this one has " +
                     std::to_string(read.file->rootCount());
        logDebug(lastError_);
        return nullptr;
    }
    std::shared_ptr<const SceneFile> file = read.file;
    // The build function holds its own share of the file, so the prefab can still be built after
    // the library has dropped its entry.
    PrefabRef prefab = Prefab::make(std::string(name), [file](GameObject& root) { file->buildInto(root); });
    return &(entries_[std::string(name)] = {std::move(prefab), std::move(file)});
}

namespace {
std::string& gameFolder() {
    static std::string folder = contentFile("prefabs").string();
    return folder;
}
}  // namespace

PrefabLibrary& PrefabLibrary::game() {
    static PrefabLibrary library(gameFolder());
    // A changed folder takes effect at the next call here, by replacing the library and with it
    // the entries loaded from the old folder.
    if (library.folder_ != gameFolder()) library = PrefabLibrary(gameFolder());
    return library;
}

void PrefabLibrary::setGameFolder(std::string folder) { gameFolder() = std::move(folder); }

}  // namespace apex
