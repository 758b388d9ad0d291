#include "AutoplayBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "GameHost.h"
#include "Numbers.h"
#include "platform/core/core.h"
#include "platform/input/input.h"

namespace apex::app {
namespace {

constexpr double kNoProgressLimit = 20 * 60.0;  // game seconds without a START or a completion
constexpr int kGiveUpAfter = 6;        // failed attempts of one quest before the bot stops
constexpr double kTapPause = 0.35;     // seconds between two taps: panels slide and settle
constexpr double kBitePause = 0.3;
constexpr float kBiteReach = 2.4f;     // metres from the quarry's centre where a bite lands
constexpr float kGoalReach = 0.8f;
constexpr double kLostAfter = 90.0;     // seconds of searching with nothing in sight before starting over
constexpr float kTooClose = 0.9f;      // metres from the quarry's centre: on top of it
constexpr double kBitingInVain = 30.0;  // seconds of biting one quarry that stays put before starting over
constexpr int kReviveCost = 1000;
constexpr float kPackRange = 12.0f;    // metres: animals coming on from nearer than this are a fight
constexpr float kAtTheThroat = 2.5f;
constexpr float kChargeSpeed = 3.5f;   // metres a second toward the predator: a hunter's run, not a hare's amble

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float n = glm::length(v);
    return n > 1e-4f ? v / n : glm::vec3(0.0f);
}

// The first of the shown buttons whose path holds `part`.
const SeenButton* find(const View& view, const char* part) {
    for (const SeenButton& b : view.buttons)
        if (has(b.path, part)) return &b;
    return nullptr;
}

}  // namespace

nlohmann::json AutoplayTally::toJson() const {
    nlohmann::json j;
    j["quests_completed"] = questsCompleted;
    j["failures"] = failures;
    j["deaths"] = deaths;
    j["revives"] = revives;
    j["coins_earned"] = coinsEarned;
    j["coins_spent"] = coinsSpent;
    j["kills"] = nlohmann::json::object();
    for (const auto& [kind, n] : kills) j["kills"][kind] = n;
    j["frame_ms_p99"] = std::round(frameMsP99 * 1000.0) / 1000.0;
    j["rss_mb_max"] = std::round(rssMbMax * 10.0) / 10.0;
    if (freeRoamPlayed) {
        // Free roam has no quests: its own figures instead.
        const FreeRoam& f = freeRoam;
        j["freeroam"] = {{"minutes", std::round(f.minutes * 100.0) / 100.0},
                         {"meals", f.meals},
                         {"level_at_start", f.levelAtStart},
                         {"level", f.level},
                         {"experience", f.experience},
                         {"max_experience", f.maxExperience},
                         {"experience_gained", f.experienceGained},
                         {"special_attacks", f.specialAttacks},
                         {"rages", f.rages},
                         {"clan_calls", f.clanCalls},
                         {"flights", f.flights}};
        return j;
    }
    j["quests"] = nlohmann::json::array();
    for (const QuestRun& q : quests) {
        const double seconds = std::round(q.seconds * 100.0) / 100.0;
        j["quests"].push_back({{"quest", q.quest}, {"objective", q.objective}, {"seconds", seconds},
                               {"attempts", q.attempts}, {"deaths", q.deaths}, {"revives", q.revives},
                               {"completed", q.completed}});
    }
    return j;
}

namespace {

// The most resident memory the process has held, from the kernel's account of it.
double peakResidentMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

}  // namespace

void AutoplayBot::finish() {
    if (!frameMs_.empty()) {
        std::vector<float> sorted = frameMs_;
        const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size())));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
        tally_.frameMsP99 = sorted[at];
    }
    tally_.rssMbMax = peakResidentMb();
}

AutoplayBot::AutoplayBot(const Mode mode, const double minutes, const int lastQuest)
    : mode_(mode), lastQuest_(lastQuest), minutes_(minutes) {}

AutoplayTally::QuestRun& AutoplayBot::run() {
    if (tally_.quests.empty() || tally_.quests.back().quest != quest_ || tally_.quests.back().completed)
        tally_.quests.push_back({quest_, {}});
    return tally_.quests.back();
}

bool AutoplayBot::tap(const SeenButton& b, const char* why) {
    if (time_ < nextTap_) return false;
    nextTap_ = time_ + kTapPause;
    std::string error;
    if (!ScriptedInput::current().tap(b.at.x, b.at.y, &error)) {
        logDebug("Autoplay: could not tap " + b.path + ": " + error);
        return false;
    }
    logDebug("Autoplay: taps " + b.path + (b.label.empty() ? "" : " \"" + b.label + "\"") + " (" + why + ")");
    return true;
}

void AutoplayBot::press(const char* key) { ScriptedInput::current().key("press", key); }

void AutoplayBot::stop() {
    ScriptedInput::current().axis("Jump", 0);
    ScriptedInput::current().axis("Horizontal", 0);
    ScriptedInput::current().axis("Vertical", 0);
}

