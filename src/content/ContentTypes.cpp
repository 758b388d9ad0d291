/*
 * Fills the ComponentTypes table, which pairs a name written as text with a component class, so
 * that an object written as data can ask for its components by name. One function does it in a
 * single pass: layer names and messages first, then the platform's groups through their own
 * register functions, then the game's types one by one. It puts no component on an object; what it
 * leaves behind is the filled table. It has to run before a scene that names these types is built.
 */
#include "content/ContentTypes.h"

#include "content/AnimalBody.h"
#include "content/PredatorStates.h"
#include "content/AnimalStates.h"
#include "content/ChestLid.h"
#include "content/CityBuilding.h"
#include "content/ClanMaster.h"
#include "content/ComesToPlayer.h"
#include "content/FreeRoamWorld.h"
#include "content/RideWithPlayer.h"
#include "content/SnowStorm.h"
#include "content/SpawnWhenShown.h"
#include "content/GameLayerTable.h"
#include "content/SandboxAnimals.h"
#include "content/SandboxParts.h"
#include "content/Scatter.h"
#include "content/SceneAir.h"
#include "content/TerrainRecipe.h"
#include "content/Trail.h"
#include "game/GameMessages.h"
#include "ads/AdsSequence.h"
#include "ads/NativeAdScene.h"
#include "ads/Reader.h"
#include "shell/FirstLaunch.h"
#include "shell/Tutorial.h"
#include "shell/LockMouseC.h"
#include "shell/MainMenu.h"
#include "shell/gameStartPoint.h"
#include "shell/loading.h"
#include "shell/loadingPanel.h"
#include "shell/privacy.h"
#include "shop/PlatformTurn.h"
#include "shop/collectionsController.h"
#include "shop/inappurchase.h"
#include "combat/AttackTriggerC.h"
#include "combat/GameData.h"
#include "combat/HitOnpoint.h"
#include "combat/SpecialAttackScreen.h"
#include "combat/PlayerAnimationC.h"
#include "combat/PlayerMecanimAnimationC.h"
#include "combat/SwitchAimModeC.h"
#include "combat/UpperBodyAnimationMixC.h"
#include "combat/playAnimation.h"
#include "combat/StatusC.h"
#include "missions/MinimapOnOffC.h"
#include "missions/QuestManager.h"
#include "missions/extraInfoInsideGame.h"
#include "missions/questOpenClose.h"
#include "player/GainEXPC.h"
#include "player/GameController.h"
#include "player/GamePlay.h"
#include "player/HealthBarC.h"
#include "player/HealthBarCanvasC.h"
#include "player/SpawnPetC.h"
#include "player/SpawnPlayerC.h"
#include "world/AIsetC.h"
#include "world/HealthBar1.h"
#include "world/PatrollingAiC.h"
#include "world/ActiveEnemyAfterTime.h"
#include "world/EnemySpawnerScript.h"
#include "world/RespawnMonsterC.h"
#include "world/SpawnSystem.h"
#include "world/spawnEnemy.h"
#include "world/world.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/ComponentTypes.h"
#include "platform/kit/kit.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/input/TouchControlsHost.h"
#include "platform/ui/ui.h"

