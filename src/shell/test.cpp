/*
 * Each method loads one scene by a fixed build index.
 */
#include "shell/test.h"

#include "platform/core/Engine.h"

namespace apex::shell {

void test::Scene() { loadScene(0); }

void test::Scene1() { loadScene(1); }

}  // namespace apex::shell