// The stick moves the animal relative to where the camera looks: turn the wanted way on
// the ground into a stick reading for this camera.
void AutoplayBot::steer(const View& view, glm::vec3 direction) {
    const float toGo = glm::length(glm::vec2(direction.x, direction.z));
    direction = flat(direction);
    if (time_ < dodgeUntil_) {
        // Stuck on a tree or a rock: jump back off it, then slide along it for a moment.
        const glm::vec3 side(-direction.z * dodgeSign_, 0, direction.x * dodgeSign_);
        direction = time_ < dodgeUntil_ - 0.8 ? flat(side - direction) : flat(direction * 0.3f + side);
    }
    // Round the rocks and trunks ahead, rather than into them.
    glm::vec3 push(0.0f);
    for (const SeenObstacle& o : view.obstacles) {
        glm::vec3 away = view.player - o.position;
        away.y = 0;
        const float gap = glm::length(away) - o.radius;
        if (gap > 2.5f || glm::length(away) < 1e-3f) continue;
        // The bars of a cage round the mark are what the animal must walk up to.
        if (glm::length(glm::vec2(o.position.x - view.player.x, o.position.z - view.player.z)) > toGo + 1.0f) continue;
        away /= glm::length(away);
        if (glm::dot(-away, direction) < 0.0f) continue;  // behind the animal
        const glm::vec3 side(-direction.z, 0, direction.x);
        const float turn = glm::dot(side, away) >= 0.0f ? 1.0f : -1.0f;
        push += side * turn * (2.5f - std::max(gap, 0.0f)) / 2.5f;
    }
    if (glm::length(push) > 0.0f) direction = flat(direction + push * 1.5f);
    ScriptedInput::current().axis("Jump", time_ < jumpUntil_ ? 1.0f : 0.0f);
    const glm::vec3 f = view.cameraForward;
    const glm::vec3 r(-f.z, 0.0f, f.x);
    ScriptedInput::current().axis("Horizontal", glm::dot(direction, r));
    ScriptedInput::current().axis("Vertical", glm::dot(direction, f));
}

AutoplayBot::Status AutoplayBot::beforeFrame(GameHost& host, const double dt) {
    if (!started_) {
        started_ = true;
        tally_.coinsAtStart = host.coins();
    }
    time_ += dt;
    const View view = eyes_.look(host.engine());
    tally_.coinsEarned = host.coins() - tally_.coinsAtStart + tally_.coinsSpent;

    if (mode_ == Mode::FreeRoam && time_ >= minutes_ * 60.0) {
        outcome_ = "played " + std::to_string(static_cast<int>(minutes_ * 60)) + " s of free roam";
        return Status::Done;
    }
    if (time_ - lastProgress_ > kNoProgressLimit) {
        outcome_ = "no progress for " + std::to_string(static_cast<int>(kNoProgressLimit / 60)) + " minutes of play";
        return Status::Done;
    }
    noteCoins(view);
    // The last kill of a quest takes the game buttons away in the same frame: count it anyway.
    if (view.inWorld) noteKills(view);
    noteQuestPanels(view);
    if (!outcome_.empty()) return Status::Done;
    if (mode_ == Mode::FreeRoam) {
        tally_.freeRoamPlayed = true;
        tally_.freeRoam.minutes = time_ / 60.0;
        if (view.inWorld) readStatusFrame(view);
        if (view.inWorld && find(view, "PickingPnl/CancelBtn")) {
            pickForStrike(view);
            return Status::Playing;
        }
        pickingSince_ = -1;
    }
    if (view.inWorld && (view.button("AttackBtn") || view.button("EatBtn"))) {
        if (mode_ == Mode::FreeRoam) playFreeRoam(view);
        else playQuest(view);
    } else {
        stop();
        playMenus(view);
    }
    return Status::Playing;
}

// What the wallet holds, as a player keeps count: the coin pill of the menus and the shop
// says it outright; in the jungle, each reward panel adds what it shows.
void AutoplayBot::noteCoins(const View& view) {
    for (const char* pill : {"scoretxt", "ScoreText"})
        if (const auto text = view.text(pill))
            if (const auto n = readWhole(*text)) coinsKnown_ = *n;
    bool rewardShown = false;
    for (const char* reward : {"scoreOnSuccess", "scoreOnFail", "ScoreOnDead"})
        if (const auto text = view.text(reward)) {
            rewardShown = true;
            // The payout counts up on the panel: take it once it has stood still a moment.
            const auto n = readWhole(*text);
            if (!n) continue;
            if (*n != rewardSeen_) {
                rewardSeen_ = *n;
                rewardSince_ = time_;
            } else if (!rewardCounted_ && time_ - rewardSince_ > 0.5) {
                coinsKnown_ += *n;
                rewardCounted_ = true;
                logDebug("Autoplay: paid " + std::to_string(*n) + " coins, holds " + std::to_string(coinsKnown_));
            }
        }
    if (!rewardShown) {
        rewardCounted_ = false;
        rewardSeen_ = -1;
    }
}

// A completed or failed attempt goes into the tally once, however long its panel shows.
void AutoplayBot::endAttempt(const bool completed) {
    if (!inRun_) return;
    inRun_ = false;
    AutoplayTally::QuestRun& r = run();
    r.seconds += time_ - runStart_;
    if (completed) {
        r.completed = true;
        ++tally_.questsCompleted;
        failuresHere_ = 0;
    } else {
        ++tally_.failures;
        ++failuresHere_;
    }
    logDebug("Autoplay: quest " + std::to_string(quest_) + (completed ? " completed" : " failed"));
}

