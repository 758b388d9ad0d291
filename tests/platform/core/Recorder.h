/*
 * Turns component hooks into "label:hook" strings kept in a list that the test owns, so a test can
 * compare the exact order of calls. The helpers attach a recorder and search the list.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace apex::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

// The build bracket holds awake and enable back until journal and label are set; run earlier, they
// would meet a null journal and be lost.
inline Recorder& addRecorder(GameObject& o, Journal& j, std::string label) {
    Engine::current().beginBuild();
    auto& r = o.addComponent<Recorder>();
    r.journal = &j;
    r.label = std::move(label);
    Engine::current().endBuild();
    return r;
}

inline int count(const Journal& j, const std::string& entry) {
    int n = 0;
    for (const auto& e : j) n += e == entry;
    return n;
}

// Gives the first match, or -1 if there is none.
inline long indexOf(const Journal& j, const std::string& entry) {
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return static_cast<long>(i);
    return -1;
}

}  // namespace apex::test
