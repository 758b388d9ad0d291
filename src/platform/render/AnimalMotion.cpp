/*
 * Turns the text of a motion file into an AnimalMotion and keeps the one the drawings share.
 * parseAnimalMotion() parses the TOML, readMotion() walks it table by table through a TableReader,
 * and a mistake found on the way is thrown and ends up as one error string with its line.
 * motionSlot() holds the shared motion: it is loaded from disk on first access, and
 * useAnimalMotion() overwrites it in place with a higher version. The lookups near the end search
 * lowered state names for the rules' words, so those words are lowered while reading.
 */
#include "platform/render/AnimalMotion.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <toml++/toml.h>

#include "platform/core/ContentDir.h"
#include "platform/core/Log.h"

namespace apex {
namespace {

std::string lower(const std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A reading error: carries the line of the node it is about.
struct Bad {
    std::string what;
    int line = 0;
};

int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// The keys are views of string literals, so they outlive the map. Lookup is exact: "attack" is
// found, "Attack" is an error in motionNamed().
const std::unordered_map<std::string_view, PoseMotion>& motionNames() {
    static const std::unordered_map<std::string_view, PoseMotion> names{
        {"idle", PoseMotion::Idle}, {"walk", PoseMotion::Walk},     {"run", PoseMotion::Run},
        {"eat", PoseMotion::Eat},   {"swim", PoseMotion::Swim},     {"dead", PoseMotion::Dead},
        {"attack", PoseMotion::Attack}, {"hurt", PoseMotion::Hurt}, {"jump", PoseMotion::Jump}};
    return names;
}

// Reads one table strictly: every key must be one of `known`.
class TableReader {
public:
    // `name` is the table's path in the file ("pose.parameters"); empty for the whole file.
    TableReader(const toml::table& t, std::string name, std::initializer_list<std::string_view> known) : t_(t), name_(std::move(name)) {
        // Checking the keys before any value is read turns a misspelt optional key into an error;
        // the getters alone would quietly use the fallback.
        for (const auto& [key, value] : t) {
            bool ok = false;
            for (const std::string_view k : known) ok = ok || key.str() == k;
            if (!ok) throw Bad{label() + " has no key \"" + std::string(key.str()) + "\"", lineOf(value)};
        }
    }

    // A missing optional key gives an empty string, which stands for "not set"; a key of another
    // type is an error even when optional.
    std::string text(const std::string_view key, const bool required = true) const {
        const toml::node* n = t_.get(key);
        if (!n) {
            if (required) throw Bad{name_ + " needs \"" + std::string(key) + "\"", lineOf(t_)};
            return {};
        }
        const auto v = n->value<std::string>();
        if (!v || !n->is_string()) throw Bad{path(key) + " must be text", lineOf(*n)};
        return *v;
    }

    std::vector<std::string> texts(const std::string_view key, const bool required = true) const {
        const toml::node* n = t_.get(key);
        if (!n) {
            if (required) throw Bad{name_ + " needs \"" + std::string(key) + "\"", lineOf(t_)};
            return {};
        }
        const toml::array* a = n->as_array();
        if (!a) throw Bad{path(key) + " must be a list of texts", lineOf(*n)};
        std::vector<std::string> out;
        for (const toml::node& item : *a) {
            if (!item.is_string()) throw Bad{path(key) + " must be a list of texts", lineOf(item)};
            out.push_back(*item.value<std::string>());
        }
        // Only a required list must hold something; an optional one may be written as [].
        if (out.empty() && required) throw Bad{path(key) + " is empty", lineOf(*n)};
        return out;
    }

    double number(const std::string_view key, const double fallback) const {
        const toml::node* n = t_.get(key);
        if (!n) return fallback;
        if (!n->is_number()) throw Bad{path(key) + " must be a number", lineOf(*n)};
        return *n->value<double>();
    }

    // Returns null only for a missing optional table, so callers that pass required = true can
    // dereference the result at once.
    const toml::table* table(const std::string_view key, const bool required) const {
        const toml::node* n = t_.get(key);
        if (!n) {
            if (required) throw Bad{label() + " needs a [" + path(key) + "] table", lineOf(t_)};
            return nullptr;
        }
        if (!n->is_table()) throw Bad{path(key) + " must be a table", lineOf(*n)};
        return n->as_table();
    }

    // [[name.key]] entries, each a table.
    std::vector<const toml::table*> tables(const std::string_view key) const {
        std::vector<const toml::table*> out;
        const toml::node* n = t_.get(key);
        if (!n) throw Bad{label() + " needs [[" + path(key) + "]] entries", lineOf(t_)};
        const toml::array* a = n->as_array();
        if (!a) throw Bad{path(key) + " must be a list of [[" + path(key) + "]] tables", lineOf(*n)};
        for (const toml::node& item : *a) {
            if (!item.is_table()) throw Bad{path(key) + " entries must be tables", lineOf(item)};
            out.push_back(item.as_table());
        }
        return out;
    }

private:
    std::string label() const { return name_.empty() ? std::string("the motion file") : name_; }
    std::string path(const std::string_view key) const { return name_.empty() ? std::string(key) : name_ + "." + std::string(key); }

    // Borrowed, not copied: the parsed document must outlive each reader, as doc in
    // parseAnimalMotion() does.
    const toml::table& t_;
    std::string name_;
};

std::vector<std::string> lowerAll(std::vector<std::string> words) {
    for (std::string& w : words) w = lower(w);
    return words;
}

PoseMotion motionNamed(const std::string& name, const std::string& where, const int line) {
    const auto it = motionNames().find(name);
    if (it == motionNames().end())
        throw Bad{where + " names no pose motion \"" + name + "\" (idle, walk, run, eat, swim, dead, attack, hurt, jump)", line};
    return it->second;
}

AttachmentNames readPoint(const TableReader& points, const std::string_view key) {
    const toml::table* t = points.table(key, true);
    const TableReader r(*t, "points." + std::string(key), {"object", "names"});
    return {r.text("object"), r.texts("names", false)};
}

AnimalMotion readMotion(const toml::table& doc) {
    AnimalMotion m;
    const TableReader top(doc, "", {"rigged", "pose", "points"});

    const TableReader rigged(*top.table("rigged", true), "rigged", {"state", "flag", "moving"});
    for (const toml::table* t : rigged.tables("state")) {
        const TableReader r(*t, "rigged.state", {"words", "clip", "steps"});
        // The cast drops a fraction before the range check, so 2.7 counts as 2. The limit of 9
        // fits lastDigit(), which reads a single digit.
        WordRule rule{lowerAll(r.texts("words")), r.text("clip"), PoseMotion::Idle, static_cast<int>(r.number("steps", 0))};
        if (rule.steps < 0 || rule.steps > 9) throw Bad{"rigged.state.steps must be 0 to 9", lineOf(*t)};
        m.stateClips.push_back(std::move(rule));
    }
    for (const toml::table* t : rigged.tables("flag")) {
        const TableReader r(*t, "rigged.flag", {"parameter", "clip"});
        m.flagClips.push_back({r.text("parameter"), r.text("clip")});
    }
    const TableReader moving(*rigged.table("moving", true), "rigged.moving",
                             {"axes", "threshold", "clip", "fastFlag", "fastClip", "rest"});
    m.moveAxes = moving.texts("axes", false);
    m.moveThreshold = static_cast<float>(moving.number("threshold", 0.1));
    m.moveClip = moving.text("clip");
    m.fastFlag = moving.text("fastFlag", false);
    // The fast clip becomes required once a fast flag is named; without the flag both may be left
    // out.
    m.fastClip = moving.text("fastClip", !m.fastFlag.empty());
    m.restClip = moving.text("rest");

    const TableReader pose(*top.table("pose", true), "pose", {"parameters", "state", "clips"});
    const TableReader params(*pose.table("parameters", true), "pose.parameters",
                             {"turn", "forward", "walk", "run", "eat", "swim", "dead"});
    // Must keep the order of PoseChannel, since AnimalPose indexes channels with that enum: entry
    // 2 is "walk" because PoseChannel::Walk is 2. Reordering one without the other would feed
    // parameters to the wrong inputs.
    static constexpr std::string_view channelNames[kPoseChannelCount] = {"turn", "forward", "walk", "run", "eat", "swim", "dead"};
    for (int c = 0; c < kPoseChannelCount; ++c) m.channels[static_cast<std::size_t>(c)] = params.texts(channelNames[c], false);
    for (const toml::table* t : pose.tables("state")) {
        const TableReader r(*t, "pose.state", {"words", "motion"});
        // Read first because text() throws when the key is missing; that is what makes
        // dereferencing t->get("motion") below valid.
        const std::string name = r.text("motion");
        WordRule rule{lowerAll(r.texts("words")), {}, motionNamed(name, "pose.state", lineOf(*t->get("motion"))), 0};
        m.poseStates.push_back(std::move(rule));
    }
    if (const toml::table* clips = pose.table("clips", false))
        for (const auto& [key, value] : *clips) {
            if (!value.is_string()) throw Bad{"pose.clips." + std::string(key.str()) + " must be text", lineOf(value)};
            // Keys are lowered because AnimalPose looks clips up in lower case. Keys that differ
            // only in case share one entry, and the one visited last stays.
            m.poseClips[lower(key.str())] = motionNamed(*value.value<std::string>(), "pose.clips", lineOf(value));
        }

    const TableReader points(*top.table("points", true), "points", {"head", "body"});
    m.head = readPoint(points, "head");
    m.body = readPoint(points, "body");
    return m;
}

// Read once; drawings call animalMotion() every frame, so no lock after the first read.
AnimalMotion& motionSlot() {
    static AnimalMotion slot;
    static std::once_flag once;
    // A file that fails to read still counts as the first read: the slot then holds a default
    // motion without rules, at version 1, and the file is not tried again.
    std::call_once(once, [] {
        AnimalMotionRead r = readAnimalMotion(contentFile("animals/motion.toml").string());
        if (!r.ok()) logDebug("Animals cannot read their motion: " + r.error + "; they stand still until it is mended.");
        slot = std::move(r.motion);
        slot.version = 1;
    });
    return slot;
}

}  // namespace

bool AttachmentNames::matches(const std::string_view name) const {
    if (name == object) return true;
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// Each digit replaces the one before it, and 0 is passed over: "bite2_v3" gives 3 and "attack10"
// gives 1.
int lastDigit(const std::string_view name) {
    int d = 0;
    for (const char c : name)
        if (c >= '1' && c <= '9') d = c - '0';
    return d;
}

// Words match anywhere in the name, so "defeated" matches the word "eat". Rules are tried in file
// order, so a narrower rule has to stand before a broader one.
std::string AnimalMotion::clipForState(const std::string_view stateName) const {
    const std::string s = lower(stateName);
    for (const WordRule& r : stateClips)
        for (const std::string& w : r.words)
            if (s.find(w) != std::string::npos) {
                if (r.steps <= 0) return r.clip;
                // With steps = 3, "attack2" adds "2" to the clip, "attack" has no digit and adds
                // "1", and "attack5" is held to "3".
                const int step = std::max(1, lastDigit(s));
                return r.clip + std::to_string(std::min(step, r.steps));
            }
    return {};
}

// lowerName must already be lower case; it is not lowered here. Filtering by kind lets a state
// match a one-off rule and a hold rule whatever their order. The pointer refers into poseStates,
// so it is valid only until the motion is replaced.
const WordRule* AnimalMotion::poseRule(const std::string_view lowerName, const bool oneOff) const {
    for (const WordRule& r : poseStates) {
        if (isOneOff(r.motion) != oneOff) continue;
        for (const std::string& w : r.words)
            if (lowerName.find(w) != std::string_view::npos) return &r;
    }
    return nullptr;
}

AnimalMotionRead parseAnimalMotion(const std::string_view text, const std::string& where) {
    AnimalMotionRead out;
    try {
        const toml::table doc = toml::parse(text, where);
        out.motion = readMotion(doc);
    } catch (const toml::parse_error& err) {
        out.error = where + ":" + std::to_string(err.source().begin.line) + ": " + std::string(err.description());
    } catch (const Bad& bad) {
        out.error = where + ":" + std::to_string(bad.line) + ": " + bad.what;
    }
    if (!out.ok()) out.motion = AnimalMotion{};
    return out;
}

AnimalMotionRead readAnimalMotion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path + ": the file cannot be opened"};
    std::stringstream text;
    text << in.rdbuf();
    return parseAnimalMotion(text.str(), path);
}

const AnimalMotion& animalMotion() { return motionSlot(); }

void useAnimalMotion(AnimalMotion motion) {
    // Going through motionSlot() makes the first read happen now; otherwise it could come later
    // and overwrite the motion set here. The version counts on from the slot whatever the caller's
    // motion carries (1 becomes 2), which tells AnimalPose to drop its cached ids and its pointers
    // into the old rules.
    AnimalMotion& slot = motionSlot();
    motion.version = slot.version + 1;
    slot = std::move(motion);
}

}  // namespace apex