// The panels that end or interrupt an attempt, and what the bot makes of them.
void AutoplayBot::noteQuestPanels(const View& view) {
    // A completed quest shows its reward, or now and then asks for a rating, with NEXT.
    const SeenButton* next = find(view, "SuccessPanel/Card/nextLevelBtn");
    if (!next) next = find(view, "RateUsPanel/Card/NextBtn");
    if (next) {
        endAttempt(true);
        lastProgress_ = time_;
        if (mode_ == Mode::Quests && !tally_.quests.empty() && tally_.quests.back().completed &&
            tally_.quests.back().quest >= lastQuest_) {
            outcome_ = "quests up to " + std::to_string(lastQuest_) + " played: " + std::to_string(tally_.questsCompleted) +
                       " completed";
            return;
        }
        // One tap moves on; the panel lingers a moment while the next quest loads. The reward
        // is read first.
        if (time_ < leftPanelAt_ + 3.0 || (view.text("scoreOnSuccess") && !rewardCounted_)) return;
        if (tap(*next, "on to the next quest")) {
            leftPanelAt_ = time_;
            briefing_.clear();
            ++quest_;
            goals_.clear();
            reached_.clear();
        }
        return;
    }
    if (find(view, "QuestEndPanel/")) {
        endAttempt(true);
        outcome_ = "the quest series is over: " + std::to_string(tally_.questsCompleted) + " quests completed";
        return;
    }
    if (const SeenButton* retry = find(view, "FailurePanel/Card/RetryBtn") ? find(view, "FailurePanel/Card/RetryBtn")
                                                                            : find(view, "YouDiedPnl/Card/RetryBtn")) {
        endAttempt(false);
        if (mode_ == Mode::Quests && failuresHere_ >= kGiveUpAfter) {  // free roam has no quest to give up on
            outcome_ = "quest " + std::to_string(quest_) + " failed " + std::to_string(failuresHere_) + " times";
            return;
        }
        if ((view.text("scoreOnFail") || view.text("ScoreOnDead")) && !rewardCounted_) return;
        if (tap(*retry, "try the quest again")) {
            goals_.clear();
            reached_.clear();
        }
        return;
    }
    if (const SeenButton* retry = find(view, "pausePanel/Card/RetryBtn")) {
        if (!restartWanted_) {
            if (const SeenButton* resume = find(view, "pausePanel/Card/resumeBtn")) tap(*resume, "back to the hunt");
            return;
        }
        if (tap(*retry, "start the quest over")) {
            endAttempt(false);
            restartWanted_ = false;
        }
        return;
    }
    const SeenButton* payRevive = find(view, "RevivePanel/Card/ReviveCoinsBtn");
    const SeenButton* noRevive = find(view, "RevivePanel/Card/NoThanksBtn");
    if (payRevive || noRevive) {
        // One death for as long as the offer shows, and one answer to it.
        if (!dead_) {
            dead_ = true;
            answered_ = false;
            ++tally_.deaths;
            if (inRun_) ++run().deaths;
        }
        if (answered_) return;
        if (payRevive && coinsKnown_ >= kReviveCost) {
            if (tap(*payRevive, "revive for 1000 coins")) {
                answered_ = true;
                ++tally_.revives;
                tally_.coinsSpent += kReviveCost;
                coinsKnown_ -= kReviveCost;
                if (inRun_) ++run().revives;
            }
        } else if (noRevive && tap(*noRevive, "too few coins for a revive")) {
            answered_ = true;
        }
        return;
    }
    dead_ = false;
    // More time is only for an advert: the bot plays without adverts and lets the clock win.
    if (const SeenButton* no = find(view, "ResetTimePnl/Card/NoThanksBtn")) tap(*no, "no advert for more time");
}

void AutoplayBot::playMenus(const View& view) {
    // In order: the first that shows is the one a player would answer.
    if (const SeenButton* b = find(view, "priv_Policy/AgreeBtn")) {
        tap(*b, "accept the privacy terms");
        return;
    }
    if (const SeenButton* save = find(view, "NamePnl/SaveBtn")) {
        if (!nameTyped_) {
            if (!view.typing) {
                if (const SeenButton* field = find(view, "NamePnl/PlayerName")) tap(*field, "the name field");
                return;
            }
            ScriptedInput::current().type("Bot");
            nameTyped_ = true;
            nextTap_ = time_ + kTapPause;
            return;
        }
        tap(*save, "save the name");
        return;
    }
    for (const char* part : {"watchVideoPnl/Card/No", "Rate/LaterBtn", "MsgPnl/OkBtn",
                             "getBonusPnl/CloseBtn", "WatchVideoMsg/Card/No", "AdvertOverlay/Cover/Close", "TutorialPnl/SkipBtn"})
        if (const SeenButton* b = find(view, part)) {
            tap(*b, "out of the way");
            return;
        }
    if (const SeenButton* start = find(view, "InstructionPanel/Card/StartBtn")) {
        if (const auto text = view.text("InstructionalDiscription"); text && text->size() > briefing_.size())
        {
            briefing_ = *text;  // the briefing types itself out: read it to the end
            briefingGrewAt_ = time_;
        }
        if (time_ < leftPanelAt_ + 2.0 || time_ < briefingGrewAt_ + 0.6) return;
        if (tap(*start, "start the quest")) {
            leftPanelAt_ = time_;
            inRun_ = true;
            runStart_ = time_;
            lastProgress_ = time_;
            runKeyPressed_ = false;
            dodgeUntil_ = 0;
            exploreLeg_ = 0;
            exploreTarget_.reset();
            goals_.clear();
            reached_.clear();
            lastAnimals_.clear();
            carcasses_.clear();
            closingSeen_.clear();
            briefingNamesAny_ = false;
            lastSighting_ = time_;
            bitingSince_ = -1;
            AutoplayTally::QuestRun& r = run();
            ++r.attempts;
            r.objective = briefing_;
        }
        return;
    }
    // The way from the main menu into the jungle quests, or the snow.
    const bool quests = mode_ == Mode::Quests;
    for (const char* part : {quests ? "InApp/ChooseGamePnl/JungleBtn" : "InApp/ChooseGamePnl/SnowBtn",
                             "InApp/PricePanel/playbtn", quests ? "chooseGame/QuestBtn" : "chooseGame/FreeRoamBtn",
                             // free roam from the main menu asks which animal: the big cat, as on the first visit
                             quests ? "chooseGame/QuestBtn" : "ChoosePlayerPnl/Animal0",
                             "MainPanel/PlayBtn"})
        if (const SeenButton* b = find(view, part)) {
            tap(*b, "on the way to play");
            return;
        }
}

