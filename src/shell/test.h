#pragma once
// Loads scenes by their build position: 0 is the main menu, 1 the loading screen.

#include "platform/core/Component.h"

namespace apex::shell {

class test : public Component {
public:
    void Scene();
    void Scene1();
};

}  // namespace apex::shell
