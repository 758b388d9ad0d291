// The game's host at boot: every engine system exists before the first scene builds, so
// the order the systems run in does not hang on which scene object needed one first.

#include <gtest/gtest.h>

#include "../../app/GameHost.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/core.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

using namespace apex;

TEST(Boot, TheHostStartsEverySystemBeforeTheFirstScene) {
    Engine engine;
    app::GameHost host(engine);
    EXPECT_NE(engine.findSystem<InputSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<UiSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<adsdk::AdSdkHost>(), nullptr);
    EXPECT_NE(engine.findSystem<PhysicsWorld>(), nullptr);
    EXPECT_NE(engine.findSystem<AudioSystem>(), nullptr);
}
