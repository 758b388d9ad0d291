#pragma once
// The gameplay kit, as other folders include it.
#include "platform/kit/AreaDamage.h"
#include "platform/kit/AttackStatus.h"
#include "platform/kit/CameraPath.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/CombatRules.h"
#include "platform/kit/Damageable.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealSkill.h"
#include "platform/kit/IceRay.h"
#include "platform/kit/MinimapCamera.h"
#include "platform/kit/MinimapMarker.h"
#include "platform/kit/MinimapPicture.h"
#include "platform/kit/MonsterSkill.h"
#include "platform/kit/PanelTween.h"
#include "platform/kit/ParticleEmitter.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/StatusInflict.h"
#include "platform/kit/WorldCanvas.h"

namespace apex {
// Makes the kit's components known to scene and prefab files by their class names.
void registerKitTypes();
}  // namespace apex
