#pragma once
// A network the configuration still names but the game never starts: the component stays
// on its object and does nothing.

#include "platform/core/Component.h"

namespace apex::ads {

class ChartboostInit : public Component {};

}  // namespace apex::ads
