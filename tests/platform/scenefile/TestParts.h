/*
 * Supplies two components that scene text can name and fill in. Their describe() passes each field
 * to a FieldList under the key a file writes, so a test can load text and then read the public
 * members. registerTestParts() must run before parsing, because a type string is matched against
 * the registered names.
 */
#pragma once
// Components for the scene file tests: one of every kind of field.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentTypes.h"
#include "platform/core/core.h"

namespace apex::test {

class Beast : public Component {
public:
    struct Drop {
        int count = 0;
        Handle<GameObject> where;
    };
    int level = 1;
    float speed = 2.0f;
    std::string title;
    bool brave = false;
    glm::vec3 home{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    int element = 0;
    std::vector<int> scores;
    Handle<GameObject> target;
    Handle<Beast> rival;
    std::vector<Handle<GameObject>> points;
    std::vector<Drop> drops;

    void describe(FieldList& f) override {
        f.add("level", level);
        f.add("speed", speed);
        f.add("title", title);
        f.add("brave", brave);
        f.add("home", home);
        f.add("colour", colour);
        f.add("facing", facing);
        // The int holds a position in this list, so "Ice" is stored as 2; reordering the names
        // changes what files load as.
        f.addEnum("element", element, {"Normal", "Fire", "Ice"});
        f.add("scores", scores);
        f.add("target", target);
        f.add("rival", rival);
        f.add("points", points);
        f.addRecords("drops", drops, [](FieldList& r, Drop& d) {
            r.add("count", d.count);
            r.add("where", d.where);
        });
    }
};

class Den : public Component {
public:
    int size = 3;
    void describe(FieldList& f) override { f.add("size", size); }
};

inline void registerTestParts() {
    ComponentTypes::add<Beast>("Beast");
    ComponentTypes::add<Den>("Den");
}

}  // namespace apex::test