// The animals that fell near the predator since the last frame count as its kills.
void AutoplayBot::noteKills(const View& view) {
    std::vector<Seen> now;
    for (const SeenAnimal& a : view.animals) {
        if (a.carcass) continue;
        now.push_back({a.position, a.kind, a.falling});
        if (!a.falling || flatDistance(a.position, view.player) > 8.0f) continue;
        const bool wasStanding = std::any_of(lastAnimals_.begin(), lastAnimals_.end(), [&](const Seen& s) {
            return !s.falling && s.kind == a.kind && flatDistance(s.position, a.position) < 1.5f;
        });
        // Counted once: it lies where it fell while the death plays out, maybe beside a
        // live one of its kind.
        const bool counted = std::any_of(carcasses_.begin(), carcasses_.end(),
                                         [&](const glm::vec3& c) { return flatDistance(c, a.position) < 1.0f; });
        if (wasStanding && !counted) {
            carcasses_.push_back(a.position);
            ++tally_.kills[a.kind];
            if (mode_ == Mode::FreeRoam) lastProgress_ = time_;  // free roam has no quest to start or complete
            logDebug("Autoplay: felled a " + a.kind);
        }
    }
    // A quarry that dies into a carcass is gone the same frame: a new body near the predator
    // tells of the kill. Bodies already counted stay known, as the camera turns from them and back.
    for (const SeenAnimal& a : view.animals) {
        if (!a.carcass || flatDistance(a.position, view.player) > 8.0f) continue;
        const bool known = std::any_of(carcasses_.begin(), carcasses_.end(),
                                       [&](const glm::vec3& c) { return flatDistance(c, a.position) < 1.5f; });
        if (known) continue;
        carcasses_.push_back(a.position);
        ++tally_.kills[a.kind];
        if (mode_ == Mode::FreeRoam) lastProgress_ = time_;
        logDebug("Autoplay: felled a " + a.kind);
    }
    lastAnimals_ = std::move(now);
}

// "Hunt down 2 foxes": the last word of an animal's kind ("JungleHare" is a hare), in the
// singular or the plural ("wolf", "wolves"), said in the briefing.
bool AutoplayBot::namedInBriefing(const std::string& kind) const {
    std::size_t from = 0;
    for (std::size_t i = 1; i < kind.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(kind[i]))) from = i;
    std::string word = kind.substr(from);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string said = briefing_;
    for (char& c : said) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.empty()) return false;
    if (said.find(word) != std::string::npos) return true;
    return word.back() == 'f' && said.find(word.substr(0, word.size() - 1) + "ves") != std::string::npos;
}

glm::vec3 AutoplayBot::explorePoint() {
    // Widening loops round where the quest began: glowing marks and quarry turn up on the way.
    const float radius = 18.0f + 14.0f * static_cast<float>(exploreLeg_ / 6);
    const float angle = static_cast<float>(exploreLeg_) * 1.0472f;  // a sixth of a turn a leg
    return runOrigin_ + glm::vec3(std::sin(angle) * radius, 0, -std::cos(angle) * radius);
}

// Animals charging the predator: running at it faster than prey ever wanders its way, or
// already at its throat. A pack of them, or one that has bitten deep, is a fight to win
// with help.
int AutoplayBot::foesClosingIn(const View& view) {
    std::vector<Seen> now;
    int closing = 0;
    const float since = static_cast<float>(time_ - closingAt_);
    for (const SeenAnimal& a : view.animals) {
        if (a.carcass || a.falling) continue;
        now.push_back({a.position, a.kind, false});
        const float d = flatDistance(a.position, view.player);
        if (d > kPackRange) continue;
        const Seen* before = nullptr;
        for (const Seen& s : closingSeen_)
            if (s.kind == a.kind && flatDistance(s.position, a.position) < 1.0f &&
                (!before || flatDistance(s.position, a.position) < flatDistance(before->position, a.position)))
                before = &s;
        const bool charging = before && since > 0.0f &&
                              glm::dot(a.position - before->position, flat(view.player - a.position)) / since > kChargeSpeed;
        if (charging || d < kAtTheThroat) ++closing;
    }
    closingSeen_ = std::move(now);
    closingAt_ = time_;
    return closing;
}

// A fight going badly, or a pack coming on: the clan's wolves take some of the bites, and
// the rage body (once its meter has filled) hits harder. A player calls them before the
// health bar is nearly empty, not after.
void AutoplayBot::callForHelp(const View& view, const bool fighting) {
    const int foes = foesClosingIn(view);
    const bool pack = foes >= 2;
    const bool hurt = view.playerHealth < 0.6f;
    if (!(fighting || pack)) return;
    if (const SeenButton* clan = view.button("clan"); clan && (pack || hurt || (fighting && view.playerHealth < 0.85f)))
        tap(*clan, pack ? "call the clan against a pack" : "call the clan to a hard fight");
    else if (const SeenButton* rage = view.button("RageMode"); rage && fighting && (pack || view.playerHealth < 0.75f))
        tap(*rage, "rage in a hard fight");
}

