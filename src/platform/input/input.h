#pragma once
// The input layer, as other folders include it.

#include "platform/input/Input.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchControlsHost.h"
