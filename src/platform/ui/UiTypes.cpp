/*
 * Ties each UI component class to the string that names it. Changing a string would leave scene
 * files that use the old one without a match.
 */
#include "platform/core/ComponentTypes.h"
#include "platform/ui/ui.h"

namespace apex {

void registerUiTypes() {
    ComponentTypes::add<Canvas>("Canvas");
    ComponentTypes::add<RectTransform>("RectTransform");
    ComponentTypes::add<Text>("Text");
    ComponentTypes::add<Image>("Image");
    ComponentTypes::add<Button>("Button");
    ComponentTypes::add<Toggle>("Toggle");
    ComponentTypes::add<InputField>("InputField");
}

}  // namespace apex
