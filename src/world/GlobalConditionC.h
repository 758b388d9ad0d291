#pragma once
// The game-wide event counters and freeze flags, and a scene condition that acts on an
// object once a counter reaches a value (spawn a copy, show it, delete it or only message it).
//
// The flags belong to the program, not to a scene: they start cleared and keep their
// values across scene loads until something sets them again.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::world {

enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };

class GlobalConditionC final : public Component {
public:
    static constexpr int kEventCount = 20;

    static inline std::array<int, kEventCount> eventVar{};
    // Every character stands still: the roaming animals, the player's animation and attacks.
    static inline bool freezeAll = false;
    // Only the player stands still; no character takes an abnormal status, and teleporters
    // that keep mounts out ignore the player.
    static inline bool freezePlayer = false;
    static inline bool interacting = false;
    static inline int playerId = 0;

    int eventId = 1;
    int conditionValue = 1;
    Handle<GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgTo;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool destroyWhenPass = true;

    void describe(FieldList& fields) override;
    void start() override;
    void update() override;

    void CheckCondition();

private:
    void reportMissingTarget(const char* action);
    bool toldBadEvent_ = false;
    bool toldNoTarget_ = false;
};

}  // namespace apex::world
