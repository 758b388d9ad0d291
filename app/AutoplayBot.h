#pragma once
// The autoplay bot: a player made of code. Each frame it looks at what the screen shows
// (AutoplayView), decides, and answers with the fingers of a player: taps where a real
// finger would land, the run key, the bite key and the walking stick, all through the
// input layer. It never calls into the game.
//
//   quests     plays the quest series from a fresh save, through quest 26 (or an earlier last one)
//   freeroam   plays the snow world for a number of minutes
//
// On the way it keeps the tally the report's "autoplay" entry gives: quests completed,
// failures, deaths, revives, coins earned, kills by kind and the time each quest took.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "AutoplayView.h"

namespace apex::app {

class GameHost;

struct AutoplayTally {
    struct QuestRun {
        int quest = 0;
        std::string objective;
        double seconds = 0;  // from START to the completed panel, over every attempt
        int attempts = 0;
        int deaths = 0;
        int revives = 0;
        bool completed = false;
    };
    int questsCompleted = 0;
    int failures = 0;
    int deaths = 0;
    int revives = 0;
    long long coinsAtStart = 0;
    long long coinsSpent = 0;
    long long coinsEarned = 0;
    std::map<std::string, int> kills;
    std::vector<QuestRun> quests;
    // Free roam, from the status frame and the hunt as the player saw them.
    struct FreeRoam {
        double minutes = 0;
        int meals = 0;
        int levelAtStart = 0;    // the stored level the first briefing showed; 0: never seen
        int level = 0;           // the level reached
        int experience = 0;      // on the bar at the end, of maxExperience
        int maxExperience = 0;
        long long experienceGained = 0;
        int specialAttacks = 0;  // strikes cast, each on up to four picked enemies
        int rages = 0;
        int clanCalls = 0;
        int flights = 0;         // times it ran from a fight it was losing
    };
    bool freeRoamPlayed = false;
    FreeRoam freeRoam;
    // How the machine kept up: the 99th percentile of the frames' wall time and the most
    // memory the process held. Not the same from run to run, unlike the rest.
    double frameMsP99 = 0;
    double rssMbMax = 0;

    nlohmann::json toJson() const;
};

class AutoplayBot {
public:
    enum class Mode { Quests, FreeRoam };
    enum class Status { Playing, Done };

    AutoplayBot(Mode mode, double minutes, int lastQuest = 26);

    // Called before every frame with the frame's length.
    Status beforeFrame(GameHost& host, double dt);
    const AutoplayTally& tally() const { return tally_; }
    // The wall time one frame took; the tally's figures are worked out at finish().
    void noteFrame(double milliseconds) { frameMs_.push_back(static_cast<float>(milliseconds)); }
    void finish();
    // Why the bot stopped ("all 27 quests completed", "quest 5 failed 6 times").
    const std::string& outcome() const { return outcome_; }

private:
    enum class Aim { None, Eat, Goal, Hunt, Explore };

    void playMenus(const View& view);
    void playQuest(const View& view);
    void playFreeRoam(const View& view);
    void pickForStrike(const View& view);
    void readStatusFrame(const View& view);
    glm::vec3 roamPoint(const View& view);
    glm::vec3 keepOnSafeGround(const View& view, glm::vec3 direction) const;
    bool safeGround(const View& view, const glm::vec3& at) const;
    void steer(const View& view, glm::vec3 direction);
    bool keepPace(const View& view, float distance);
    bool closeIn(const View& view, const glm::vec3& toTarget, float distance);
    void biteWhenReady();
    void stop();
    bool tap(const SeenButton& b, const char* why);
    void press(const char* key);
    void noteKills(const View& view);
    void noteCoins(const View& view);
    void endAttempt(bool completed);
    void noteQuestPanels(const View& view);
    AutoplayTally::QuestRun& run();
    glm::vec3 explorePoint();
    bool namedInBriefing(const std::string& kind) const;
    int foesClosingIn(const View& view);
    void callForHelp(const View& view, bool fighting);

    Eyes eyes_;
    std::vector<float> frameMs_;
    Mode mode_;
    int lastQuest_;
    double lastProgress_ = 0;  // game time of the last START or completion
    double minutes_;
    double time_ = 0;        // seconds of frames since the bot began
    double nextTap_ = 0;     // taps wait for the screen to settle
    double nextBite_ = 0;
    std::string outcome_;
    AutoplayTally tally_;
    bool started_ = false;

    // The quest in hand.
    int quest_ = 0;
    bool inRun_ = false;      // between START and a panel that ends the attempt
    double runStart_ = 0;
    bool runKeyPressed_ = false;
    int failuresHere_ = 0;
    bool dead_ = false;       // the revive offer is showing
    bool answered_ = false;   // and the bot has tapped its answer
    bool nameTyped_ = false;
    long long coinsKnown_ = 0;   // as the screens have told it
    long long rewardSeen_ = -1;
    double rewardSince_ = 0;
    bool rewardCounted_ = false;

    // The walk.
    double stuckCheck_ = 0;
    glm::vec3 stuckFrom_{0.0f};
    double dodgeUntil_ = 0;
    float dodgeSign_ = 1.0f;
    double jumpUntil_ = 0;
    double backOffUntil_ = 0;
    double speedCheck_ = 0;
    glm::vec3 speedFrom_{0.0f};
    glm::vec3 runOrigin_{0.0f};
    int exploreLeg_ = 0;
    std::optional<glm::vec3> exploreTarget_;
    std::vector<glm::vec3> goals_;  // glowing marks seen and not yet reached
    std::vector<glm::vec3> reached_;
    std::optional<int> lastTargets_;

    // The fights: which animals were seen alive close to the predator, so a fall counts once.
    struct Seen {
        glm::vec3 position;
        std::string kind;
        bool falling;
    };
    std::vector<Seen> lastAnimals_;
    std::vector<glm::vec3> carcasses_;  // bodies, and animals seen falling, this attempt
    std::vector<Seen> closingSeen_;       // the standing animals of the last frame, to see who comes on
    double closingAt_ = 0;                // and when
    double leftPanelAt_ = -10;  // when the bot last moved on from a briefing or a completed panel
    std::string briefing_;
    bool briefingNamesAny_ = false;
    double lastSighting_ = 0;     // when the bot last had something in sight to hunt or reach
    double bitingSince_ = -1;     // when the bot began biting at the quarry in front of it; -1: not biting
    glm::vec3 bitingAt_{0.0f};    // where that quarry stood
    bool restartWanted_ = false;  // it paused to start the quest over  // some animal seen this attempt is the one the briefing names
    double briefingGrewAt_ = 0;
    double nextTrace_ = 0;

    // Free roam.
    unsigned roamSeed_ = 12345u;   // the bot's own dice for where to wander next
    double fleeUntil_ = 0;
    double pickingSince_ = -1;     // when the special attack's picking screen came up
    int picksTapped_ = 0;
    std::vector<glm::vec3> picked_;
    double lastEatTap_ = -10;
    int seenLevel_ = 0;
    int seenExp_ = -1;
    int seenMaxExp_ = 0;
};

}  // namespace apex::app