void AutoplayBot::playQuest(const View& view) {
    if (!runKeyPressed_) {
        runKeyPressed_ = true;
        runOrigin_ = view.player;
        stuckFrom_ = speedFrom_ = view.player;
        stuckCheck_ = speedCheck_ = time_;
    }

    const auto targets = view.text("TargetText") ? readCounter(*view.text("TargetText")) : std::nullopt;
    // A mark counted (the counter went up with the predator on it) is done with, even if
    // its flag stays, like a freed animal's that wanders off: follow it and leave it be.
    for (glm::vec3& r : reached_)
        for (const SeenMark& m : view.marks)
            if (flatDistance(r, m.position) < 2.0f) r = m.position;
    if (targets && lastTargets_ && targets->first > *lastTargets_) {
        const SeenMark* nearest = nullptr;
        for (const SeenMark& m : view.marks)
            if (!nearest || flatDistance(m.position, view.player) < flatDistance(nearest->position, view.player)) nearest = &m;
        if (nearest && flatDistance(nearest->position, view.player) < 6.0f) reached_.push_back(nearest->position);
    }
    lastTargets_ = targets ? std::optional<int>(targets->first) : std::nullopt;
    auto done = [&](const glm::vec3& p) {
        return std::any_of(reached_.begin(), reached_.end(), [&](const glm::vec3& r) { return flatDistance(r, p) < 2.0f; });
    };
    std::erase_if(goals_, done);

    // Marks seen on the map or from afar are remembered until the predator stands on them.
    for (const SeenMark& m : view.marks) {
        if (!m.goal || done(m.position)) continue;
        const bool known = std::any_of(goals_.begin(), goals_.end(),
                                       [&](const glm::vec3& g) { return flatDistance(g, m.position) < 1.0f; });
        if (!known) goals_.push_back(m.position);
    }
    // A remembered mark that is no longer shown where the map covers it was reached or is gone.
    std::erase_if(goals_, [&](const glm::vec3& g) {
        if (flatDistance(g, view.player) > 25.0f) return false;
        return std::none_of(view.marks.begin(), view.marks.end(),
                            [&](const SeenMark& m) { return flatDistance(g, m.position) < 1.0f; });
    });

    const auto eats = view.text("EatCountText") ? readCounter(*view.text("EatCountText")) : std::nullopt;
    const bool mealsLeft = eats.has_value() && eats->first < eats->second;
    const bool wantsMeal = mealsLeft || view.playerHealth < 0.5f;
    const bool wantsGoals = targets && targets->first < targets->second;

    // Eating: the button shows beside a carcass.
    if (const SeenButton* eat = view.button("EatBtn"); eat && wantsMeal) {
        stop();
        tap(*eat, "eat");
        return;
    }

    // The nearest of each kind of aim.
    const SeenAnimal* quarry = nullptr;
    const SeenAnimal* stray = nullptr;
    const SeenAnimal* carcass = nullptr;
    briefingNamesAny_ = briefingNamesAny_ || std::any_of(view.animals.begin(), view.animals.end(), [&](const SeenAnimal& a) {
        return !a.carcass && namedInBriefing(a.kind);
    });
    for (const SeenAnimal& a : view.animals) {
        if (a.falling) continue;
        const float d = flatDistance(a.position, view.player);
        if (a.carcass) {
            if (!carcass || d < flatDistance(carcass->position, view.player)) carcass = &a;
        } else {
            // The quarry the briefing names comes first; another only when it is upon the predator.
            const bool named = namedInBriefing(a.kind);
            if (!named && d > 5.0f) {
                if (!stray || d < flatDistance(stray->position, view.player)) stray = &a;
                continue;
            }
            if (!quarry || d < flatDistance(quarry->position, view.player)) quarry = &a;
        }
    }
    // A briefing that names no animal this bot knows by sight: any quarry will do.
    if (!quarry && stray && !briefingNamesAny_) quarry = stray;

    const glm::vec3* goal = nullptr;
    for (const glm::vec3& g : goals_)
        if (!goal || flatDistance(g, view.player) < flatDistance(*goal, view.player)) goal = &g;

    std::optional<glm::vec3> target;
    bool bite = false;
    const float quarryDistance = quarry ? flatDistance(quarry->position, view.player) : 1e9f;
    if (quarry && quarryDistance < 5.0f) {
        target = quarry->position;  // a fight at close quarters comes first
        bite = true;
    } else if (mealsLeft && carcass) {
        target = carcass->position;
    } else if (wantsGoals && goal) {
        target = *goal;
    } else if (quarry && (!targets || wantsGoals == false)) {
        target = quarry->position;
        bite = true;
    } else if (wantsGoals && quarry == nullptr && !goal) {
        target.reset();
    } else if (quarry) {
        target = quarry->position;
        bite = true;
    }

    if (target) lastSighting_ = time_;
    if (!bite) bitingSince_ = -1;
    if (!target && time_ - lastSighting_ > kLostAfter) {
        // Lost for a long while, nothing to hunt or reach in sight: start the quest over.
        if (const SeenButton* pause = view.button("pauseBtn"); pause && tap(*pause, "lost: start the quest over")) {
            restartWanted_ = true;
            stop();
            return;
        }
    }
    if (!target) {
        // Nothing in sight: explore.
        if (!exploreTarget_ || flatDistance(*exploreTarget_, view.player) < 3.0f) {
            exploreTarget_ = explorePoint();
            ++exploreLeg_;
        }
        target = *exploreTarget_;
    }

    if (time_ >= nextTrace_) {
        nextTrace_ = time_ + 2.0;
        char line[200];
        std::snprintf(line, sizeof line, "Autoplay: at %.0f,%.0f heading for %.0f,%.0f (%s); %zu marks known, %zu animals seen",
                      view.player.x, view.player.z, target->x, target->z,
                      bite ? "quarry" : exploreTarget_ && *target == *exploreTarget_ ? "exploring" : "a mark",
                      goals_.size(), view.animals.size());
        logDebug(line);
    }
    const glm::vec3 toTarget = *target - view.player;
    const float distance = flatDistance(*target, view.player);
    callForHelp(view, bite && distance < 6.0f);
    if (bite && distance < kBiteReach) {
        if (bitingSince_ < 0 || flatDistance(bitingAt_, *target) > 1.5f) {
            bitingSince_ = time_;
            bitingAt_ = *target;
        } else if (time_ - bitingSince_ > kBitingInVain) {
            // Bites that never land (the two wedged against a rock, the quarry on a ledge):
            // a player would give up on it and start the quest over.
            if (const SeenButton* pause = view.button("pauseBtn"); pause && tap(*pause, "bites do not land: start the quest over")) {
                bitingSince_ = -1;
                restartWanted_ = true;
                stop();
                return;
            }
        }
    }
    if (bite && closeIn(view, toTarget, distance)) {
        // At the quarry: stepped back off it or bit.
    } else if (!bite && distance < kGoalReach) {
        steer(view, toTarget);
    } else if (!bite && goal && *target == *goal && distance > 7.0f && distance < 9.0f && time_ >= jumpUntil_ + 1.0) {
        // A leap over the last stretch: some marks stand where the ground gives out.
        jumpUntil_ = time_ + 0.15;
        steer(view, toTarget);
    } else {
        steer(view, toTarget);
        if (bite && distance < 4.0f) biteWhenReady();
    }

    if (keepPace(view, distance) && exploreTarget_ && *target == *exploreTarget_) {
        exploreTarget_ = explorePoint();
        ++exploreLeg_;
    }
}

