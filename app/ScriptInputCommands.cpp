// Script commands that act like a player: clicks, keys, axes, touches, typing, adverts.

#include "GameHost.h"
#include "InputNames.h"
#include "Numbers.h"
#include "ScriptCommands.h"
#include "Utf8.h"

namespace apex::app {
namespace {

constexpr double kLongestWait = 1'000'000.0;  // seconds: a wait past this is a typo

// The word checks index their arguments without looking at the size. They rely on the minArgs and
// maxArgs given in the table, so lowering a minimum there means changing the check too.
std::optional<std::string> keyWords(const std::vector<std::string>& a) {
    if (a[0] != "down" && a[0] != "up" && a[0] != "press") return "key takes down, up or press";
    return checkKeyName(a[1]);
}

std::optional<std::string> holdWords(const std::vector<std::string>& a) {
    if (auto why = checkKeyName(a[0])) return why;
    return script::number(a[1], "hold", 0, kLongestWait);
}

std::optional<std::string> axisWords(const std::vector<std::string>& a) {
    double limit = 1;
    // The name goes first because checkAxisName may also change limit, which then bounds the value
    // on both sides.
    if (auto why = checkAxisName(a[0], limit)) return why;
    return script::number(a[1], "axis " + a[0], -limit, limit);
}

std::optional<std::string> tapWords(const std::vector<std::string>& a) {
    // The number of words picks the form: one is an object's path, two are a point from 0 to 1280
    // across and 0 to 720 down the other axis, ends included.
    if (a.size() == 1) return std::nullopt;  // tap PATH
    if (auto why = script::number(a[0], "tap", 0, 1280)) return why;
    return script::number(a[1], "tap", 0, 720);
}

std::optional<std::string> advertWords(const std::vector<std::string>& a) {
    if (a[0] != "watch" && a[0] != "skip") return "advert takes watch or skip";
    return std::nullopt;
}

// Each word is checked by itself, and the reported byte is counted from 1 within that word: a bad
// first byte is "byte 1".
std::optional<std::string> typeWords(const std::vector<std::string>& a) {
    for (const auto& w : a)
        if (const auto bad = firstInvalidUtf8(w)) return "type takes UTF-8 text; byte " + std::to_string(*bad + 1) + " is not";
    return std::nullopt;
}

// The text of `type`: one (possibly quoted) word as it is, or the rest of the line.
std::string typedText(const ScriptTurn& t) {
    // Several words are taken from the source line, because joining them again would lose the
    // spacing between them: "type a  b" types both spaces. The cut is made at the first blank, so
    // source has to begin with the command's name. Quotes inside such a text are typed as they
    // stand.
    if (t.args.size() == 1) return t.args[0];
    std::string text = t.line.source.substr(t.line.source.find_first_of(" \t") + 1);
    return text.substr(text.find_first_not_of(" \t"));
}

}  // namespace

void addInputCommands(ScriptCommands& table) {
    table.add({"click", "PATH", 1, 1, nullptr, [](ScriptTurn& t) -> std::optional<std::string> {
                   std::string error;
                   if (!t.host.click(t.args[0], error)) return error;
                   // Set only once the click has worked; a failure stops the script instead.
                   t.settleFrames = 1;
                   return std::nullopt;
               }});
    table.add({"key", "down|up|press NAME", 2, 2, keyWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   t.host.key(t.args[0], t.args[1]);
                   t.settleFrames = 1;
                   return std::nullopt;
               }});
    table.add({"hold", "NAME SECONDS", 2, 2, holdWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   // The frame limit is tested before the key goes down, so a refused hold leaves
                   // nothing pressed. It cannot be tested at load, because the number of frames
                   // depends on the run's frameTime.
                   const auto frames = framesFor(script::toNumber(t.args[1]), t.frameTime, kMaxFrames);
                   if (!frames) return "that hold is more than " + std::to_string(kMaxFrames) + " frames";
                   t.host.key("down", t.args[0]);
                   // The command returns at once with the key down; the run lets it go after
                   // waitFrames. At 60 frames a second, half a second is about 30 frames.
                   t.releaseKey = t.args[0];
                   t.waitFrames = *frames;
                   return std::nullopt;
               }});
    table.add({"axis", "NAME VALUE", 2, 2, axisWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   t.host.axis(t.args[0], static_cast<float>(script::toNumber(t.args[1])));
                   t.settleFrames = 1;
                   return std::nullopt;
               }});
    table.add({"tap", "X Y or PATH", 1, 2, tapWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   // Set before the two forms part, so that it covers a tap on an object as well
                   // as one on a point.
                   t.settleFrames = 2;
                   if (t.args.size() == 1) return t.host.tapObject(t.args[0]);
                   std::string error;
                   if (!t.host.tap(static_cast<float>(script::toNumber(t.args[0])),
                                   static_cast<float>(script::toNumber(t.args[1])), error))
                       return error;
                   return std::nullopt;
               }});
    table.add({"type", "TEXT", 1, 1000, typeWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   std::string error;
                   if (!t.host.type(typedText(t), error)) return error;
                   t.settleFrames = 1;
                   return std::nullopt;
               }});
    table.add({"advert", "watch|skip", 1, 1, advertWords, [](ScriptTurn& t) -> std::optional<std::string> {
                   t.host.advert(t.args[0]);
                   return std::nullopt;
               }});
}

void addTimeCommands(ScriptCommands& table) {
    table.add({"wait", "SECONDS", 1, 1,
               [](const std::vector<std::string>& a) { return script::number(a[0], "wait", 0, kLongestWait); },
               [](ScriptTurn& t) -> std::optional<std::string> {
                   const auto frames = framesFor(script::toNumber(t.args[0]), t.frameTime, kMaxFrames);
                   if (!frames) return "that wait is more than " + std::to_string(kMaxFrames) + " frames";
                   t.waitFrames = *frames;
                   return std::nullopt;
               }});
    table.add({"wait game", "SECONDS", 1, 1,
               [](const std::vector<std::string>& a) { return script::number(a[0], "wait game", 0, kLongestWait); },
               [](ScriptTurn& t) -> std::optional<std::string> {
                   // The seconds are handed on as they are, not turned into frames: the time scale
                   // may change during the wait, so the count cannot be known beforehand.
                   t.waitGameSeconds = script::toNumber(t.args[0]);
                   return std::nullopt;
               }});
    // N is already in frames, so kMaxFrames can be applied at load, unlike in "wait".
    table.add({"frames", "N", 1, 1,
               [](const std::vector<std::string>& a) { return script::whole(a[0], "frames", 0, kMaxFrames); },
               [](ScriptTurn& t) -> std::optional<std::string> {
                   t.waitFrames = script::toWhole(t.args[0]);
                   return std::nullopt;
               }});
    table.add({"screenshot", "FILE", 1, 1, nullptr, [](ScriptTurn& t) -> std::optional<std::string> {
                   std::string error;
                   if (!t.host.screenshot(t.args[0], error)) return error;
                   return std::nullopt;
               }});
    table.add({"quit", "nothing", 0, 0, nullptr, [](ScriptTurn& t) -> std::optional<std::string> {
                   t.quit = true;
                   return std::nullopt;
               }});
}

}  // namespace apex::app
