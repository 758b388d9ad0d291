/*
 * Reads scene and prefab files into a checked description, and builds game objects from that
 * description as often as wanted. SceneFileParser fills the objects in file order and stops at the
 * first error, trying each component value on a throwaway component. buildObjects then walks the
 * same list, so a parent, which must be written above its children, is made before them.
 * References are kept as paths in both stages, since they may point further down the file: the
 * parser checks them after the last object, the build resolves them after the last object is made.
 * The component fields point into the parsed TOML document, which the SceneFile therefore has to
 * keep alive.
 */
#include "platform/scenefile/SceneFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Log.h"
#include "platform/scenefile/FieldValue.h"
#include "platform/scenefile/PrefabLibrary.h"

namespace apex {

using scenefile::assignField;
using scenefile::lineOf;
using scenefile::PendingRef;

namespace {

// A path without a slash is its own first segment, because substr with npos takes the rest of the
// text: "Lake/Boat/Oar" gives "Lake", and "Lake" gives "Lake".
std::string_view firstSegment(const std::string_view path) { return path.substr(0, path.find('/')); }

// For "Lake/Boat/Oar" this is "Boat/Oar"; for "Lake" it is empty, which callers read as "arrived".
std::string_view afterFirstSegment(const std::string_view path) {
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

// Compares the exact type, so a component of a derived type does not match. With several of one
// type the first is taken.
Component* componentOfType(GameObject& o, const std::type_index& type) {
    for (const auto& c : o.components())
        if (std::type_index(typeid(*c)) == type) return c.get();
    return nullptr;
}

}  // namespace

// Reads one document into a SceneFile, stopping at the first error.
class SceneFileParser {
public:
    SceneFileParser(SceneFile& out, PrefabLibrary* prefabs) : out_(out), prefabs_(prefabs) {}

    std::string run(const toml::table& root) {
        // Other top-level keys are refused, so a misspelt table name is reported and not silently
        // skipped. A file without any object is valid.
        for (const auto& [key, value] : root)
            if (key.str() != "object") return fail(lineOf(value), "unknown key " + std::string(key.str()) +
                                                                      " (a scene file holds [[object]] tables)");
        const toml::node* objects = root.get("object");
        if (!objects) return {};
        const toml::array* list = objects->as_array();
        if (!list || !list->is_array_of_tables()) return fail(lineOf(*objects), "object must be written [[object]]");
        for (const toml::node& node : *list)
            if (std::string e = object(*node.as_table()); !e.empty()) return e;
        // Has to wait until all objects are read, since a reference may name an object written
        // below it.
        for (const Check& c : refChecks_)
            if (!out_.hasPath(c.path)) return fail(c.line, "no object of this file has the path \"" + c.path + "\"");
        return {};
    }

private:
    // A reference seen in a component, kept until the whole file is known.
    struct Check {
        std::string path;
        int line;
    };

    std::string fail(const int line, const std::string& what) const {
        return out_.where_ + ":" + std::to_string(line) + ": " + what;
    }

