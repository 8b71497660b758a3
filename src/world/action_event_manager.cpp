/*
 * Connects the action, effect and flock code to the game layer. InitPre starts the singleton
 * controllers; Init then assigns callbacks to static slots, through which lower code calls back
 * into this object. The handlers raise logical messages, ask the object and path managers, or load
 * assets. The slots bind to this instance, so it has to outlive their use. The one thing it stores
 * is the damage material, made on first demand.
 */
#include "world/action_event_manager.h"

#include "action/core/movement_action.h"
#include "action/core/rotate_controller.h"
#include "action/core/slip_action.h"
#include "action/skill/ammo_system.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_cd_manager.h"
#include "action/skill/skill_s2c_effect_controller.h"
#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "effect/beam/line_system.h"
#include "effect/body/buff_texture_controller.h"
#include "effect/body/damage_filter_controller.h"
#include "effect/body/texture_loading.h"
#include "effect/ground/ground_mesh_system.h"
#include "effect/object/effect_controller.h"
#include "engine/assets/resources.h"
#include "engine/scene/node.h"
#include "logic/model/game_object_pool.h"
#include "logic/part/exchange_part_controller.h"
#include "logic/sound/sound_controller.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_manifest.h"
#include "scene/additive/additive_scene_controller.h"
#include "scene/flock/flock_control.h"
#include "scene/load/local_player_slots.h"
#include "scene/path/path_manager.h"
#include "scene/patrol/patrol_manager.h"
#include "world/objects/logic_object_interface.h"
#include "world/objects/logic_object_manager.h"
#include "world/path/search_path_manager.h"
#include "world/ride/mount_object_controller.h"

// The order of these calls is part of the behaviour, because it also sets the order of the
// updates; put a new controller where its update belongs.
void ActionEventManager::InitPre() {
  GameObjectPool::Instance().Init();
  SoundController::Instance().Init();
  EffectController::Instance().Init();
  Logic::Other::Patrol::PatrolManager::Instance().Init();
  Logic::Others::Path::PathManager::Instance().Init();
  DamageFilterController::Instance().Init();
  // Set after that controller's Init, so this choice stands whatever Init itself puts there.
  DamageFilterController::Instance().FilterType = DamageFilterController::TYPE_SET_TEXTURE;
  RotateController::Instance().Init();
  BuffTextureController::Instance().Init();
  GroundMeshSystem::Instance().Init();
  ExchangePartController::Instance().Init();
  AdditiveSceneController::Instance().Init();
  MountObjectController::Instance().Init();
  AmmoSystem::Instance().Init();
  LineSystem::Instance().Init();
  SkillS2CEffectController::Instance().Init();
}

void ActionEventManager::Init() {
  // The player is looked up at each call rather than captured, so the slot follows a change of
  // local player. The spelled-out return type turns the player handle into one of the base type.
  LocalPlayerSlots::GetPlayer = []() -> Ref<LogicObjectBase> { return PlayerObject::LocalPlayer(); };
  LocalPlayerSlots::GetRace = [] {
    const Ref<PlayerObject> player = PlayerObject::LocalPlayer();
    // An empty optional means there is no local player yet, which keeps that case apart from every
    // real race value.
    return player ? std::optional(player->Race) : std::nullopt;
  };
  Skill::SkillCDManager::startCDNotify = {this, &ActionEventManager::StartCDNotify};
  SkillAction::getNearestRushPos = {this, &ActionEventManager::getNearestRushPos};
  MovementAction::MoveComplete = {this, &ActionEventManager::MoveComplete};
  BuffTextureObject::LoadFunc = {this, &ActionEventManager::loadBuffTexture};
  DamageFilterMaterialData::LoadDamageMaterial = {this, &ActionEventManager::LoadDamageMaterial};
  SlipAction::m_GetOwnerSlipHandOffest = {this, &ActionEventManager::GetOwnerSlipHandOffest};
  SlipAction::m_TellServerSlip = {this, &ActionEventManager::TellServerSlip};
  Flock::FlockControl::loadFlockItem = {this, &ActionEventManager::LoadFloackItem};
}

// Cooldowns of other creatures are dropped here; only the local player's reach the message
// listeners.
void ActionEventManager::StartCDNotify(const Ref<CreatureObject>& gameObject, int iSkillID) {
  if (PlayerObject::IsLocalPlayer(gameObject))
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::StarCD, iSkillID);
}

// A TargetID of 0 means the move had no target object, so nothing is announced. Any other value is
// looked up by server GUID. The mover is ignored, so this is not limited to the local player.
void ActionEventManager::MoveComplete(const Ref<CreatureObject>&, uint64_t TargetID) {
  if (TargetID == 0) return;
  LogicObjectInterface::Instance().NearlyObject(LogicObjectManager::Instance().FindObjectFromServerGUID(TargetID));
}

// Sends nothing over the network itself: it raises a SlipSelfTo message carrying the creature, end
// point, time and slip id. The start position is left out, and slips of other creatures are
// ignored.
void ActionEventManager::TellServerSlip(const Ref<CreatureObject>& co, int slipID, const Vector3&, const Vector3& toPos,
                                        float time) {
  if (!PlayerObject::IsLocalPlayer(co)) return;
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SlipSelfTo,
                                          LogicSourceNotifyData::G(co, toPos, time, slipID));
}

// The slot passes the target first, while the path search takes the start first, so the two
// arguments are swapped on purpose.
Vector3 ActionEventManager::getNearestRushPos(const Vector3& targetPos, const Vector3& starPos) {
  return SearchPathManager::Instance().GetStraightPathAviliabalePos(starPos, targetPos);
}

Ref<Object> ActionEventManager::loadBuffTexture(const std::string& name, const Ref<BuffTextureObject>& bmo) {
  return FindOrRequestTexture(name, bmo);
}

// The first successful call fills the cache and later calls return that same material. If the load
// finds nothing, the cache stays empty, null is returned and the next call tries again.
Ref<Engine::Material> ActionEventManager::LoadDamageMaterial() {
  if (DamageMaterial) return DamageMaterial;
  if (const auto builtIn = Engine::Resources::Load<Engine::Material>("SkillResource/RoleDamageMaterial")) {
    // Callers share a new material built from the loaded one, rather than the loaded one itself.
    DamageMaterial = New<Engine::Material>(builtIn);
  }
  return DamageMaterial;
}

// The same offset for every creature: 3.4 down on y and 0.69 forward on z.
Vector3 ActionEventManager::GetOwnerSlipHandOffest(const Ref<CreatureObject>&) { return {0.f, -3.4f, 0.69f}; }

// Only starts an asynchronous request, with the flock control passed along for the loaded
// callback. The null result is therefore the normal answer, not a failure.
Ref<Engine::Node> ActionEventManager::LoadFloackItem(const std::string& path, const Ref<Flock::FlockControl>& fc) {
  ResourceLoad::AsyncLoadInterface::Instance().LoadResource(ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, path, "",
                                                            &TypeOf<Engine::Node>(), 0,
                                                            IAsynLoadObject::AsynLoadObjectLoaded, fc);
  return nullptr;
}