// Walking gait: a player who sees the animal crawl presses the run key. Stuck (little ground
// covered while pushing on): slide sideways for a while, and say so.
bool AutoplayBot::keepPace(const View& view, const float distance) {
    if (time_ - speedCheck_ >= 1.0) {
        const float speed = flatDistance(view.player, speedFrom_) / static_cast<float>(time_ - speedCheck_);
        if (speed > 1.0f && speed < 5.5f && distance > 6.0f) press("R");
        speedFrom_ = view.player;
        speedCheck_ = time_;
    }
    if (time_ - stuckCheck_ < 1.2) return false;
    const bool stuck = flatDistance(view.player, stuckFrom_) < 1.0f && distance > kBiteReach;
    if (stuck) {
        dodgeSign_ = -dodgeSign_;
        dodgeUntil_ = time_ + 1.4;
        jumpUntil_ = time_ + 0.15;
    }
    stuckFrom_ = view.player;
    stuckCheck_ = time_;
    return stuck;
}

// At the quarry: standing on it, the bite lands past it, so step back a little and come at
// it again; within reach, face it and bite, a slight push keeping the head on it as it
// dodges. False while it is still out of reach.
bool AutoplayBot::closeIn(const View& view, const glm::vec3& toTarget, const float distance) {
    if (distance < kTooClose || time_ < backOffUntil_) {
        if (time_ >= backOffUntil_) backOffUntil_ = time_ + 0.35;
        steer(view, -toTarget);
        return true;
    }
    if (distance >= kBiteReach) return false;
    steer(view, toTarget * 0.25f);
    biteWhenReady();
    return true;
}

void AutoplayBot::biteWhenReady() {
    if (time_ < nextBite_) return;
    press("A");
    nextBite_ = time_ + kBitePause;
}

}  // namespace apex::app

