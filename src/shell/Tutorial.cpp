/*
 * Runs the tutorial as one routine per step. start() hides the controls, places the animal and
 * launches step 0; TutInfo() types the text and reveals the next button last; Next() hides that
 * button and launches the following step. Keeping the button hidden during typing stops a press
 * from starting a second routine on the same text. After the last step, or on a skip, the mode's
 * mark is saved and "Loading" is loaded.
 */
#include "shell/Tutorial.h"

#include <cstddef>
#include <string>

#include "game/ProgressKeys.h"
#include "missions/QuestManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace apex::shell {

namespace {

// Typing shows one character a frame: the wait is shorter than any frame.
constexpr double kTypingWait = 0.0002;

void show(const Handle<GameObject>& object, const bool on) {
    if (object) object->setActive(on);
}

// The length in bytes of the UTF-8 character that starts at `at`, so typing never shows
// half a letter.
std::size_t characterLength(const std::string& text, const std::size_t at) {
    // Continuation bytes have 10 as their top two bits and are counted in: for the bytes C3 A9 the
    // loop passes A9 and the result is 2, while a plain "a" gives 1.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// Without a quest controller this is false, so the quest tutorial is the one marked done.
bool freeRoam() { return missions::QuestManager::ins && missions::QuestManager::ins->isFreeModeActive; }

// The tutorial of the mode being played is done; the other mode keeps its own.
void markDone() { Prefs::setInt(freeRoam() ? keys::Tutorial2.name : keys::Tutorial1.name, 1); }

}  // namespace

void Tutorial::describe(FieldList& fields) {
    fields.addRecords("ins", ins, [](FieldList& f, BtnsInfo& step) {
        f.add("Obj", step.Obj);
        f.add("animatedHand", step.animatedHand);
        f.add("info", step.info);
    });
    fields.add("InfoPnl", InfoPnl);
    fields.add("Discription", Discription);
    fields.add("Nextbtn", Nextbtn);
}

void Tutorial::awake() {
    onMessage("Next", [this] { Next(); });
    onMessage("SkipTutorial", [this] { SkipTutorial(); });
}

void Tutorial::start() {
    missions::QuestManager* quest = missions::QuestManager::ins.get();
    if (quest && quest->pauseBtn) quest->pauseBtn->gameObject().setActive(false);
    for (const BtnsInfo& step : ins) show(step.Obj, false);
    if (quest && !quest->Player.empty() && quest->Player.front()) {
        GameObject& animal = *quest->Player.front();
        animal.setActive(true);
        const GameObject* place = nullptr;
        // Free roam uses its own place and quest mode the first quest's; if that is missing, the
        // animal stays put.
        if (quest->isFreeModeActive) place = quest->FreeMode.get();
        else if (!quest->Quest.empty()) place = quest->Quest.front().Quest.get();
        if (place) animal.transform().setPosition(place->transform().position());
    }
    if (ins.empty()) {
        logDebug("Tutorial: the panel lists no steps; only Skip can leave it.");
        return;
    }
    startRoutine(TutInfo(0));
}

Routine Tutorial::TutInfo(const int a) {
    const auto step = static_cast<std::size_t>(a);
    // A negative index becomes a huge unsigned one, so this test covers both ends.
    if (step >= ins.size()) co_return;
    if (a > 0) {
        show(ins[step - 1].animatedHand, false);
        show(InfoPnl, false);
    }
    show(ins[step].Obj, true);
    show(ins[step].animatedHand, true);
    show(InfoPnl, true);
    // The routine keeps its own copy across the waits, whatever happens to the list meanwhile.
    const std::string info = ins[step].info;
    if (Discription) Discription->text.clear();
    for (std::size_t at = 0; at < info.size();) {
        const std::size_t length = characterLength(info, at);
        if (Discription) Discription->text.append(info, at, length);
        at += length;
        co_await wait(kTypingWait);
    }
    show(Nextbtn, true);
}

void Tutorial::Next() {
    x += 1;
    show(Nextbtn, false);
    // With five steps, x is 1 to 4 here; the fifth press makes it 5 and falls through to the
    // ending.
    if (x < static_cast<int>(ins.size())) {
        startRoutine(TutInfo(x));
        return;
    }
    gameObject().setActive(false);
    // No later step follows to hide the last hand.
    if (!ins.empty()) show(ins.back().animatedHand, false);
    Time::setTimeScale(1.0f);
    markDone();
    loadScene("Loading");
}

void Tutorial::SkipTutorial() {
    markDone();
    loadScene("Loading");
}

}  // namespace apex::shell