namespace apex::content {

// The text is a contract with the data: renaming a class leaves its string as it was, while
// changing the string cuts off data that uses the old one. Lookups in code, such as ClanMaster's
// for AIfriendC, go by class and do not depend on it. A new type needs its header above and an
// entry here under a name not yet taken.
void registerComponentTypes() {
    nameGameLayers();  // scene files name layers too
    (void)&game::Flinch;  // the game's messages are declared with their arguments before any script sends one
    registerPhysicsTypes();
    registerUiTypes();
    ComponentTypes::add<TouchControlsHost>("TouchControlsHost");
    registerAudioTypes();
    registerAnimTypes();
    registerSceneTypes();
    registerKitTypes();
    ComponentTypes::add<TerrainRecipe>("TerrainRecipe");
    ComponentTypes::add<Scatter>("Scatter");
    ComponentTypes::add<SceneAir>("SceneAir");
    // AnimalBody builds its "Body" child in awake, while AnimalStates looks for that child and
    // RigAttachment for a rig in start, so a body built on waking is there to be found. That order
    // comes from awake and start, not from the order of these entries.
    ComponentTypes::add<AnimalBody>("AnimalBody");
    ComponentTypes::add<PredatorStates>("PredatorStates");
    ComponentTypes::add<AnimalStates>("AnimalStates");
    ComponentTypes::add<ChestLid>("ChestLid");
    // CityBuilding reads its fields in awake, so a size or colour changed later leaves the built
    // block as it is. With an awning, a block 15 high gives 4 to the shop and 11 to the facade,
    // which at a storey of 3.2 rounds to 3 rows of windows.
    ComponentTypes::add<CityBuilding>("CityBuilding");
    ComponentTypes::add<ComesToPlayer>("ComesToPlayer");
    ComponentTypes::add<Trail>("Trail");
    // Like ComesToPlayer, it works in onEnable and so runs again when its group is shown again.
    // One moves the group and the other sets the masters, so neither needs the other to go first.
    ComponentTypes::add<ClanMaster>("ClanMaster");
    ComponentTypes::add<FreeRoamWorld>("FreeRoamWorld");
    ComponentTypes::add<RideWithPlayer>("RideWithPlayer");
    ComponentTypes::add<SnowStorm>("SnowStorm");
    ComponentTypes::add<SpawnWhenShown>("SpawnWhenShown");
    ComponentTypes::add<RigAttachment>("RigAttachment");
    ComponentTypes::add<SandboxWalker>("SandboxWalker");
    ComponentTypes::add<SandboxGate>("SandboxGate");
    ComponentTypes::add<SandboxCrate>("SandboxCrate");
    ComponentTypes::add<SandboxCounter>("SandboxCounter");
    ComponentTypes::add<StandOnGround>("StandOnGround");
    ComponentTypes::add<WalkInCircle>("WalkInCircle");
    ComponentTypes::add<KeepBiting>("KeepBiting");
    ComponentTypes::add<SandboxHudFrame>("SandboxHudFrame");
    ComponentTypes::add<SandboxPredator>("SandboxPredator");
    ComponentTypes::add<SandboxHare>("SandboxHare");
    ComponentTypes::add<SandboxWanderGait>("SandboxWanderGait");
    // From here on the classes sit in namespaces that the names leave out: shell::MainMenu is
    // plain "MainMenu". Two modules with a class of the same name would therefore ask for the same
    // entry. The names keep the class's own capitals, as in "gameStartPoint" and "loading".
    ComponentTypes::add<shell::MainMenu>("MainMenu");
    ComponentTypes::add<shell::gameStartPoint>("gameStartPoint");
    ComponentTypes::add<shell::loading>("loading");
    ComponentTypes::add<shell::loadingPanel>("loadingPanel");
    ComponentTypes::add<shell::privacy>("privacy");
    ComponentTypes::add<shell::FirstLaunch>("FirstLaunch");
    ComponentTypes::add<shell::LockMouseC>("LockMouseC");
    ComponentTypes::add<shell::Tutorial>("Tutorial");
    ComponentTypes::add<shop::inappurchase>("inappurchase");
    ComponentTypes::add<shop::PlatformTurn>("PlatformTurn");
    ComponentTypes::add<shop::collectionsController>("collectionsController");
    ComponentTypes::add<ads::AdsSequence>("AdsSequence");
    ComponentTypes::add<ads::NativeAdScene>("NativeAdScene");
    ComponentTypes::add<ads::Reader>("Reader");
    ComponentTypes::add<combat::StatusC>("StatusC");
    ComponentTypes::add<combat::AttackTriggerC>("AttackTriggerC");
    ComponentTypes::add<combat::ItemDataC>("ItemDataC");
    ComponentTypes::add<combat::SkillDataC>("SkillDataC");
    ComponentTypes::add<combat::CharacterDataC>("CharacterDataC");
    ComponentTypes::add<combat::HitOnpoint>("HitOnpoint");
    ComponentTypes::add<combat::SpecialAttackScreen>("SpecialAttackScreen");
    ComponentTypes::add<combat::PlayerMecanimAnimationC>("PlayerMecanimAnimationC");
    ComponentTypes::add<combat::PlayerAnimationC>("PlayerAnimationC");
    ComponentTypes::add<combat::UpperBodyAnimationMixC>("UpperBodyAnimationMixC");
    ComponentTypes::add<combat::SwitchAimModeC>("SwitchAimModeC");
    // It looks for its Animator once, in start, so one added to the object later is not picked up
    // and the model is left unposed.
    ComponentTypes::add<combat::playAnimation>("playAnimation");
    ComponentTypes::add<missions::QuestManager>("QuestManager");
    ComponentTypes::add<missions::extraInfoInsideGame>("extraInfoInsideGame");
    ComponentTypes::add<missions::questOpenClose>("questOpenClose");
    ComponentTypes::add<missions::MinimapOnOffC>("MinimapOnOffC");
    ComponentTypes::add<player::GamePlay>("GamePlay");
    ComponentTypes::add<player::HealthBarCanvasC>("HealthBarCanvasC");
    ComponentTypes::add<player::GainEXPC>("GainEXPC");
    ComponentTypes::add<player::SpawnPlayerC>("SpawnPlayerC");
    ComponentTypes::add<player::SpawnPetC>("SpawnPetC");
    ComponentTypes::add<player::GameController>("GameController");
    ComponentTypes::add<player::HealthBarC>("HealthBarC");
    ComponentTypes::add<world::AIsetC>("AIsetC");
    ComponentTypes::add<world::AIfriendC>("AIfriendC");
    ComponentTypes::add<world::PatrollingAiC>("PatrollingAiC");
    ComponentTypes::add<world::HealthBar1>("HealthBar1");
    ComponentTypes::add<world::SpawnSystem>("SpawnSystem");
    ComponentTypes::add<world::ActiveEnemyAfterTime>("ActiveEnemyAfterTime");
    ComponentTypes::add<world::EnemySpawnerScript>("EnemySpawnerScript");
    ComponentTypes::add<world::spawnEnemy>("spawnEnemy");
    ComponentTypes::add<world::RespawnMonsterC>("RespawnMonsterC");
    // AnimalStates takes the walk flag from this script: the legs walk while it is enabled, its
    // state is above 0 and it is not frozen. With no such script on the animal the flag is held
    // false, unless followRoaming is off.
    ComponentTypes::add<world::MyPatrollingAIScript>("MyPatrollingAIScript");
    ComponentTypes::add<world::ObstructionDetector>("ObstructionDetector");
    ComponentTypes::add<world::DamageAreaC>("DamageAreaC");
    ComponentTypes::add<world::BulletShotC>("BulletShotC");
    ComponentTypes::add<world::BulletSetParentC>("BulletSetParentC");
    ComponentTypes::add<world::BulletChildGetDamageC>("BulletChildGetDamageC");
    ComponentTypes::add<world::BulletSpitC>("BulletSpitC");
    ComponentTypes::add<world::Bullet>("Bullet");
    ComponentTypes::add<world::burnObjects>("burnObjects");
    ComponentTypes::add<world::Arrow>("Arrow");
    ComponentTypes::add<world::DestroyObjectC>("DestroyObjectC");
    // CityPropSound reaches the sounds through SoundManager::ins; while that is empty a prop stays
    // silent, though its quiet time still starts.
    ComponentTypes::add<world::SoundManager>("SoundManager");
    ComponentTypes::add<world::AmbientSound>("AmbientSound");
    ComponentTypes::add<world::GlobalConditionC>("GlobalConditionC");
    ComponentTypes::add<world::ShakeObject>("ShakeObject");
    ComponentTypes::add<world::UpDownObjectC>("UpDownObjectC");
    ComponentTypes::add<world::RotateObjectC>("RotateObjectC");
    ComponentTypes::add<world::RotateObjectWithSwipe>("RotateObjectWithSwipe");
    ComponentTypes::add<world::RotateCameraAround>("RotateCameraAround");
    ComponentTypes::add<world::TeleporterC>("TeleporterC");
    ComponentTypes::add<world::FoodScript>("FoodScript");
    ComponentTypes::add<world::Findable>("Findable");
    ComponentTypes::add<world::PropHitC>("PropHitC");
    ComponentTypes::add<world::EventVolumeC>("EventVolumeC");
}

}  // namespace apex::content
