#pragma once
// The prefabs of the game by name: species, carcasses, attack objects, projectiles,
// effects, markers, pop-ups. Each is a file NAME.toml in the library's folder, read the
// first time it is asked for; its one top object is the prefab's root. Prefabs made in
// code can be added under a name too.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Prefab.h"

namespace apex {

class SceneFile;

class PrefabLibrary {
public:
    explicit PrefabLibrary(std::string folder) : folder_(std::move(folder)) {}

    // The prefab, or nullptr when there is no such file or the file is broken; either
    // way the reason is in the log and in lastError().
    PrefabRef get(std::string_view name);
    // The file a prefab was read from (nullptr for prefabs made in code).
    std::shared_ptr<const SceneFile> file(std::string_view name);
    void add(PrefabRef prefab);
    const std::string& lastError() const { return lastError_; }
    const std::string& folder() const { return folder_; }

    // The game's own library, content/prefabs. Its folder can be pointed elsewhere (tests).
    static PrefabLibrary& game();
    static void setGameFolder(std::string folder);

private:
    struct Entry {
        PrefabRef prefab;
        std::shared_ptr<const SceneFile> file;
    };
    const Entry* load(std::string_view name);

    std::string folder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> reading_;
    std::string lastError_;
};

}  // namespace apex