    // Reads one [[object]] table and appends it to the file's objects if it holds no error. Keys
    // may come in any order, so whatever depends on several of them is checked after the loop.
    std::string object(const toml::table& t) {
        SceneFile::ObjectDesc d;
        d.line = lineOf(t);
        for (const auto& [key, value] : t) {
            const std::string_view k = key.str();
            const int line = lineOf(value);
            if (k == "name") {
                if (!value.is_string() || value.as_string()->get().empty()) return fail(line, "name needs a text");
                d.name = value.as_string()->get();
                if (d.name.find('/') != std::string::npos) return fail(line, "an object name cannot hold a /");
            } else if (k == "parent") {
                if (!value.is_string()) return fail(line, "parent needs the path of an object above in the file");
                // Searches just the objects read so far, which is what forces a parent to stand
                // above its children. Objects that come from inside a prefab are not found by
                // findPath, so they cannot be parents.
                d.parent = out_.findPath(value.as_string()->get());
                if (d.parent < 0)
                    return fail(line, "parent \"" + value.as_string()->get() +
                                          "\" is not an object written above in this file");
            } else if (k == "tag") {
                if (!value.is_string()) return fail(line, "tag needs a text");
                d.tag = Tag(value.as_string()->get());
            } else if (k == "layer") {
                if (const auto* named = value.as_string()) {
                    d.layer = LayerNames::find(named->get());
                    // A negative number is how the lookup says that it does not know the name.
                    if (*d.layer < 0) return fail(line, "there is no layer named " + named->get());
                } else {
                    const auto* i = value.as_integer();
                    if (!i || i->get() < 0 || i->get() > 31)
                        return fail(line, "layer needs a layer name or a number from 0 to 31");
                    d.layer = static_cast<int>(i->get());
                }
            } else if (k == "static") {
                if (!value.is_boolean()) return fail(line, "static needs true or false");
                d.isStatic = value.as_boolean()->get();
            } else if (k == "active") {
                if (!value.is_boolean()) return fail(line, "active needs true or false");
                d.active = value.as_boolean()->get();
            } else if (k == "position" || k == "rotation" || k == "scale") {
                glm::vec3 v(0.0f);
                if (k == "scale" && (value.is_integer() || value.is_floating_point())) {
                    // A single number scales all three axes, so scale = 2 means 2, 2, 2.
                    v = glm::vec3(static_cast<float>(value.value<double>().value()));
                } else if (!vec3(value, v)) {
                    return fail(line, std::string(k) + " needs 3 numbers in brackets");
                }
                if (k == "position") d.position = v;
                else if (k == "rotation") d.rotation = Transform::fromEuler(v);
                else d.scale = v, d.hasScale = true;
            } else if (k == "prefab") {
                if (!value.is_string()) return fail(line, "prefab needs the name of a prefab");
                const std::string name = value.as_string()->get();
                if (!prefabs_) return fail(line, "prefab \"" + name + "\" cannot be found: no prefab library is given");
                d.prefab = prefabs_->get(name);
                if (!d.prefab) return fail(line, "prefab \"" + name + "\" cannot be used: " + prefabs_->lastError());
                // Stays null for a prefab made in code. Its children are then unknown here, so
                // paths into it are refused.
                d.prefabFile = prefabs_->file(name);
            } else if (k != "component") {
                return fail(line, "unknown key " + std::string(k) + " for an object");
            }
        }
        if (d.name.empty()) {
            if (!d.prefab) return fail(d.line, "an object needs a name");
            // An unnamed instance takes its prefab's name, so two of them under one parent need
            // names of their own.
            d.name = d.prefab->name();
        }
        // Read after the loop because "at" in a component needs the prefab, whichever key comes
        // first.
        if (const toml::node* comps = t.get("component")) {
            const toml::array* list = comps->as_array();
            if (!list || !list->is_array_of_tables())
                return fail(lineOf(*comps), "component must be written [[object.component]]");
            for (const toml::node& node : *list) {
                SceneFile::ComponentDesc c;
                if (std::string e = component(*node.as_table(), d, c); !e.empty()) return e;
                d.components.push_back(std::move(c));
            }
        }
        // Two objects of one name under one parent could not be told apart by path.
        const int self = static_cast<int>(out_.objects_.size());
        const std::string path = d.parent >= 0 ? pathOf(d.parent) + "/" + d.name : d.name;
        if (out_.findPath(path) >= 0) return fail(d.line, "a second object has the path \"" + path + "\"");
        // A prefab instance takes children of its own beside the prefab's.
        if (d.parent >= 0)
            if (const auto& prefab = out_.objects_[d.parent].prefabFile; prefab && prefab->hasPathBelow(0, d.name))
                return fail(d.line, "the prefab of \"" + pathOf(d.parent) + "\" already has a child \"" + d.name + "\"");
        if (d.parent >= 0) out_.objects_[d.parent].children.push_back(self);
        out_.objects_.push_back(std::move(d));
        return {};
    }

    // Checks one component table completely and fills c with what the build needs. owner must
    // already have its prefab set.
    std::string component(const toml::table& t, const SceneFile::ObjectDesc& owner, SceneFile::ComponentDesc& c) {
        c.line = lineOf(t);
        const toml::node* type = t.get("type");
        if (!type || !type->is_string()) return fail(c.line, "a component needs its type, as type = \"Name\"");
        c.type = type->as_string()->get();
        c.factory = ComponentTypes::factory(c.type);
        c.typeId = ComponentTypes::typeOf(c.type);
        const ComponentTypes::Probe probe = ComponentTypes::probe(c.type);
        if (!c.factory || !probe) return fail(lineOf(*type), "unknown component " + c.type);
        if (const toml::node* at = t.get("at")) {
            if (!at->is_string()) return fail(lineOf(*at), "at needs the path of a child of the prefab instance");
            c.at = at->as_string()->get();
            if (!owner.prefabFile) return fail(lineOf(*at), "at is only for prefab instances");
            // Index 0 is the prefab's top object: the library accepts files with one top object,
            // and as parents stand above their children it is the first.
            if (!owner.prefabFile->hasPathBelow(0, c.at))
                return fail(lineOf(*at), "prefab " + owner.prefab->name() + " has no child \"" + c.at + "\"");
        }
        // Every value goes into a throwaway component first, so a wrong one stops the file.
        const std::unique_ptr<Component> sample = probe();
        FieldList fields;
        sample->describe(fields);
        if (const toml::node* enabled = t.get("enabled")) {
            if (!enabled->is_boolean()) return fail(lineOf(*enabled), "enabled needs true or false");
            c.enabled = enabled->as_boolean()->get();
        }
        for (const auto& [key, value] : t) {
            const std::string name(key.str());
            if (name == "type" || name == "at" || name == "enabled") continue;
            const Field* f = fields.find(name);
            if (!f) return fail(lineOf(value), "the component " + c.type + " has no field " + name);
            // These references belong to the sample component, which is gone when this method
            // ends. So just their paths and lines are kept for the check.
            std::vector<PendingRef> refs;
            if (std::string e = assignField(*f, value, refs); !e.empty())
                return fail(lineOf(value), c.type + "." + name + " " + e);
            for (PendingRef& r : refs) refChecks_.push_back({r.path, r.line});
            // Keeps the address of the TOML node, not its value. The build converts it again for
            // each object it makes.
            c.fields.emplace_back(name, &value);
        }
        return {};
    }

