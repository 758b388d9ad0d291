#pragma once
// An animal that greets the player at its feeding place: the player stepping in makes it
// play "Kang|IdleB" on its own clip player, while the stored "currentQuest" (lower case) is
// 0. Nothing in the game writes that key (the quest lives under "CurrentQuest"), so it
// greets on every visit.

#include <string_view>

#include "platform/core/Component.h"

namespace apex {
class Animation;
}

namespace apex::world {

class FoodScript final : public Component {
public:
    static constexpr std::string_view kGreeting = "Kang|IdleB";

    Handle<Animation> Eat;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace apex::world
