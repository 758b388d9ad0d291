#pragma once
// The loading screen: one second after it opens it sends the player into the world stored
// under "World" (the jungle quests or the snow free roam) and sets the mode to match.
// Its bar is only a picture of progress: it fills in nine frames and stops just short of full.

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Image;
class Text;
}  // namespace apex

namespace apex::shell {

class loading : public Component {
public:
    Handle<GameObject> tipsPnl;
    Handle<Image> LoadingBar;
    Handle<Text> tipsTextField;
    std::vector<std::string> Tips;

    // Writes one of the tips, picked at random, into the tip field.
    void showTips();

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

private:
    Routine route();
};

}  // namespace apex::shell