    // value<double>() takes whole numbers as well, so position = [1, 0, 2.5] is fine. out may be
    // partly written on failure.
    static bool vec3(const toml::node& n, glm::vec3& out) {
        const toml::array* a = n.as_array();
        if (!a || a->size() != 3) return false;
        for (int k = 0; k < 3; ++k) {
            const auto v = a->get(static_cast<std::size_t>(k))->value<double>();
            if (!v) return false;
            out[k] = static_cast<float>(*v);
        }
        return true;
    }

    // Climbs to the top object and joins the names on the way back, giving "Lake/Boat/Oar" for the
    // Oar.
    std::string pathOf(const int index) const {
        const auto& d = out_.objects_[index];
        return d.parent >= 0 ? pathOf(d.parent) + "/" + d.name : d.name;
    }

    SceneFile& out_;
    // May be null; a file that uses a prefab is then refused, while other files read as usual.
    PrefabLibrary* prefabs_;
    std::vector<Check> refChecks_;
};

// Opened as binary so that the text reaches the parser byte for byte.
SceneFileRead SceneFile::read(const std::string& path, PrefabLibrary* prefabs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": the file cannot be opened"};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, prefabs);
}

// where serves just as the file's name in messages, so text from memory can be parsed under any
// label.
SceneFileRead SceneFile::parse(const std::string_view text, const std::string& where, PrefabLibrary* prefabs) {
    auto document = std::make_shared<toml::table>();
    try {
        *document = toml::parse(text, where);
    } catch (const toml::parse_error& err) {
        return {nullptr, where + ":" + std::to_string(err.source().begin.line) + ": " + std::string(err.description())};
    }
    auto file = std::make_shared<SceneFile>();
    file->where_ = where;
    // The file shares ownership of the very table the parser walks, because the components it
    // stores point at nodes inside it.
    file->document_ = document;
    SceneFileParser parser(*file, prefabs);
    // On an error the half-filled file is dropped, so callers get a complete file or none.
    if (std::string e = parser.run(*document); !e.empty()) return {nullptr, e};
    return {file, {}};
}

std::size_t SceneFile::rootCount() const {
    std::size_t n = 0;
    for (const ObjectDesc& d : objects_) n += d.parent < 0 ? 1 : 0;
    return n;
}

// Gives the index of an object written in this file, or -1. It does not look inside prefab
// instances, which have no index here; hasPath does.
int SceneFile::findPath(const std::string_view path) const {
    const std::string_view first = firstSegment(path);
    std::string_view rest = afterFirstSegment(path);
    int at = -1;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].parent < 0 && objects_[i].name == first) at = static_cast<int>(i);
    // Goes down one name at a time: for "Lake/Boat" the top object Lake is found first, then Boat
    // among its children. A name that is not there sets at to -1 and ends the loop.
    while (at >= 0 && !rest.empty()) {
        const std::string_view part = firstSegment(rest);
        rest = afterFirstSegment(rest);
        int next = -1;
        for (const int c : objects_[at].children)
            if (objects_[c].name == part) next = c;
        at = next;
    }
    return at;
}

// Unlike findPath, this also accepts paths that lead into a prefab instance, as references may.
bool SceneFile::hasPath(const std::string_view path) const {
    const std::string_view first = firstSegment(path);
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].parent < 0 && objects_[i].name == first &&
            hasPathBelow(static_cast<int>(i), afterFirstSegment(path)))
            return true;
    return false;
}

// The path is relative to object, and an empty one means object itself. Children written in this
// file are tried before those of the prefab. With Croc an instance, "Croc/Jaw" finds no written
// Jaw and goes on in the prefab's file, which can in turn rest on another prefab.
bool SceneFile::hasPathBelow(const int object, const std::string_view rest) const {
    if (rest.empty()) return true;
    const ObjectDesc& d = objects_[object];
    const std::string_view part = firstSegment(rest);
    for (const int c : d.children)
        if (objects_[c].name == part && hasPathBelow(c, afterFirstSegment(rest))) return true;
    // Inside a prefab instance: the prefab's own children, under the instance's name.
    return d.prefabFile && d.prefabFile->hasPathBelow(0, rest);
}

