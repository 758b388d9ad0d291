/*
 * Registers the kit's component classes under the text names by which object data asks for them,
 * as in type = "MinimapPicture".
 */
#include "platform/core/ComponentTypes.h"
#include "platform/kit/kit.h"

namespace apex {

void registerKitTypes() {
    // Each string is matched against existing data, so renaming a class should leave its string
    // alone unless that data changes too. A new kit component needs its own entry here to be
    // available by name.
    ComponentTypes::add<CharacterMotor>("CharacterMotor");
    ComponentTypes::add<PlayerInputController>("PlayerInputController");
    ComponentTypes::add<FollowCamera>("FollowCamera");
    ComponentTypes::add<CameraPath>("CameraPath");
    ComponentTypes::add<AttackStatus>("AttackStatus");
    ComponentTypes::add<AreaDamage>("AreaDamage");
    ComponentTypes::add<HealSkill>("HealSkill");
    ComponentTypes::add<StatusInflict>("StatusInflict");
    ComponentTypes::add<MonsterSkill>("MonsterSkill");
    ComponentTypes::add<IceRay>("IceRay");
    ComponentTypes::add<PopupText>("PopupText");
    ComponentTypes::add<ParticleEmitter>("ParticleEmitter");
    ComponentTypes::add<MinimapCamera>("MinimapCamera");
    ComponentTypes::add<MinimapMarker>("MinimapMarker");
    ComponentTypes::add<MinimapPicture>("MinimapPicture");
    ComponentTypes::add<WorldCanvas>("WorldCanvas");
    ComponentTypes::add<PanelTween>("PanelTween");
}

}  // namespace apex
