// Script checks: `expect WHAT ...` asks the running game one question and stops the
// script, naming what it found, when the answer is not the expected one.

#include <cmath>
#include <cstdio>

#include "GameHost.h"
#include "Numbers.h"
#include "ScriptCommands.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/core.h"
#include "platform/ui/Image.h"

namespace apex::app {
namespace {

using Result = std::optional<std::string>;
using Args = std::vector<std::string>;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// %g keeps six significant digits: 0.25 prints as 0.25, but 1234567 prints as 1.23457e+06. Two
// values that differ beyond that look the same in a failure text.
std::string shown(const double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

std::string shown(const glm::vec3& v) { return "(" + shown(v.x) + ", " + shown(v.y) + ", " + shown(v.z) + ")"; }

// Checks the words from index from to the end and returns the first refusal. The words before from
// are paths or names, which only the running game can judge.
Result numbers(const Args& a, const std::size_t from, const std::string& what) {
    for (std::size_t i = from; i < a.size(); ++i)
        if (auto why = script::number(a[i], what, -1e9, 1e9)) return why;
    return std::nullopt;
}

// The object a check is about, or the failure that says it is not there.
GameObject* object(ScriptTurn& t, const std::string& path, Result& missing) {
    // missing is written only when the lookup fails, so callers test the pointer first and return
    // missing only when it is null.
    GameObject* o = t.host.find(path);
    if (!o) missing = "there is no object " + path;
    return o;
}

// "Wolf*" matches "Wolf_Pooled"; '?' is any one character; no wildcard: the whole name.
bool nameMatches(const std::string_view pattern, const std::string_view name) {
    // p and n walk the pattern and the name. star remembers the last '*' passed, and resume the
    // place in the name where the text after that star was last tried. With "*ab" on "aab", the
    // first try matches 'a' and then fails on the second 'a'; the walk goes back to just after the
    // star with n at 1, and "ab" fits.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // The star takes in one more character and the rest of the pattern is tried again from
            // there. Going back to the latest star is enough, because whatever stood before it has
            // already matched. resume grows each time, so the loop ends.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end were skipped because they may stand for nothing, so "Wolf*" also
    // matches plain "Wolf". Anything else left over means the name was too short.
    return p == pattern.size();
}

int countMatching(const GameObject& o, const std::string& pattern) {
    // An inactive object or one queued for destruction ends the walk for its whole branch, so its
    // children are not counted either.
    if (!o.activeInHierarchy() || o.destroyQueued()) return 0;
    int n = nameMatches(pattern, o.name()) ? 1 : 0;
    for (const GameObject* c : o.children()) n += countMatching(*c, pattern);
    return n;
}

// A stored number is compared by value, so 3.0 passes for a stored 3, within 1e-4. A stored text
// has to equal the word exactly, even when both look like numbers. For a key that was never
// written, the word itself is compared: 0 passes, 0.0 does not.
Result expectPref(ScriptTurn& t) {
    bool isText = false;
    const auto value = t.host.pref(t.args[0], isText);
    const std::string& want = t.args[1];
    bool same;
    const auto wantNumber = readFinite(want);
    if (!value) same = want == "0" || want.empty();  // an absent key reads as 0 or empty
    else if (!isText && wantNumber) same = std::fabs(script::toNumber(*value) - *wantNumber) < 1e-4;
    else same = *value == want;
    if (same) return std::nullopt;
    // Only texts are quoted, so the failure shows whether the key holds the number 3 or the text
    // "3".
    return value ? t.args[0] + " is " + (isText ? quoted(*value) : *value) : t.args[0] + " was never written";
}

// The expected word is judged here and not at load, because only the running object's controller
// tells which type the parameter has. A word that does not suit the type is reported as such,
// before the values are compared.
Result expectParam(ScriptTurn& t) {
    Result missing;
    GameObject* o = object(t, t.args[0], missing);
    if (!o) return missing;
    const Animator* animator = o->getComponent<Animator>();
    if (!animator || !animator->controller()) return t.args[0] + " has no animator with a controller";
    const std::string& name = t.args[1];
    const std::string& want = t.args[2];
    for (const AnimatorParameter& p : animator->controller()->parameters) {
        if (p.name != name) continue;
        switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: {
            // A trigger is compared like a bool: it counts as true while it is set.
            const bool on = p.type == AnimatorParameterType::Bool ? animator->getBool(name) : animator->isTriggerSet(name);
            if (want != "true" && want != "false") return name + " is a bool; expect true or false";
            if (on == (want == "true")) return std::nullopt;
            return name + " is " + (on ? "true" : "false");
        }
        case AnimatorParameterType::Int: {
            const auto n = readWhole(want);
            if (!n) return name + " is a whole number; expect one";
            // Whole numbers have to be equal; the tolerance below is for floats only.
            if (animator->getInteger(name) == *n) return std::nullopt;
            return name + " is " + std::to_string(animator->getInteger(name));
        }
        case AnimatorParameterType::Float: {
            const auto x = readFinite(want);
            if (!x) return name + " is a number; expect one";
            // The animator's value is a float and the word is read as a double. 0.1 is not the
            // same number in both, so an exact comparison would fail on values that look equal.
            if (std::fabs(animator->getFloat(name) - *x) <= 1e-4) return std::nullopt;
            return name + " is " + shown(animator->getFloat(name));
        }
        }
    }
    return t.args[0] + "'s animator has no parameter " + quoted(name);
}

// The plays of the object's sound sources are added up and have to equal N exactly, so one sound
// too many fails as well. Two sources that played 2 and 1 sounds satisfy N = 3.
Result expectSounds(ScriptTurn& t) {
    Result missing;
    GameObject* o = object(t, t.args[0], missing);
    if (!o) return missing;
    const auto sources = o->getComponents<AudioSource>();
    if (sources.empty()) return t.args[0] + " has no sound source";
    const std::string clip = t.args.size() > 2 ? t.args[2] : std::string();
    long long played = 0;
    for (const AudioSource* s : sources) played += s->soundsPlayed(clip);
    if (played == script::toWhole(t.args[1])) return std::nullopt;
    return t.args[0] + " played " + std::to_string(played) + (clip.empty() ? " sounds" : " times " + quoted(clip));
}

}  // namespace

// These names have two words, so find() starts the arguments at the third word of the line. Where
// a word's form can be judged without the game, a check refuses it at load; the rest waits for the
// run. No command here asks for frames to pass, so each sees the game as it stands at its turn.
void addExpectCommands(ScriptCommands& table) {
    table.add({"expect scene", "NAME", 1, 1, nullptr, [](ScriptTurn& t) -> Result {
                   const std::string scene = t.host.engine().activeScene().name;
                   if (scene == t.args[0]) return std::nullopt;
                   return "the scene is " + quoted(scene);
               }});
    table.add({"expect pref", "KEY VALUE", 2, 2, nullptr, expectPref});
    // Presence alone decides. A key written as 0 fails here, although "expect pref KEY 0" accepts
    // both that and an absent key.
    table.add({"expect nopref", "KEY", 1, 1, nullptr, [](ScriptTurn& t) -> Result {
                   bool isText = false;
                   const auto value = t.host.pref(t.args[0], isText);
                   if (!value) return std::nullopt;
                   return t.args[0] + " was written: it is " + (isText ? quoted(*value) : *value);
               }});
    // With a PATH, the balance is N plus the whole number that label shows (a payout as shown).
    table.add({"expect coins", "N [PATH]", 1, 2,
               [](const Args& a) { return script::whole(a[0], "expect coins", -9e15, 9e15); },
               [](ScriptTurn& t) -> Result {
                   // With N = 100 and a label showing 25, the balance has to be 125. Both parts
                   // are limited to 9e15 either way, so their sum stays far inside long long.
                   long long wanted = script::toWhole(t.args[0]);
                   if (t.args.size() == 2) {
                       const GameObject* o = t.host.find(t.args[1]);
                       const auto text = o ? uiFacts(*o).text : std::nullopt;
                       if (!text) return "there is no text at " + t.args[1];
                       // The label's text is known only now, so it gets the check that N had at
                       // load. script::whole returns a reason when the text does not fit; without
                       // this test toWhole would read such a label as 0 and the comparison would
                       // go on with N alone.
                       if (script::whole(*text, "the label", -9e15, 9e15)) return t.args[1] + " shows " + quoted(*text) + ", not a number";
                       wanted += script::toWhole(*text);
                   }
                   const long long coins = t.host.coins();
                   if (coins == wanted) return std::nullopt;
                   return "the balance is " + std::to_string(coins) + ", not " + std::to_string(wanted);
               }});
    // One body serves both commands. wanted is captured by value because the loop variable is gone
    // by the time the command runs.
    for (const bool wanted : {true, false})
        table.add({wanted ? "expect active" : "expect inactive", "PATH", 1, 1, nullptr, [wanted](ScriptTurn& t) -> Result {
                       Result missing;
                       const GameObject* o = object(t, t.args[0], missing);
                       // A missing object fails "expect inactive" too: the object has to be there
                       // and be inactive.
                       if (!o) return missing;
                       if (o->activeInHierarchy() == wanted) return std::nullopt;
                       return t.args[0] + " is " + (o->activeInHierarchy() ? "active" : "inactive");
                   }});
    table.add({"expect text", "PATH \"TEXT\"", 2, 2, nullptr, [](ScriptTurn& t) -> Result {
                   const GameObject* o = t.host.find(t.args[0]);
                   const auto text = o ? uiFacts(*o).text : std::nullopt;
                   // A missing object and an object without a text end in the same failure. The
                   // comparison after it is exact, so case and spaces count.
                   if (!text) return "there is no text at " + t.args[0];
                   if (*text == t.args[1]) return std::nullopt;
                   return "the text is " + quoted(*text);
               }});
    table.add({"expect interactable", "PATH true|false", 2, 2,
               [](const Args& a) -> Result {
                   // Refusing other words at load lets the run compare with "true" alone and take
                   // the rest as false.
                   if (a[1] != "true" && a[1] != "false") return "expect interactable takes PATH true|false";
                   return std::nullopt;
               },
               [](ScriptTurn& t) -> Result {
                   const GameObject* o = t.host.find(t.args[0]);
                   const auto on = o ? uiFacts(*o).interactable : std::nullopt;
                   if (!on) return "there is no button at " + t.args[0];
                   if (*on == (t.args[1] == "true")) return std::nullopt;
                   return t.args[0] + (*on ? " is interactable" : " is not interactable");
               }});
    table.add({"expect tag", "PATH TAG", 2, 2, nullptr, [](ScriptTurn& t) -> Result {
                   Result missing;
                   const GameObject* o = object(t, t.args[0], missing);
                   if (!o) return missing;
                   // An object with an empty tag is compared under the name of the untagged tag,
                   // so a script can ask for it by that name.
                   const std::string& tag = o->tag().empty() ? untaggedTag().str() : o->tag().str();
                   if (tag == t.args[1]) return std::nullopt;
                   return t.args[0] + " is tagged " + quoted(tag);
               }});
    table.add({"expect fill", "PATH X", 2, 2, [](const Args& a) { return script::number(a[1], "expect fill", 0, 1); },
               [](ScriptTurn& t) -> Result {
                   Result missing;
                   const GameObject* o = object(t, t.args[0], missing);
                   if (!o) return missing;
                   const Image* image = o->getComponent<Image>();
                   if (!image) return t.args[0] + " has no image";
                   // The margin is 0.001 either way: a fill of 0.4995 passes for 0.5, and 0.498
                   // does not.
                   if (std::fabs(image->fillAmount() - script::toNumber(t.args[1])) <= 1e-3) return std::nullopt;
                   return t.args[0] + " is filled to " + shown(image->fillAmount());
               }});
    table.add({"expect timescale", "X", 1, 1,
               [](const Args& a) { return script::number(a[0], "expect timescale", 0, 100); },
               [](ScriptTurn& t) -> Result {
                   const float scale = t.host.engine().clock().timeScale;
                   if (std::fabs(scale - script::toNumber(t.args[0])) <= 1e-4) return std::nullopt;
                   return "the time scale is " + shown(scale);
               }});
    table.add({"expect position", "PATH X Y Z EPSILON", 5, 5,
               [](const Args& a) { return numbers(a, 1, "expect position"); },
               [](ScriptTurn& t) -> Result {
                   Result missing;
                   const GameObject* o = object(t, t.args[0], missing);
                   if (!o) return missing;
                   const glm::vec3 want(script::toNumber(t.args[1]), script::toNumber(t.args[2]), script::toNumber(t.args[3]));
                   const glm::vec3 at = o->transform().position();
                   // EPSILON is the radius of a sphere around the wanted point, not a margin per
                   // axis. With 0.1, being 0.08 off on both X and Z fails, since that is about
                   // 0.113 away.
                   if (glm::distance(at, want) <= script::toNumber(t.args[4])) return std::nullopt;
                   return t.args[0] + " is at " + shown(at) + ", " + shown(glm::distance(at, want)) + " away";
               }});
    table.add({"expect distance", "A B DISTANCE EPSILON", 4, 4,
               [](const Args& a) { return numbers(a, 2, "expect distance"); },
               [](ScriptTurn& t) -> Result {
                   Result missing;
                   const GameObject* a = object(t, t.args[0], missing);
                   // The second object is looked up only when the first was found, so missing
                   // names the first one absent and b is null in either case.
                   const GameObject* b = a ? object(t, t.args[1], missing) : nullptr;
                   if (!b) return missing;
                   const float d = glm::distance(a->transform().position(), b->transform().position());
                   // DISTANCE 5 with EPSILON 0.5 accepts 4.5 to 5.5.
                   if (std::fabs(d - script::toNumber(t.args[2])) <= script::toNumber(t.args[3])) return std::nullopt;
                   return t.args[0] + " and " + t.args[1] + " are " + shown(d) + " apart";
               }});
    table.add({"expect count", "PATTERN N", 2, 2,
               [](const Args& a) { return script::whole(a[1], "expect count", 0, 1'000'000'000); },
               [](ScriptTurn& t) -> Result {
                   int n = 0;
                   // The roots are tested along with everything below them. N may be 0, which
                   // checks that no active object has such a name.
                   for (const GameObject* root : t.host.engine().roots()) n += countMatching(*root, t.args[0]);
                   if (n == script::toWhole(t.args[1])) return std::nullopt;
                   return std::to_string(n) + " active objects are named like " + quoted(t.args[0]);
               }});
    table.add({"expect log", "\"TEXT\"", 1, 1, nullptr, [](ScriptTurn& t) -> Result {
                   if (Log::contains(t.args[0])) return std::nullopt;
                   return "no line of the log holds " + quoted(t.args[0]);
               }});
    table.add({"expect state", "PATH STATE", 2, 2, nullptr, [](ScriptTurn& t) -> Result {
                   Result missing;
                   const GameObject* o = object(t, t.args[0], missing);
                   if (!o) return missing;
                   const Animator* animator = o->getComponent<Animator>();
                   if (!animator) return t.args[0] + " has no animator";
                   const std::string& state = animator->currentStateName();
                   if (state == t.args[1]) return std::nullopt;
                   return t.args[0] + " is in the state " + quoted(state);
               }});
    table.add({"expect param", "PATH NAME VALUE", 3, 3, nullptr, expectParam});
    // The check reads a[1] because the path comes first; N has to be valid by the time
    // expectSounds converts it.
    table.add({"expect sounds", "PATH N [CLIP]", 2, 3,
               [](const Args& a) { return script::whole(a[1], "expect sounds", 0, 1'000'000'000); }, expectSounds});
}

}  // namespace apex::app
