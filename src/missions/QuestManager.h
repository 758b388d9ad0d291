#pragma once
// The quest controller of a world scene ("Jungle" for quests, "Snow" for free roam). It
// opens the scene (tutorial, cut scene, quest loading or free roam), types the briefing,
// starts the run, counts kills, meals and checkpoints, runs the countdown, completes and
// pays the quest, offers a revive or more time before a failure, and owns the pause menu,
// the in-game shop canvas and the tagging that decides whether enemies may chase the
// player. Every quest run is one load of the scene: next, retry and reset reload it and
// the controller starts again from the defaults below.
//
// Its work is split by stage: QuestLoading.cpp (opening, cut scenes, loading, dressing),
// QuestRun.cpp (start, countdown, progress, completion, pause, tagging, shop canvas) and
// QuestFailure.cpp (failure, revive and the advert rewards).
//
// Layout buttons reach the operations by message: onClickObject is the controller's object
// and onClickMessage one of "StartGame", "NextQuest", "RetryQuest", "ResetGame", "GotoHome",
// "Pause", "Resume", "pauseToResume", "destroy", "QuestPnlController", "GoToShop",
// "CloseShop", "EatAnAnimal", "QuestFail" (the decline buttons of the offers) and, with
// onClickNumber, "waitForAnimation" (seconds), "RevivePlayer" (1: pay 1000 coins; the revive
// for an advert is granted only by a watched advert) and "WatchVideoForReviveAndReward"
// (1 revive, 2 doubled reward, 3 more time).

#include <string>
#include <vector>
#include <utility>

#include "game/ProgressKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Message.h"
#include "platform/core/Routine.h"
#include "shop/ArmorSet.h"

namespace apex {
class Button;
class MinimapCamera;
class SkinnedMeshRenderer;
class Text;
}  // namespace apex
namespace apex::combat {
class StatusC;
}

namespace apex::missions {

// The controller's button messages that carry a number (see above).
inline const Message<float> WaitForAnimationMessage{"waitForAnimation"};
inline const Message<float> RevivePlayerMessage{"RevivePlayer"};
inline const Message<float> WatchVideoMessage{"WatchVideoForReviveAndReward"};

// One quest of the list: where the player starts (the root's pose), what the briefing
// says and what finishes it. A count of 0 is met from the start; a FindTime of 0 or less
// means no time limit.
struct QuestReqs {
    Handle<GameObject> Quest;  // the quest's root: hidden while loading, shown in play
    std::string QuestObjective;
    int EnemyKillInLevel = 0;
    int EatsInLevel = 0;
    int CheckPointsInLevel = 0;
    float FindTime = 0.0f;
};

class QuestManager : public Component {
public:
    static Handle<QuestManager> ins;

    // --- the run's cast
    std::vector<Handle<GameObject>> Player;  // the playable animals; quests use the first
    int C_Player = 0;                        // the active one
    std::vector<QuestReqs> Quest;            // in play order
    int currentQuest = 0;                    // from 0
    std::vector<Handle<GameObject>> Enemies;  // the wave spawner's templates in quests
    Handle<GameObject> FreeMode;             // free-roam start point and content

    // --- dressing of animal 0: skins by index (catalogue skin names: body, hair), hats by
    // index, armor sets by index (set 0 is no armor)
    Handle<SkinnedMeshRenderer> rend;
    std::vector<std::string> P_BodyTex;
    std::vector<std::string> P_HairTex;
    std::vector<Handle<GameObject>> Hats;
    std::vector<shop::ArmorSet> MyArmor = std::vector<shop::ArmorSet>(4);

    std::vector<Handle<GameObject>> CutScene;  // 0 before quest 1, 1 before quest 6

    // --- panels and texts of the game screen
    Handle<GameObject> mapPnl;
    Handle<MinimapCamera> mapScript;
    Handle<GameObject> InstructionPanel;
    Handle<Text> InstructionalDiscription;
    Handle<GameObject> QuestPanel;
    Handle<Text> QuestDiscription;
    Handle<GameObject> EatsPanel;
    Handle<Text> EatCountText;
    Handle<GameObject> TargetPnl;
    Handle<Text> TargetText;
    Handle<GameObject> TimerPnl;
    Handle<Text> timerText;
    Handle<Text> CurrentScore;
    Handle<GameObject> SuccessPanel;
    Handle<Text> scoreOnSuccess;
    Handle<GameObject> QuestEndPanel;
    Handle<GameObject> RateUsPanel;
    Handle<GameObject> FailurePanel;
    Handle<Text> scoreOnFail;
    Handle<GameObject> YouDiedPnl;
    Handle<Text> ScoreOnDead;
    Handle<GameObject> RevivePanel;
    Handle<GameObject> ResetTimePnl;
    Handle<GameObject> pausePanel;
    Handle<GameObject> nativepnl;
    Handle<GameObject> MainCanvas;
    Handle<GameObject> PopUpCanvas;
    Handle<GameObject> IAPCanvas;
    Handle<GameObject> ExtraInfoPnl;
    Handle<GameObject> TutorialPnl;
    Handle<GameObject> GameBtns;

