#pragma once
// Enemies and the world, as other folders include it.
#include "world/AIfriendC.h"
#include "world/DamageAreaC.h"
#include "world/DestroyObjectC.h"
#include "world/GlobalConditionC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/SoundManager.h"
