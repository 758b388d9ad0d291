#pragma once
// One pack of the collections screen: watching enough rewarded adverts unlocks it, which
// writes 1 under its PackID. Whoever reads that key decides what the pack opens.

#include <string>

#include "platform/core/Object.h"

namespace apex {
class Button;
class Text;
}  // namespace apex

namespace apex::shop {

struct PackInfo {
    std::string PackID;
    int AdsToWatch = 0;
    Handle<Text> infoField;
    Handle<Button> Btn;  // asks for an advert; not pressable once the pack is unlocked
};

}  // namespace apex::shop