    // --- cameras: both taken from the active animal's attack controller when a quest loads
    Handle<GameObject> MainCam;
    Handle<GameObject> OtherCam;

    // --- effects and allies
    Handle<GameObject> FindParticles;
    Handle<GameObject> HeartParticles;
    Handle<GameObject> companion;  // the clan
    Handle<GameObject> WolfKid;    // the cub that follows in some quests
    Handle<combat::StatusC> status;  // of the active animal

    // --- buttons whose interactable flag the run switches
    Handle<Button> pauseBtn;
    Handle<Button> resumeBtn;
    Handle<Button> nextLevelBtn;
    Handle<Button> FireBallAttackBtn;  // skill buttons with a fill image
    Handle<Button> IceAttackBtn;
    Handle<Button> DblRwrd;

    // --- the run's progress and flags
    int enemyDead = 0;
    int EatCount = 0;
    int checkPoints = 0;
    int currentScore = 0;
    float TimeLeft = 30.0f;  // an untimed quest relies on it staying above 0
    bool pauseTime = true;
    bool OkPressed = false;
    bool isCompleted = false;
    bool Failed = false;
    bool isFreeModeActive = false;
    bool withFriends = false;
    bool withKid = false;
    int textureValue = 0;
    int ad = 0;           // the advert reward asked for last: 1 revive, 2 double, 3 more time
    bool reward = false;  // an advert request of this controller is open

    // Rewards and prices.
    static constexpr int kRevivePrice = 1000;
    static constexpr float kPaidReviveShare = 0.7f;
    static constexpr float kAdvertReviveShare = 0.4f;
    static constexpr float kMoreTimeSeconds = 60.0f;
    static constexpr int kLastQuestBonus = 1000;
    static constexpr int kRewardedAdSlot = 3;

    void describe(FieldList& fields) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // --- opening and loading (QuestLoading.cpp)
    Routine CutSceneController(int x);
    Routine loadQuest(int i = 0);
    void ReadyPlayer();

    // --- free roam (QuestLoading.cpp): the stored animal with its level, pools and experience
    void loadFreeMode();
    // Stores the free-roam character; only a character this scene loaded is ever stored.
    void saveData();
    // True once loadFreeMode has put the stored character into this scene.
    bool freeRoamLoaded() const { return freeRoamLoaded_; }

    // --- the run (QuestRun.cpp)
    void StartGame();
    void CheckQuestProgress();
    Routine wait(float x);
    void QuestCompleted();
    void NextQuest();
    void RetryQuest();
    void ResetGame();
    void GotoHome();
    void Pause();
    void Resume();
    Routine pauseToResume();
    Routine waitForAnimation(float x);
    void destroy();
    void QuestPnlController();
    void GoToShop();
    void CloseShop();
    void TagPlayer(bool val);
    void EatAnAnimal();
    // Experience from kills and meals reaches the player only in free roam.
    void GainExp(int exp);

    // --- failure, revive and advert rewards (QuestFailure.cpp)
    void QuestFail();
    void RevivePlayer(bool useCash);
    void WatchVideoForReviveAndReward(int val);
    void videoWatched();
    void DoubleReward();
    void ResetTime();

    // The countdown's text: "01:35" for 95 s, "010:00" for 600 s.
    static std::string timerTextFor(float timeLeft);
    // A meal or checkpoint counter: "2 - 5".
    static std::string counterText(int count, int target);

    // The running quest, or null when currentQuest lies outside the list.
    const QuestReqs* runningQuest() const;
    // The active animal (element C_Player of Player), or null.
    GameObject* activeAnimal() const;

    static constexpr const char* kFreeRoamObjective = "Hunt, Eat & Increase Your Level.";

    // The save key that holds this world's quest index: "CurrentQuest" for the jungle; a world
    // with quests of its own keeps its index under its own key, so its next and reset never
    // move the jungle's progress. Set by the world's builder, before the controller wakes.
    void keepQuestIndexUnder(std::string key) { questKey_ = std::move(key); }
    const std::string& questKey() const { return questKey_; }

private:
    bool freeRoamLoaded_ = false;
    std::string questKey_ = keys::CurrentQuest.name;
    void listenToButtons();
    // A stored index checked against the list it picks from: out of range, one log line
    // and the fallback, and the stored value is left for the player to keep.
    static int storedIndex(const char* key, int count, int fallback, const char* what);
    bool offerShowing() const;
    void takeCameras();
    // The briefing looks out over the quest's place from above and behind the animal (or
    // from the root's "BriefingView", where a quest sets one); the start gives the cut-away
    // camera back its own place beside the animal for the completion.
    void frameBriefing(const GameObject& root);
    void unframeBriefing();
    struct CutAwayPose {
        Handle<GameObject> camera;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    CutAwayPose cutAway_;
    void reloadActiveScene() const;
    static void releaseNativeAdvert();
    void paintSkin(int index) const;
    // The panel an advert request was made from: the reward is granted only while it shows.
    Handle<GameObject> rewardPanel() const;
};

}  // namespace apex::missions
