#include <gmock/gmock.h>

#include "resource/download/download_item.h"
#include "support/test_client.h"

namespace {

/// Scripts are promised each of these classes, enumerations and records by its full name, namespaces first. Callback
/// types are left out: a script hands over a function, and never names them.
constexpr std::string_view kPromised = R"(local promised = {
    "AStarPathFinder", "AStarRawData", "ActionAnimationComp", "ActionEventManager", "ActionLua.ActionLuaController",
    "AdditiveSceneController", "AdditiveSceneObject", "AdditiveSceneState", "Algorithm.BFSBase",
    "Algorithm.BFSForAdjList", "Algorithm.BFSForMap", "AnimationComponent", "AnimationObject", "ApkDownLoadTool",
    "AsynLogicObject", "AsyncFileDispatch", "AsyncFilePathDispatch", "BellManFord", "BuffTextureController",
    "BuffTextureObject", "CameraFollow", "CameraFrustumPlaneUtil", "CameraShakeController",
    "CharacterShader.CharacterShaderUtility", "ClipboardManager", "CommandManager", "Convert_Utils", "CoreGlobal",
    "CorePreferences", "CoreScript", "CreatRoleCamer", "CreatureObject", "CustomBehaviour", "CustomTimer",
    "CustomTimerController", "DamageFilterController", "DamageFilterData", "DamageFilterMaterialData",
    "DamageFilterTextureData", "DateTime_Utils", "DissolveManager", "Download.AsyncCheckMD5Data",
    "Download.AsyncWriteFile", "Download.CalculateFileMD5", "Download.DownloadDispatch",
    "Download.DownloadDispatchItem", "Download.DownloadGlobal", "Download.DownloadHandlerFile",
    "Download.DownloadItem", "Download.DownloadItemData", "Download.DownloadManager", "Download.DownloadResVersion",
    "Download.DownloadResVersion.EFileFlag", "Download.DownloadResVersion.stFileVersion",
    "Download.DownloadResVersion.stFileVersionSort", "Download.DownloadWriteData", "Download.UploadItemBase",
    "Download.UploadItemFile", "Download.UploadItemForm", "Download.UploadItemSize", "Download.UploadManager",
    "DownloadModel.DownloadBatch", "EAnimationName", "EEaseType", "ELayerName", "ELogicalClass",
    "ELogicalMessageType", "ESceneEventState", "EaseUtils", "Effect.EffectController", "Effect.EffectData",
    "Effect.EffectFollowComponent", "Effect.EffectObject", "Effect.EffectScaleComponent", "EquipmentManager",
    "FileSystem", "FileUtils", "Flock.FlockControl", "Flock.FlockItem", "Flock.FlockPool", "FlockManager",
    "FlyingAction", "FlyingController", "FlyingState", "FollowCameraControl", "FootHalo.FootHaloObject",
    "FootHalo.FootHaloSystem", "GCController", "GameEntry.Base.AsynParserText", "GameEntry.Base.AsynParserTextMrg",
    "GameEntry.Base.AsynParserTextMrg.AsynParserTextData", "GameEntry.Base.AsynParserTextMrg.EParserType",
    "GameEntry.Base.AsynParserdBase", "GameEntry.Base.AsynUncompressBase", "GameEntry.Base.AsynUncompressLua",
    "GameEntry.Base.AsynUncompressTable", "GameEntry.Base.AsynUncompressTable2",
    "GameEntry.Base.AsynUncompressToFileLua", "GameEntry.Base.GameDataCache", "GameEntry.Base.GameEntryUtils",
    "GameEntry.Base.TagFileManager", "GameEntry.Boot.GameEntryConfig", "GameEntry.Boot.ResDownload", "GamePlayer",
    "GlobalConfig", "GlobalData", "GroundItemObject", "GroundMesh.GroundMeshData", "GroundMesh.GroundMeshObject",
    "GroundMesh.GroundMeshScaleType", "GroundMesh.GroundMeshSystem", "HttpUtility", "IDCreator",
    "InputSystem.InputEventManager", "InputSystem.InputKeyManager", "InputSystem.InputManager", "IntBoxing",
    "Kyv_EffectAttach", "Kyv_EffectBehaviour", "Kyv_EffectCtrl", "Kyv_Rotation", "Kyv_TimeTool", "Kyv_UvAnimation",
    "LineEffect.LineFixedObject", "LineEffect.LineFollowObject", "LineEffect.LineObject", "LineEffect.LineSystem",
    "LocalMouseClickData", "LocalPlayerInput", "Logic.Component.ComponentBase", "Logic.Component.ComponentObject",
    "Logic.Component.DissolveComponent", "Logic.Component.ExchangePartComponent",
    "Logic.Component.ModelMaterialComponent", "Logic.Component.ModelMountPointComponent",
    "Logic.Component.ModleLayerComponent", "Logic.Component.ModleMountPointData", "Logic.Component.PartBakeAtalsUtil",
    "Logic.Component.PartCombine", "Logic.Component.PartMergeMeshUtil", "Logic.Component.SlowAnimComponent",
    "Logic.FSM.FSMMachine", "Logic.FSM.FSMStateBase", "Logic.Mono.GameObjectPool", "Logic.Mono.ModelData",
    "Logic.Mono.ModelObject", "Logic.Mono.MonoInterface", "Logic.Other.Patrol.EPatrolLineType",
    "Logic.Other.Patrol.EPatrolLoopType", "Logic.Other.Patrol.PatrolData", "Logic.Other.Patrol.PatrolManager",
    "Logic.Other.Patrol.PatrolPathItem", "Logic.Other.Patrol.PatrolPlayer", "Logic.Others.Path.PathLookType",
    "Logic.Others.Path.PathLoopType", "Logic.Others.Path.PathManager", "Logic.Others.Path.PathPlayer",
    "Logic.Others.Path.PathUtils", "LogicBaseGlobal", "LogicMathUtil", "LogicNotifyData", "LogicNotifyData1",
    "LogicNotifyData2", "LogicNotifyData3", "LogicNotifyData4", "LogicNotifyData5", "LogicObjectBase",
    "LogicObjectInterface", "LogicObjectManager", "LogicSourceNotifyData1", "LogicSourceNotifyData10",
    "LogicSourceNotifyData11", "LogicSourceNotifyData2", "LogicSourceNotifyData5", "LogicSourceNotifyData6",
    "LogicSourceNotifyData7", "LogicSourceNotifyData8", "LogicSourceNotifyData9", "LogicalMessageNotify", "LogoTool",
    "MaterialController", "MaterialTween", "MaterialTween.FloatMaterialData", "Memory.MemoryAllocator",
    "Memory.MemoryBuffer", "ModelDispatch", "MonoDispatch.AsynLoadMonoPool", "MonoDispatch.AsynLoadMonoPoolData",
    "MonoDispatch.LogicMonoManager", "MountComponent", "MountManager", "MountObject", "MountObjectController",
    "MountPoint.MountPointDataMgr", "MountPoint.MountPointManager", "MountPoint.MountpointComponent", "NetBaseUtils",
    "NetCharArrayString", "NetFrameWork.ByteRingBuffer", "NetFrameWork.ENetConnectState", "NetFrameWork.NetConnect",
    "NetFrameWork.NetGlobal1", "NetFrameWork.NetPacketMessage", "NetInterface", "NetNotifyBase", "NetSystem",
    "NetUTF8String", "NotifyBase", "NpcAnimationComp", "NpcObject", "Part.ExchangePartController",
    "Part.ExchangePartObject", "Part.ExchangePartObjectPool", "PathComponent", "PhysicsUtil", "PickAction",
    "PlayerAnimationComp", "PlayerObject", "PortalObject", "ProfilerManager", "RenderObjectInterface", "ResLoadBatch", "ResLoadManifest",
    "ResourceLoad.AssetBundleManifestItem", "ResourceLoad.AsyncLoadDependentManager",
    "ResourceLoad.AsyncLoadDispatch", "ResourceLoad.AsyncLoadDispatchCallBack",
    "ResourceLoad.AsyncLoadDispatchErrorCallBack", "ResourceLoad.AsyncLoadDispatchItem",
    "ResourceLoad.AsyncLoadDispatchSuccCallBack", "ResourceLoad.AsyncLoadInterface", "ResourceLoad.AsyncLoadItem",
    "ResourceLoad.AsyncLoadManager", "ResourceLoad.AsyncLoadManifestManager", "ResourceLoad.AsyncloadDependentItem",
    "ResourceLoad.IAsyncloadItem", "ResourceLoad.ResourceLoadGlobal", "RoleAction.ActionInterface",
    "RoleAction.Base.EActionCancelType", "RoleAction.Controller.JumpController",
    "RoleAction.Controller.MoveController", "RoleAction.Controller.RotateController",
    "RoleAction.SubAction.DamageAction", "RoleAction.SubAction.DamageBeatBackAction",
    "RoleAction.SubAction.DamageConvergeAction", "RoleAction.SubAction.DamageFlyAction",
    "RoleAction.SubAction.DieAction", "RoleAction.SubAction.EmptyAction", "RoleAction.SubAction.IdleAction",
    "RoleAction.SubAction.JumpAction", "RoleAction.SubAction.MoveAttackAction", "RoleAction.SubAction.MovementAction",
    "RoleAction.SubAction.NoMoveAction", "RoleAction.SubAction.ReviveAction", "RoleAction.SubAction.SkillAction",
    "RoleAction.SubAction.SlipAction", "RoleMoveManager", "RoleObject", "ScenceEventTriggerNotify", "SceneBlockData",
    "SceneBlockLoader", "SceneBundleLoader2", "SceneLoadManager", "SceneNewManager", "SceneObject",
    "SceneObjectManager", "ScenePreDownloadData", "ScenePreLoaderNew", "ScreenMaterial", "SearchPathManager",
    "ShaderController", "ShadowManager", "SitAction", "Skill.ESkillExecuteFuncType", "Skill.ESkillTargetType",
    "Skill.SkillCDManager", "Skill.SkillDamageController", "Skill.SkillS2CEffectController", "Skill.SkillScript",
    "Skill.SkillScriptData", "Skill.SkillUtil", "SkillAmmo.AmmoFixedObject", "SkillAmmo.AmmoFollowObject",
    "SkillAmmo.AmmoObject", "SkillAmmo.AmmoSystem", "SkillCmd.SkillCmdAmmo", "SkillCmd.SkillCmdAnimation",
    "SkillCmd.SkillCmdAnimationSpeed", "SkillCmd.SkillCmdBase", "SkillCmd.SkillCmdCameraShake",
    "SkillCmd.SkillCmdCanApproach", "SkillCmd.SkillCmdCanMove", "SkillCmd.SkillCmdComplete",
    "SkillCmd.SkillCmdDataAmmo", "SkillCmd.SkillCmdDataAnimation", "SkillCmd.SkillCmdDataAnimationSpeed",
    "SkillCmd.SkillCmdDataBase", "SkillCmd.SkillCmdDataCameraShake", "SkillCmd.SkillCmdDataCanApproach",
    "SkillCmd.SkillCmdDataCanMove", "SkillCmd.SkillCmdDataDisableJoin", "SkillCmd.SkillCmdDataEffect",
    "SkillCmd.SkillCmdDataEnableJoin", "SkillCmd.SkillCmdDataFilter", "SkillCmd.SkillCmdDataPreAnimation",
    "SkillCmd.SkillCmdDataRush", "SkillCmd.SkillCmdDataSound", "SkillCmd.SkillCmdDisableCancel",
    "SkillCmd.SkillCmdDisableJoin", "SkillCmd.SkillCmdDontApproach", "SkillCmd.SkillCmdDontMove",
    "SkillCmd.SkillCmdEffect", "SkillCmd.SkillCmdEnableCancel", "SkillCmd.SkillCmdEnableJoin",
    "SkillCmd.SkillCmdFaceToTarget", "SkillCmd.SkillCmdFilter", "SkillCmd.SkillCmdPool",
    "SkillCmd.SkillCmdPreAnimation", "SkillCmd.SkillCmdRush", "SkillCmd.SkillCmdSound",
    "SkillComponents.SkillCompAnimationSpeed", "SkillComponents.SkillCompApproach",
    "SkillComponents.SkillCompInterrupt", "SkillComponents.SkillCompJoin", "SkillComponents.SkillCompMove",
    "SkillComponents.SkillCompRush", "Sound.SoundController", "Sound.SoundData", "Sound.SoundObject",
    "StandardMaterialAlphaTween", "StandardMaterialBlendMode", "StandardMaterialController", "StepSpeedComponent",
    "StruggleAction", "SystemSetting", "TableCallLua", "TalkAction", "TeamMgr", "TeamMgr.TeamMemberInfo",
    "TempAction", "ThirdPersonCamera", "ThirdPersonCameraData", "ThirdPersonCameraLerp", "ThirdPersonCameraOffset",
    "ThirdPersonCameraScale", "ThirdPersonCameraShake", "TransformFollower", "Trigger.CameraTrigger",
    "Trigger.EventTrigger", "Trigger.JumpPointTrigger", "Trigger.SlipPointTrriger", "Updater.UpdaterManager",
    "UrlUtil"
})";

