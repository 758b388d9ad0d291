/*
 * Turns argv into Options in one pass from left to right, then checks the combinations that no
 * single option can show. A branch that needs a value consumes it by advancing the loop's index,
 * and the first problem ends the parse with a message in `error`. Repeating a single-valued option
 * overwrites it, while preferences and settings collect in the order given. frameLimit relies on
 * the checks made here, so it should be given only Options that parseOptions returned.
 */
#include "Options.h"

#include <cstdint>
#include <string_view>

#include "Numbers.h"
#include "Utf8.h"

namespace apex::app {
namespace {

// `out` is left untouched on failure, so the result must be tested before the number is used.
bool parseNumber(const std::string& text, long long& out) {
    const auto n = readWhole(text);
    if (n) out = *n;
    return n.has_value();
}

// Finite numbers only: a NaN passes every range check that follows.
bool parseReal(const std::string& text, double& out) {
    const auto x = readFinite(text);
    if (x) out = *x;
    return x.has_value();
}

// "KEY=VALUE" split at the first '='.
bool splitAssignment(const std::string& text, std::string& key, std::string& value) {
    const auto eq = text.find('=');
    // An empty key is refused but an empty value is not: "name=" gives an empty text, and "a=b=c"
    // gives key "a" with value "b=c".
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: apex [--headless] [--scene NAME] [--frames N | --seconds S] [--dt SECONDS] [--seed N]\n"
           "            [--data-dir DIR] [--script FILE] [--report FILE] [--dump-tree FILE] [--screenshot FILE]\n"
           "            [--pref-int KEY=N] [--pref-float KEY=X] [--pref-text KEY=TEXT] [--coins N]\n"
           "            [--set SETTING=VALUE] [--animals N] [--shadows 0|1] [--verbose]\n"
           "            [--autoplay quests [LAST] | --autoplay freeroam MINUTES]\n";
}

std::optional<Options> parseOptions(const int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as it stands, even with a leading dash, which is what lets
        // "--coins -5" work. Moving `i` keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v, key, val;
        long long n = 0;
        double x = 0;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--verbose") o.verbose = true;
        else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) { error = "--scene needs the name of a scene"; return std::nullopt; }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is allowed and makes frameLimit return 0.
            if (!parseNumber(v, n) || n < 0) { error = "--frames takes a whole number, not '" + v + "'"; return std::nullopt; }
            o.frames = n;
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!parseReal(v, x) || x < 0) { error = "--seconds takes a finite number of seconds, not '" + v + "'"; return std::nullopt; }
            o.seconds = x;
        } else if (arg == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!parseReal(v, x) || x <= 0 || x > 1) { error = "--dt takes a finite frame time in seconds (0 to 1], not '" + v + "'"; return std::nullopt; }
            o.dt = x;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) { error = "--seed takes a whole number, not '" + v + "'"; return std::nullopt; }
            // A negative seed is accepted and wraps: -1 becomes the largest unsigned value.
            o.seed = static_cast<unsigned long long>(n);
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--report" || arg == "--screenshot" ||
                   arg == "--dump-tree") {
            // The last arm catches whatever the others do not name, so an option added only to the
            // condition above would be stored in dumpTree.
            std::string& file = arg == "--data-dir" ? o.dataDir
                                : arg == "--script" ? o.script
                                : arg == "--report" ? o.report
                                : arg == "--screenshot" ? o.screenshot
                                                        : o.dumpTree;
            if (!value(file)) return std::nullopt;
            // An empty name would quietly mean "none" (or the default folder): say so instead.
            if (file.empty()) { error = arg + " needs a file or folder name"; return std::nullopt; }
        }
        else if (arg == "--pref-int" || arg == "--pref-float" || arg == "--pref-text" || arg == "--set") {
            if (!value(v)) return std::nullopt;
            if (!splitAssignment(v, key, val)) { error = arg + " takes KEY=VALUE, not '" + v + "'"; return std::nullopt; }
            if (arg == "--pref-int") {
                // The range is tested on the long long before the narrowing cast, so 2147483648 is
                // refused instead of wrapping.
                if (!parseNumber(val, n) || n < INT32_MIN || n > INT32_MAX) { error = "--pref-int " + key + " needs a 32-bit whole number, not '" + val + "'"; return std::nullopt; }
                o.prefInts.emplace_back(key, static_cast<int>(n));
            } else if (arg == "--pref-float") {
                if (!parseReal(val, x)) { error = "--pref-float " + key + " needs a number, not '" + val + "'"; return std::nullopt; }
                o.prefFloats.emplace_back(key, static_cast<float>(x));
            } else if (arg == "--pref-text") {
                if (const auto bad = firstInvalidUtf8(val)) {
                    error = "--pref-text " + key + " is not valid UTF-8 (byte " + std::to_string(*bad + 1) + ")";
                    return std::nullopt;
                }
                o.prefTexts.emplace_back(key, val);
            } else {
                // Keys are not compared with any list of known settings here.
                o.settings.emplace_back(key, val);
            }
        } else if (arg == "--coins") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < INT32_MIN || n > INT32_MAX) { error = "--coins takes a whole number, not '" + v + "'"; return std::nullopt; }
            o.coins = static_cast<int>(n);
        } else if (arg == "--animals" || arg == "--shadows") {
            // Scene options of the benchmark scene, read back as settings "scene.animals"...
            if (!value(v)) return std::nullopt;
            const long long most = arg == "--shadows" ? 1 : 100000;
            if (!parseNumber(v, n) || n < 0 || n > most) {
                error = arg + (arg == "--shadows" ? " takes 0 or 1" : " takes a whole number from 0 to 100000") + ", not '" + v + "'";
                return std::nullopt;
            }
            // "--animals 500" becomes the setting "scene.animals" with value "500". `n` serves
            // only the check; the text is stored as typed, so "+5" stays "+5".
            o.settings.emplace_back("scene." + arg.substr(2), v);
        } else if (arg == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
            if (o.autoplay == "freeroam") {
                // Read without the `value` helper so that the message can say it is the minutes
                // that are missing.
                if (i + 1 >= argc) { error = "--autoplay freeroam needs the minutes to play"; return std::nullopt; }
                v = argv[++i];
                if (!parseReal(v, x) || x <= 0 || x > 1440) { error = "--autoplay freeroam takes the minutes to play (more than 0, at most 1440), not '" + v + "'"; return std::nullopt; }
                o.autoplayMinutes = x;
            } else if (o.autoplay == "quests") {
                // An optional last quest: "--autoplay quests 3" stops once quest 3 is completed.
                if (i + 1 < argc && readWhole(argv[i + 1])) {
                    // Only a whole number is consumed, so in "--autoplay quests --verbose" the
                    // second option is left for the next turn of the loop. A number outside 0 to
                    // 26 is an error, not a separate argument.
                    v = argv[++i];
                    parseNumber(v, n);
                    if (n < 0 || n > 26) { error = "--autoplay quests plays up to a quest from 0 to 26, not '" + v + "'"; return std::nullopt; }
                    o.autoplayLastQuest = static_cast<int>(n);
                }
            } else {
                error = "--autoplay takes quests or freeroam MINUTES, not '" + o.autoplay + "'";
                return std::nullopt;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Help leaves by the failure path, with exactly this word in `error` to tell it from a
            // mistake. Arguments after it are not examined.
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // These checks wait until all of argv is read, so the order of the options does not matter.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds both say when to stop; give one of them";
        return std::nullopt;
    }
    if (o.frames && *o.frames > kMaxFrames) {
        error = "--frames asks for more than " + std::to_string(kMaxFrames) + " frames";
        return std::nullopt;
    }
    if (!o.autoplay.empty() && !o.script.empty()) {
        error = "--autoplay and --script both say who plays; give one of them";
        return std::nullopt;
    }
    // Seconds become frames of --dt: a count too large to hold would never end the run.
    const double seconds = o.seconds ? *o.seconds : 10.0;
    // The default length is checked too, because --dt alone can break it: 10 s is 600 frames at
    // 1/60 s, but 1,000,000,000 at 0.00000001 s. The check applies even when a script decides the
    // end.
    if (!o.frames && !framesFor(seconds, o.dt, kMaxFrames)) {
        error = (o.seconds ? "--seconds " + std::to_string(seconds) : std::string("the default 10 seconds")) +
                " at a frame time of " + std::to_string(o.dt) + " s is more than " + std::to_string(kMaxFrames) +
                " frames; ask for less time or a longer --dt";
        return std::nullopt;
    }
    return o;
}

// An explicit --frames or --seconds comes before the script, so it can end a run while the script
// is still going.
long long frameLimit(const Options& o, const bool untilScriptEnds) {
    if (o.frames) return *o.frames;
    // Zero is handled apart because framesFor never returns less than one. The unguarded
    // dereference, here and for the default below, holds because parseOptions has already tried
    // the same seconds and dt.
    if (o.seconds) return *o.seconds == 0 ? 0 : *framesFor(*o.seconds, o.dt, kMaxFrames);
    if (untilScriptEnds) return -1;
    return *framesFor(10.0, o.dt, kMaxFrames);
}

}  // namespace apex::app
