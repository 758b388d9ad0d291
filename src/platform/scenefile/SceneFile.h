#pragma once
// Scenes and prefabs as files: TOML documents of objects (name, tag, layer, transform,
// parent), their components and the components' described fields, references to other
// objects of the file by path, and prefab instances with overrides. The whole file is
// checked when it is read: an unknown component, an unknown field, a value of the wrong
// kind or a path that leads nowhere is an error naming the file and the line, and nothing
// of a broken file is built.
//
//     [[object]]
//     name = "Gate"
//     parent = "Scenery"            # path of an object earlier in the file
//     tag = "Swim"
//     layer = 8
//     position = [-8, 1, 0]
//     rotation = [0, 90, 0]         # degrees about x, y and z
//     scale = 2                     # or [x, y, z]
//     active = true
//     static = true                 # never moved by game code (props, walls, water)
//
//     [[object.component]]
//     type = "BoxCollider"
//     isTrigger = true
//     enabled = false               # built switched off (a trap's animal that roams once freed)
//     size = [3, 2.5, 1]
//
//     [[object]]
//     name = "Wolf1"
//     prefab = "Wolf"               # an instance of content/prefabs/Wolf.toml
//     [[object.component]]
//     type = "StatusC"              # changes the instance's own StatusC...
//     at = "Body"                   # ...on its child "Body" (the root when left out)
//     maxHealth = 300

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentTypes.h"
#include "platform/core/Name.h"
#include "platform/core/Prefab.h"

namespace apex {

class GameObject;
class PrefabLibrary;
class SceneFile;

struct SceneFileRead {
    std::shared_ptr<const SceneFile> file;
    std::string error;  // "file:line: what is wrong", empty when the file was read
};

class SceneFile {
public:
    // `prefabs` resolves prefab instances; a file that names one without a library is an error.
    static SceneFileRead read(const std::string& path, PrefabLibrary* prefabs);
    static SceneFileRead parse(std::string_view text, const std::string& where, PrefabLibrary* prefabs);

    // Builds every object of the file into the active scene; the file's top objects go
    // under `parent` when one is given. Components wake when the build ends.
    std::vector<GameObject*> build(GameObject* parent = nullptr) const;
    // A prefab file: the one top object is built into `root` (an object that already
    // exists, named after the prefab), the others under it.
    void buildInto(GameObject& root) const;

    const std::string& where() const { return where_; }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t rootCount() const;
    // Whether "A/B/C" names an object of this file (prefab instances included).
    bool hasPath(std::string_view path) const;

    struct ComponentDesc {
        std::string type;
        ComponentTypes::Factory factory = nullptr;
        const std::type_index* typeId = nullptr;
        std::string at;
        std::optional<bool> enabled;  // enabled = false: built switched off
        int line = 0;
        std::vector<std::pair<std::string, const void*>> fields;  // the TOML values, kept in the document
    };
    struct ObjectDesc {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        std::optional<Tag> tag;
        std::optional<int> layer;
        bool active = true;
        std::optional<bool> isStatic;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool hasScale = false;
        PrefabRef prefab;
        std::shared_ptr<const SceneFile> prefabFile;
        std::vector<ComponentDesc> components;
        int line = 0;
    };

    SceneFile() = default;

private:
    friend class SceneFileParser;
    std::vector<GameObject*> buildObjects(GameObject* parent, GameObject* root) const;
    int findPath(std::string_view path) const;
    // Whether "B/C" leads from object `object` of this file (0 is a prefab file's root).
    bool hasPathBelow(int object, std::string_view rest) const;

    std::string where_;
    std::shared_ptr<const void> document_;  // the parsed TOML the field values point into
    std::vector<ObjectDesc> objects_;
};

}  // namespace apex
