#pragma once
// The hint of an early quest: a while after the quest starts the chase pauses (the player
// is untagged, so enemies let it be) and a card explains something, with a hand pointing
// at the piece of the screen it is about. Closing the card gives the chase back and the
// hint never comes again on this installation.
//
// It sits on the quest controller's ExtraInfoPnl, which the controller shows as quests 1 to
// 4 start; the hint is chosen when that panel starts. The card's close button sends
// "CloseInfo" to this object.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace apex {
class Text;
}

namespace apex::missions {

struct extraInfo {
    int levelNo = 0;  // the quest index this hint belongs to
    std::string instruction;
    Handle<GameObject> Hand;
};

class extraInfoInsideGame final : public Component {
public:
    // The position in this list is the hint's number, which names its stored key ("info1").
    std::vector<extraInfo> Info = std::vector<extraInfo>(4);
    Handle<GameObject> infoPnl;
    Handle<Text> InfoField;
    float waitTime = 10.0f;
    int Level = 0;  // the hint in use

    void describe(FieldList& fields) override;
    void awake() override;
    void start() override;

    void CheckIfInfoAvailable(int no);
    // The number is not read: the hint shown is always `Level`.
    Routine GiveInfo(int no);
    void CloseInfo();
};

}  // namespace apex::missions
