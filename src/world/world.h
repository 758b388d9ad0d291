#pragma once
// Enemies and the world, as other folders include it.
#include "world/AIfriendC.h"
#include "world/ActiveEnemyAfterTime.h"
#include "world/DamageAreaC.h"
#include "world/DestroyObjectC.h"
#include "world/EnemySpawnerScript.h"
#include "world/GlobalConditionC.h"
#include "world/MyPatrollingAIScript.h"
#include "world/RespawnMonsterC.h"
#include "world/SoundManager.h"
#include "world/SpawnSystem.h"
#include "world/spawnEnemy.h"