/// The names of `kPromised` that Lua lacks, or that cannot be looked up.
constexpr std::string_view kMissing = R"(
  local missing = {}
  for _, name in ipairs(promised) do
    local found = _G
    for part in name:gmatch("[^.]+") do
      local ok, value = pcall(function() return found[part] end)
      found = ok and value or nil
      if found == nil then break end
    end
    if found == nil then missing[#missing + 1] = name end
  end
  return table.concat(missing, " "))";

TEST(Exposure, EveryPromisedTypeIsAGlobalByItsFullName) {
  TestClient client;
  EXPECT_EQ(client.Lua(std::string(kPromised).append(kMissing)).As<std::string>(), "");
}

TEST(Exposure, ScriptsReadTheNumberingOfTemporaryNames) {
  TestClient client;
  const std::string first = Download::DownloadItemData::TryGetTempFileName();
  const std::string read = R"(
    local data = Download.DownloadItemData
    return data.m_iMaxTempFile .. " " .. data.m_ltTempFileName.Count)";
  const int number = Download::DownloadItemData::m_iMaxTempFile();
  EXPECT_TRUE(first.ends_with("/T" + std::to_string(number))) << first;
  EXPECT_EQ(client.Lua(read).As<std::string>(), std::to_string(number) + " 0");
  Download::DownloadItemData::TryGetTempFileName();
  EXPECT_EQ(client.Lua(read).As<std::string>(), std::to_string(number + 1) + " 0");
}

}  // namespace
