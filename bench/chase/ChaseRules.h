#pragma once
// The numbers of the chase scene, in one place.

namespace chase {

inline constexpr int kMoverLayer = 8;
inline constexpr int kEnemyLayer = 9;

inline constexpr float kGravity = 10.0f;
inline constexpr float kMoverSpeed = 5.0f;
inline constexpr float kChaseSpeed = 4.0f;
inline constexpr float kWanderSpeed = 1.5f;
inline constexpr float kSightRadius = 15.0f;   // targets are looked for this far
inline constexpr float kAttackReach = 2.0f;
inline constexpr float kGiveUpDistance = 100.0f;
inline constexpr float kStandSeconds = 2.0f;
inline constexpr float kWalkSeconds = 3.0f;
inline constexpr double kWindUp = 0.3;         // before the bite lands
inline constexpr float kBiteLife = 0.2f;
inline constexpr double kRecovery = 0.5;       // after it, before the next
inline constexpr float kBiteRadius = 1.0f;
inline constexpr float kBiteAhead = 1.5f;

float groundHeight(float x, float z);

}  // namespace chase
