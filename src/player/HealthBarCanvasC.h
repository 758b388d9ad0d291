#pragma once
// The player's status display on the game canvas: health and mana bars with their texts,
// the level label and the experience bar. When it starts it loads the free-roam character
// from the save (or, in a quest, fills the pools); the status asks it to refresh the
// level and experience whenever they change. Every frame its bars follow the pools: the
// health bar eases toward the true value at one full bar per real second, so a hit reads
// the same while the game is paused or in slow motion.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Image;
class Text;
}  // namespace apex
namespace apex::combat {
class StatusC;
}

namespace apex::player {

class HealthBarCanvasC : public Component {
public:
    Handle<Image> hpBar;
    Handle<Image> mpBar;
    Handle<Image> expBar;
    Handle<Text> hpText;   // each text is optional
    Handle<Text> mpText;
    Handle<Text> expText;
    Handle<Text> LevelNo;
    Handle<GameObject> player;  // the object tagged "Player" when not set

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    // Level label and experience bar from the status: fill exp / maxExp, text "87/100".
    void UpdateExp();

private:
    Handle<combat::StatusC> stat;
    int maxHp = 0;
    float hp = 0.0f;
    int maxMp = 0;
    float mp = 0.0f;
    int Level = 0;
    bool hadPlayer_ = false;  // only the loss of a player it showed removes the canvas
};

}  // namespace apex::player
