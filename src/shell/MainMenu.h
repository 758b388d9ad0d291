#pragma once
// The main menu of the "MainMenu" scene: the mode and animal choice, the first-launch name
// entry, the sound toggle, the rate-us and exit dialogs and the coin bonus. Every way into
// play either shows the shop group or loads another scene. The menu remembers nothing of
// its own: all of it lives in the save.

#include <array>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace apex {
class Button;
class InputField;
class Text;
}  // namespace apex

namespace apex::shell {

class gameStartPoint;

// The engine's start hook, kept apart so the menu's switcher field can be called `start`.
class MainMenuHooks : public Component {
public:
    void start() final { Start(); }

protected:
    virtual void Start() = 0;
};

class MainMenu : public MainMenuHooks {
public:
    // The live controller; the first one that wakes keeps it while it exists.
    static Handle<MainMenu> instance;

    Handle<GameObject> MainPanel;
    Handle<GameObject> Rate;
    Handle<GameObject> chooseGame;
    Handle<GameObject> MsgPnl;  // "the city levels are locked"
    Handle<GameObject> Exit;
    Handle<GameObject> ChoosePlayerPnl;
    Handle<GameObject> getBonusPnl;
    Handle<GameObject> NamePnl;
    Handle<InputField> PlayerName;
    Handle<Text> PlayerNameInApp;
    Handle<Text> ScoreText;
    Handle<Button> volumeBtn;
    std::array<Sprite, 2> volImg;  // 0 sound off, 1 sound on
    Handle<gameStartPoint> start;  // found when the menu wakes

    void play();
    void PlayGame();
    void PlayFreeMode();
    void ChoosePlayerAndPlay(int x);
    void PlayInCity(bool Go);
    void playDemo();
    void ChangeName();
    void SaveName();
    void triggerAudio();
    void rateUrl();
    void moregames();
    void RateNow();
    void Ratelater();
    void ExitWindow();
    void Exityes();
    void ExitNo();
    void YesToBonus();
    void NoToBonus();
    void ExitPnl();
    void getReward();
    void WatchVideo();

    void describe(FieldList& fields) override;
    void awake() override;
    void update() override;

protected:
    void Start() override;

private:
    void showCoins();
};

}  // namespace apex::shell