namespace apex::app {
namespace {

constexpr float kEdgeMargin = 45.0f;     // metres the bot keeps from where the ground ends
constexpr float kWaterMargin = 10.0f;    // and from the edge of open water, where crocodiles lie
constexpr float kFoeNear = 12.0f;        // a hunter this close is a fight to take up
constexpr float kSpecialRange = 25.0f;   // foes this close are worth the special attack
constexpr int kMostPicks = 4;            // a strike fells at most four; a fifth tap would end the picking

// Deer and moose flee and leave a meal; hares and foxes wander. Anything else with a red
// flag hunts the player's animal.
bool isPrey(const std::string& kind) {
    for (const char* prey : {"Deer", "Moose", "Hare", "Fox"})
        if (kind.find(prey) != std::string::npos) return true;
    return false;
}

}  // namespace

// The status frame of free roam: the level and the experience bar ("38/840").
void AutoplayBot::readStatusFrame(const View& view) {
    AutoplayTally::FreeRoam& f = tally_.freeRoam;
    const auto levelText = view.text("LevelNo");
    const auto level = levelText ? readWhole(*levelText) : std::nullopt;
    const auto expText = view.text("expText");
    const auto exp = expText ? readFraction(*expText) : std::nullopt;
    if (!level || !exp) return;
    const int lv = static_cast<int>(*level);
    if (f.levelAtStart == 0) f.levelAtStart = lv;
    if (seenExp_ >= 0) {
        // A level-up empties the bar: what filled the old one counts, and what the new one holds.
        if (lv > seenLevel_) f.experienceGained += std::max(0, seenMaxExp_ - seenExp_) + exp->first;
        else if (lv == seenLevel_ && exp->first > seenExp_) f.experienceGained += exp->first - seenExp_;
        if (lv > seenLevel_) {
            lastProgress_ = time_;
            logDebug("Autoplay: reached level " + std::to_string(lv));
        }
    }
    seenLevel_ = lv;
    seenExp_ = exp->first;
    seenMaxExp_ = exp->second;
    f.level = std::max(f.level, lv);
    f.experience = exp->first;
    f.maxExperience = exp->second;
}

bool AutoplayBot::safeGround(const View& view, const glm::vec3& at) const {
    if (view.groundHalf > 0) {
        const float reach = view.groundHalf - kEdgeMargin;
        if (std::abs(at.x - view.groundCentre.x) > reach || std::abs(at.z - view.groundCentre.z) > reach) return false;
    }
    for (const SeenWater& w : view.water)
        if (std::abs(at.x - w.centre.x) < w.halfSize.x + kWaterMargin && std::abs(at.z - w.centre.z) < w.halfSize.y + kWaterMargin)
            return false;
    return true;
}

// A way that leads towards open water or past the edge of the ground bends back to land.
glm::vec3 AutoplayBot::keepOnSafeGround(const View& view, glm::vec3 direction) const {
    direction = flat(direction);
    if (glm::length(direction) < 0.5f || safeGround(view, view.player + direction * 6.0f)) return direction;
    glm::vec3 away(0.0f);
    if (view.groundHalf > 0) {
        const float reach = view.groundHalf - kEdgeMargin;
        const glm::vec3 d = view.player - view.groundCentre;
        if (std::abs(d.x) > reach - 6.0f) away.x -= d.x > 0 ? 1.0f : -1.0f;
        if (std::abs(d.z) > reach - 6.0f) away.z -= d.z > 0 ? 1.0f : -1.0f;
    }
    for (const SeenWater& w : view.water) {
        const glm::vec3 d = view.player - w.centre;
        if (std::abs(d.x) < w.halfSize.x + kWaterMargin + 6.0f && std::abs(d.z) < w.halfSize.y + kWaterMargin + 6.0f)
            away += flat(d);
    }
    if (glm::length(away) < 1e-3f) return direction;
    // Along the shore or the edge rather than straight back, when the way allows it.
    const glm::vec3 back = flat(away);
    const glm::vec3 along = flat(direction - back * glm::dot(direction, back));
    return flat(back + along);
}

// Somewhere new to look for game: a random spot of safe ground within a few hundred metres.
glm::vec3 AutoplayBot::roamPoint(const View& view) {
    for (int tries = 0; tries < 20; ++tries) {
        roamSeed_ = roamSeed_ * 1664525u + 1013904223u;
        const float angle = static_cast<float>(roamSeed_ >> 8) / static_cast<float>(1u << 24) * 6.2832f;
        roamSeed_ = roamSeed_ * 1664525u + 1013904223u;
        const float radius = 30.0f + 60.0f * static_cast<float>(roamSeed_ >> 8) / static_cast<float>(1u << 24);
        const glm::vec3 p = view.player + glm::vec3(std::sin(angle) * radius, 0, std::cos(angle) * radius);
        if (safeGround(view, p)) return p;
    }
    return view.groundHalf > 0 ? view.groundCentre : runOrigin_;
}

// The special attack's picking screen: tap up to four of the enemies in view, then strike;
// with none in view, cancel and keep the charge.
void AutoplayBot::pickForStrike(const View& view) {
    stop();
    if (pickingSince_ < 0) {
        pickingSince_ = time_;
        picksTapped_ = 0;
        picked_.clear();
    }
    if (picksTapped_ < kMostPicks && time_ < pickingSince_ + 3.0) {
        const SeenAnimal* next = nullptr;
        for (const SeenAnimal& a : view.animals) {
            if (a.carcass || a.falling || isPrey(a.kind) || !a.screen) continue;
            if (flatDistance(a.position, view.player) > kSpecialRange + 10.0f) continue;
            const bool already = std::any_of(picked_.begin(), picked_.end(),
                                              [&](const glm::vec3& p) { return flatDistance(p, a.position) < 1.0f; });
            if (already) continue;
            // Not on a button: a tap there is the button's.
            const bool onButton = std::any_of(view.buttons.begin(), view.buttons.end(), [&](const SeenButton& b) {
                return glm::length(b.at - *a.screen) < 70.0f;
            });
            if (onButton) continue;
            if (!next || flatDistance(a.position, view.player) < flatDistance(next->position, view.player)) next = &a;
        }
        if (next) {
            SeenButton mark{next->kind, "the marked " + next->kind, {}, *next->screen};
            if (tap(mark, "pick it for the strike")) {
                picked_.push_back(next->position);
                ++picksTapped_;
            }
            return;
        }
    }
    if (const SeenButton* strike = find(view, "MainCanvas/attackBtn")) {
        if (tap(*strike, "strike the picked enemies")) ++tally_.freeRoam.specialAttacks;
        return;
    }
    if (time_ > pickingSince_ + 1.5)
        if (const SeenButton* cancel = find(view, "PickingPnl/CancelBtn")) tap(*cancel, "nothing to pick: keep the charge");
}

void AutoplayBot::playFreeRoam(const View& view) {
    if (!runKeyPressed_) {
        runKeyPressed_ = true;
        runOrigin_ = view.player;
        stuckFrom_ = speedFrom_ = view.player;
        stuckCheck_ = speedCheck_ = time_;
        exploreTarget_.reset();
        fleeUntil_ = 0;
    }
    const float health = view.playerHealth;
    // Bodies left far behind are gone by the time it comes back: a new kill on the same
    // spot is a new kill, and an hour of hunting keeps no long list.
    std::erase_if(carcasses_, [&](const glm::vec3& c) { return flatDistance(c, view.player) > 30.0f; });

    // What is about: the nearest hunter, how many are close, the nearest quarry and carcass.
    const SeenAnimal* foe = nullptr;
    const SeenAnimal* prey = nullptr;
    const SeenAnimal* carcass = nullptr;
    int foesNear = 0;
    int foesInRange = 0;
    glm::vec3 foesAt(0.0f);
    for (const SeenAnimal& a : view.animals) {
        if (a.falling) continue;
        const float d = flatDistance(a.position, view.player);
        if (a.carcass) {
            if (safeGround(view, a.position) && (!carcass || d < flatDistance(carcass->position, view.player))) carcass = &a;
        } else if (isPrey(a.kind)) {
            if (safeGround(view, a.position) && (!prey || d < flatDistance(prey->position, view.player))) prey = &a;
        } else {
            // A crocodile lying in the hot spring is left there unless it comes out at the animal.
            if (d > 4.0f && !safeGround(view, a.position)) continue;
            if (!foe || d < flatDistance(foe->position, view.player)) foe = &a;
            if (d < kFoeNear) {
                ++foesNear;
                foesAt += a.position;
            }
            if (d < kSpecialRange && a.screen) ++foesInRange;
        }
    }
    const float foeDistance = foe ? flatDistance(foe->position, view.player) : 1e9f;

    // Eating: a meal heals and gives experience; not with a hunter at the throat, unless
    // nearly dead anyway.
    if (const SeenButton* eat = view.button("EatBtn"); eat && (foeDistance > 8.0f || health < 0.25f)) {
        stop();
        if (time_ > lastEatTap_ + 2.0 && tap(*eat, "eat")) {
            lastEatTap_ = time_;
            ++tally_.freeRoam.meals;
        }
        return;
    }

    // The special attack, with a charge left and a pack about (or one hunter winning).
    const auto charges = view.textAt("SpecialBtn/Count/AttackLeftText");
    const long long chargesLeft = charges ? readWhole(*charges).value_or(0) : 0;
    if (const SeenButton* special = view.button("SpecialBtn"); special && chargesLeft > 0 &&
        (foesInRange >= 3 || (foesInRange >= 1 && foeDistance < 6.0f && health < 0.35f))) {
        if (tap(*special, "the special attack on the pack")) {
            stop();
            return;
        }
    }
    // A fight going badly: rage, the clan, the ice ray.
    if (foeDistance < 8.0f) {
        if (const SeenButton* rage = view.button("RageMode"); rage && (health < 0.6f || foesNear >= 2)) {
            if (tap(*rage, "rage in a hard fight")) ++tally_.freeRoam.rages;
        } else if (const SeenButton* clan = view.button("clan"); clan && (health < 0.7f || foesNear >= 2)) {
            if (tap(*clan, "call the clan to a hard fight")) ++tally_.freeRoam.clanCalls;
        } else if (const SeenButton* ice = view.button("IceAttackBtn"); ice && foeDistance < 5.0f) {
            tap(*ice, "freeze the hunter with the ice ray");
        }
    }

    // Nearly dead with no help left: run for it, as a player would, and eat on the way.
    const bool helpLeft = view.button("RageMode") || view.button("clan") || chargesLeft > 0;
    if (health < 0.2f && foesNear > 0 && !helpLeft && time_ >= fleeUntil_ + 10.0) {
        fleeUntil_ = time_ + 6.0;
        ++tally_.freeRoam.flights;
        logDebug("Autoplay: nearly dead, runs from the fight");
    }
    if (time_ < fleeUntil_ && foesNear > 0) {
        const glm::vec3 from = foesAt / static_cast<float>(foesNear);
        steer(view, keepOnSafeGround(view, view.player - from));
        if (time_ >= speedCheck_ + 1.0) {
            press("R");
            speedCheck_ = time_;
            speedFrom_ = view.player;
        }
        return;
    }

    // What to go for: the hunter upon it, a meal when hurt, the nearest game, or a new place.
    std::optional<glm::vec3> target;
    bool bite = false;
    const char* why = "exploring";
    if (foe && foeDistance < kFoeNear) {
        target = foe->position;
        bite = true;
        why = "fighting";
    } else if (carcass && health < 0.6f) {
        target = carcass->position;
        why = "a meal";
    } else if (prey || foe) {
        const SeenAnimal* game = prey && (!foe || flatDistance(prey->position, view.player) < foeDistance + 10.0f) ? prey : foe;
        // Hurt, it picks no new fight with a hunter: prey, whose carcass heals, or nothing.
        if (game == foe && health < 0.5f) game = prey;
        if (game && safeGround(view, game->position)) {
            target = game->position;
            bite = true;
            why = game == prey ? "hunting" : "after a hunter";
        }
    } else if (carcass && health < 0.9f) {
        target = carcass->position;
        why = "a meal";
    }
    if (!target) {
        if (!exploreTarget_ || flatDistance(*exploreTarget_, view.player) < 4.0f || !safeGround(view, *exploreTarget_))
            exploreTarget_ = roamPoint(view);
        target = *exploreTarget_;
    }

    if (time_ >= nextTrace_) {
        nextTrace_ = time_ + 2.0;
        char line[200];
        std::snprintf(line, sizeof line, "Autoplay: at %.0f,%.0f heading for %.0f,%.0f (%s); health %.0f %%, %zu animals seen",
                      view.player.x, view.player.z, target->x, target->z, why, health * 100.0f, view.animals.size());
        logDebug(line);
    }

    const glm::vec3 toTarget = *target - view.player;
    const float distance = flatDistance(*target, view.player);
    if (!(bite && closeIn(view, toTarget, distance))) {
        // Bites a fight needs land anywhere; a walk keeps off the water and away from the edge.
        steer(view, bite && distance < 6.0f ? toTarget : keepOnSafeGround(view, toTarget) * std::max(distance, 1.0f));
        if (bite && distance < 4.0f) biteWhenReady();
    }

    if (keepPace(view, distance) && exploreTarget_ && *target == *exploreTarget_) exploreTarget_ = roamPoint(view);
}

}  // namespace apex::app
