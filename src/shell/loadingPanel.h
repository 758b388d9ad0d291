#pragma once
// A cover laid over a scene as it opens: it starts the clock (a paused quest may have left
// it stopped) and takes itself away seven seconds later.

#include "platform/core/Component.h"

namespace apex::shell {

class loadingPanel : public Component {
public:
    static constexpr double kSecondsShown = 7.0;

    void start() override;
};

}  // namespace apex::shell
