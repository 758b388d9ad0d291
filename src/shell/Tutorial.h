#pragma once
// The first-visit tutorial of each mode, on the quest controller's TutorialPnl: it walks
// through the on-screen controls, showing each one with a pointing hand and typing its
// explanation, and a next button advances. Finishing or skipping marks the mode's
// tutorial done ("Tutorial1" quests, "Tutorial2" free roam) and goes back through
// "Loading" into the same world.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace apex {
class Text;
}

namespace apex::shell {

struct BtnsInfo {
    Handle<GameObject> Obj;           // the control: hidden at start, shown from its step on
    Handle<GameObject> animatedHand;  // points at it during its step
    std::string info;                 // typed out at its step
};

class Tutorial : public Component {
public:
    std::vector<BtnsInfo> ins = std::vector<BtnsInfo>(5);
    Handle<GameObject> InfoPnl;
    Handle<Text> Discription;
    Handle<GameObject> Nextbtn;  // shows when a step's text is complete

    void describe(FieldList& fields) override;
    // "Next" and "SkipTutorial" are messages on the panel, for the layout's buttons.
    void awake() override;
    void start() override;

    Routine TutInfo(int a);
    void Next();
    void SkipTutorial();

private:
    int x = 0;  // the current step
};

}  // namespace apex::shell