std::vector<GameObject*> SceneFile::build(GameObject* parent) const {
    return buildObjects(parent, nullptr);
}

// Here root already exists and stands for the file's top object, so nothing is made for that one.
void SceneFile::buildInto(GameObject& root) const { buildObjects(nullptr, &root); }

// Callers give either a parent for the top objects or a root to fill, not both. made runs parallel
// to objects_, so an index in the file also finds the built object.
std::vector<GameObject*> SceneFile::buildObjects(GameObject* parent, GameObject* root) const {
    Engine& engine = Engine::current();
    engine.beginBuild();
    std::vector<GameObject*> made(objects_.size(), nullptr);
    std::vector<PendingRef> refs;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const ObjectDesc& d = objects_[i];
        // Already filled in, because a parent's index is smaller than its child's.
        GameObject* above = d.parent >= 0 ? made[d.parent] : parent;
        GameObject* o = nullptr;
        if (root && d.parent < 0 && i == 0) {
            o = root;
            // A prefab made from another (a spitting crocodile from the crocodile): the
            // other is built into the root first, then this file changes and adds to it.
            if (d.prefab) d.prefab->build(*root);
        } else if (d.prefab) {
            // Placed without offset or turn at first (the quaternion has w = 1); the position and
            // rotation from the file follow below.
            o = engine.instantiate(d.prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), above);
            // The instance must carry the name from this file, as paths look it up by that name.
            o->setName(d.name);
        } else {
            o = &GameObject::create(d.name);
            if (above) o->setParent(above, false);
        }
        made[i] = o;
        // A root handed in keeps its own position and rotation, so those written on a prefab's top
        // object have no effect. Its scale is still applied below.
        if (o != root || d.parent >= 0) {
            o->transform().localPosition = d.position;
            o->transform().localRotation = d.rotation;
        }
        // Skipped for an instance without a written scale, which would otherwise lose the scale
        // its prefab gave it.
        if (d.hasScale || !d.prefab) o->transform().localScale = d.scale;
        // Tag, static and layer are set just when written, so an instance otherwise keeps what its
        // prefab chose.
        if (d.tag) o->setTag(*d.tag);
        if (d.isStatic) o->setStatic(*d.isStatic);
        if (d.layer) o->setLayer(*d.layer);
        for (const ComponentDesc& c : d.components) {
            GameObject* target = c.at.empty() ? o : o->findChild(c.at);
            if (!target) continue;  // checked when the file was read
            // On an instance, a component of a type the prefab already has is changed in place:
            // fields that are written override, the others keep the prefab's values. On a plain
            // object each table adds a new component.
            Component* component = d.prefab ? componentOfType(*target, *c.typeId) : nullptr;
            if (!component) component = &c.factory(*target);
            FieldList fields;
            component->describe(fields);
            for (const auto& [name, value] : c.fields)
                if (const Field* f = fields.find(name))
                    assignField(*f, *static_cast<const toml::node*>(value), refs);
            if (c.enabled) component->setEnabled(*c.enabled);
        }
        // Comes after the components are added and filled. An instance is not switched on here
        // when its prefab left it off.
        if (!d.active) o->setActive(false);
    }
    // Runs when every object exists, so references can point both up and down the file. A prefab's
    // own references were resolved in its own build, against its own file.
    for (const PendingRef& r : refs) {
        GameObject* target = nullptr;
        // The first name is compared with the file's and not with the built object's, because a
        // root handed in may be called something else.
        for (std::size_t i = 0; i < objects_.size() && !target; ++i)
            if (objects_[i].parent < 0 && objects_[i].name == firstSegment(r.path)) {
                const std::string_view rest = afterFirstSegment(r.path);
                // findChild searches the built objects, so it also reaches children that came out
                // of a prefab.
                target = rest.empty() ? made[i] : made[i]->findChild(rest);
            }
        // assignRef is called only with a target that was found. Its false means that the target
        // does not suit the field, and either failure is logged without stopping the build.
        if (!target || !r.field.assignRef(r.field.value, r.element, target))
            logDebug(where_ + ":" + std::to_string(r.line) + ": " + r.field.name + " cannot point at \"" + r.path +
                     "\"" + (target ? " (it has no component of the kind the field wants)" : "") + "; it was left empty.");
    }
    std::vector<GameObject*> roots;
    // Just the top objects are returned, in file order; the others hang below them.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].parent < 0) roots.push_back(made[i]);
    engine.endBuild();
    return roots;
}

}  // namespace apex
