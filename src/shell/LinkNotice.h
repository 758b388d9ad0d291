#pragma once
// Tells the player when a page (the store page, the developer page, the privacy policy)
// could not be opened: a short line near the bottom of the screen for a few seconds, with the
// address to type in a browser. Why it failed goes to the log. Failures from before this
// screen started are not its business.

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex {
class Text;
}

namespace apex::shell {

class LinkNotice : public Component {
public:
    Handle<GameObject> panel;  // hidden until a link fails
    Handle<Text> message;
    float seconds = 5.0f;  // real time, so a paused game still clears it

    static std::string messageFor(const std::string& url);

    void start() override;
    void update() override;

private:
    std::size_t seen_ = 0;
    float left_ = 0.0f;
};

}  // namespace apex::shell
