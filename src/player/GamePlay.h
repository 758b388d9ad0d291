#pragma once
// The predator's own actions beyond fighting: eating a carcass, the rage body with its
// stock of rages, calling the clan, swimming, and the quest objects that react when the
// predator walks into them (checkpoints, chests and logs that open, trees that topple,
// animals to rescue). It drives the quest controller's cameras, panels and counters and
// buys extra rages with rewarded adverts.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace apex {
class Animator;
class Button;
class Image;
class Text;
}  // namespace apex
namespace apex::missions {
class QuestManager;
}

namespace apex::player {

class GamePlay : public Component {
public:
    static Handle<GamePlay> ins;  // the last one started

    Handle<missions::QuestManager> questManager;  // QuestManager::ins at start
    Handle<GameObject> mainModel;                 // animator, motor and status
    std::vector<Handle<GameObject>> PlayerBody;   // one shows at a time; 1 is the rage body
    Handle<GameObject> EatBtn;                    // its first child fills during a meal
    Handle<GameObject> Eatable;                   // the carcass the Eat button refers to
    Handle<GameObject> C_Effect;                  // the transformation effect
    Handle<GameObject> watchVideoPnl;             // one more rage for an advert
    Handle<GameObject> PopUpsPrefab;              // the floating-text template
    Handle<GameObject> FoodInMouth;               // shown in quest 8
    Handle<Animator> Anim;                        // mainModel's when not set
    std::string ChangeAnim;                       // the transformation state's name
    Handle<Button> RageMode;
    Handle<Button> clan;
    Handle<Image> rageImg;                        // the rage meter, 0 to 1
    Handle<Text> rageLeft;
    int rageCount = 1;

    void describe(FieldList& fields) override;
    void start() override;
};

}  // namespace apex::player
