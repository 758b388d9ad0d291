#pragma once
// The user interface, as other folders include it.

#include "platform/input/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiCommand.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace apex {
// Makes the folder's components known to scene files by their type names.
void registerUiTypes();
}  // namespace apex
