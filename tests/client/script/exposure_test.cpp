/*
 * Runs small Lua programs inside a test client to check what scripts can see and change: which
 * types are globals, which accept patches, and which callbacks, settings and counters are shared
 * between Lua and C++. The first two tests glue their own Lua onto one shared chunk, which holds
 * the promised names and two helpers, one to look a name up and one to collect the names that fail
 * a check. The later tests act on one side and look at the result from the other, so a value or
 * call has to cross the bridge to pass. Some of the state they touch is static and outlives a
 * test, so they either put it back or measure relative to what they find.
 */
#include <gmock/gmock.h>

#include "core/config/system_setting.h"
#include "core/message/logical_message_notify.h"
#include "resource/download/download_item.h"
#include "support/test_client.h"
#include "ui/game/ui_drag_mgr.h"

namespace {

/// The types that scripts are promised, by list, each by the full name under which Lua finds it, namespaces first. A
/// patch list's types are exposed as well. Callback types stand in none: a script hands over a function where one is
/// taken, and never names it. Instances of a class template get no table of their own: scripts reach the members of
/// the two tween value templates through `FloatTwProData` and `Vector2TwProData`.
constexpr std::string_view kPromised = R"(local promised = {
  ExposedTypes = {
    "Convert_Utils", "DateTime_Utils"
  },
  ExposedLogicTypes = {
    "ActionAnimationComp", "AnimationComponent", "AnimationObject", "CameraShakeController", "CreatureObject",
    "CustomTimer", "CustomTimerController", "EEaseType", "EaseUtils", "Effect.EffectController", "Effect.EffectData",
    "Effect.EffectFollowComponent", "Effect.EffectObject", "Flock.FlockControl", "FollowCameraControl", "GlobalData",
    "GroundMesh.GroundMeshObject", "GroundMesh.GroundMeshScaleType", "GroundMesh.GroundMeshSystem", "IDCreator",
    "IntBoxing", "LineEffect.LineFixedObject", "LineEffect.LineFollowObject", "LineEffect.LineObject",
    "LineEffect.LineSystem", "Logic.Component.ComponentBase", "Logic.Component.ComponentObject",
    "Logic.FSM.FSMMachine", "Logic.FSM.FSMStateBase", "Logic.Mono.ModelData", "Logic.Mono.ModelObject",
    "Logic.Mono.MonoInterface", "Logic.Other.Patrol.EPatrolLineType", "Logic.Other.Patrol.EPatrolLoopType",
    "Logic.Other.Patrol.PatrolData", "Logic.Other.Patrol.PatrolManager", "Logic.Other.Patrol.PatrolPathItem",
    "Logic.Other.Patrol.PatrolPlayer", "Logic.Others.Path.PathLookType", "Logic.Others.Path.PathLoopType",
    "Logic.Others.Path.PathManager", "Logic.Others.Path.PathPlayer", "Logic.Others.Path.PathUtils", "LogicBaseGlobal",
    "LogicMathUtil", "LogicNotifyData", "LogicNotifyData1", "LogicNotifyData2", "LogicNotifyData3",
    "LogicNotifyData4", "LogicNotifyData5", "LogicObjectBase", "LogicSourceNotifyData1", "LogicSourceNotifyData10",
    "LogicSourceNotifyData11", "LogicSourceNotifyData2", "LogicSourceNotifyData5", "LogicSourceNotifyData6",
    "LogicSourceNotifyData7", "LogicSourceNotifyData8", "LogicSourceNotifyData9", "MountPoint.MountPointDataMgr",
    "MountPoint.MountPointManager", "NotifyBase", "Part.ExchangePartController", "Part.ExchangePartObject",
    "PhysicsUtil", "PlayerAnimationComp", "RoleAction.ActionInterface", "RoleAction.Controller.JumpController",
    "RoleAction.Controller.RotateController", "RoleAction.SubAction.DieAction", "RoleAction.SubAction.IdleAction",
    "RoleAction.SubAction.JumpAction", "RoleAction.SubAction.MoveAttackAction", "RoleAction.SubAction.MovementAction",
    "RoleAction.SubAction.SkillAction", "RoleAction.SubAction.SlipAction", "RoleMoveManager",
    "Skill.ESkillExecuteFuncType", "Skill.ESkillTargetType", "Skill.SkillCDManager", "Skill.SkillDamageController",
    "Skill.SkillS2CEffectController", "Skill.SkillScript", "Skill.SkillScriptData", "Skill.SkillUtil",
    "Sound.SoundController", "Sound.SoundData", "Sound.SoundObject", "tarvek.NotchSizeMono"
  },
  ExposedSourceTypes = {
    "ActionLua.ActionLuaController", "AdditiveSceneObject", "AdditiveSceneState", "ApkDownLoadTool",
    "AsynLogicObject", "BuffTextureController", "CameraFrustumPlaneUtil", "ClipboardManager", "CommandManager",
    "CorePreferences", "CreatRoleCamer", "CreatRoleDelay", "DamageFilterController", "DissolveManager",
    "DownloadModel.DownloadBatch", "EAnimationName", "ECursorLevel", "ELayerName", "ELogicalClass",
    "ELogicalMessageType", "ESceneEventState", "EquipmentManager", "FlockManager", "FlyingAction", "FlyingController",
    "FlyingState", "GCController", "GIU", "GameEntry.Base.AsynParserText", "GameEntry.Base.AsynParserTextMrg",
    "GameEntry.Base.AsynParserTextMrg.AsynParserTextData", "GameEntry.Base.AsynParserTextMrg.EParserType",
    "GameEntry.Base.AsynParserdBase", "GameEntry.Base.AsynUncompressBase", "GameEntry.Base.AsynUncompressLua",
    "GameEntry.Base.AsynUncompressTable", "GameEntry.Base.AsynUncompressTable2",
    "GameEntry.Base.AsynUncompressToFileLua", "GameEntry.Base.GameDataCache", "GameEntry.Base.GameEntryUtils",
    "GameEntry.Base.TagFileManager", "GameEntry.Boot.GameEntryConfig", "GameEntry.Boot.ResDownload", "GamePlayer",
    "GroundItemObject", "HeadInfo.HeadDynEftDwItem", "HeadInfo.HeadInfoComponent", "HeadInfo.HeadItemBase",
    "HeadInfoManager", "HollowOutMask", "KyvScreenBlur", "Kyv_UIBHD", "LocalMouseClickData", "LocalPlayerInput",
    "LogicObjectInterface", "LogicObjectManager", "LogicalMessageNotify", "LogoTool", "MaterialController",
    "MaterialTween", "MaterialTween.FloatMaterialData", "ModelDispatch", "MonoDispatch.AsynLoadMonoPool",
    "MonoDispatch.AsynLoadMonoPoolData", "MountManager", "MountObject", "NetBaseUtils", "NetInterface",
    "NpcAnimationComp", "NpcObject", "PickAction", "PlayerObject", "PortalObject", "PostGrayEffect",
    "ProfilerManager", "RenderObjectInterface", "ResLoadManifest", "RoleObject", "ScenceEventTriggerNotify",
    "SceneBlockData", "SceneBlockLoader", "SceneLoadManager", "SceneObject", "SceneObjectManager", "ScreenMaterial",
    "SdkManager", "SearchPathManager", "ShaderController", "ShadowManager", "SitAction", "StandardMaterialAlphaTween",
    "StandardMaterialBlendMode", "StandardMaterialController", "StoryEditor.StoryController",
    "StoryEditor.StoryEntry", "StoryEditor.StoryFileController", "StruggleAction", "SystemSetting", "TalkAction",
    "TeamMgr", "TeamMgr.TeamMemberInfo", "TempAction", "ThirdPersonCamera", "ThirdPersonCameraData",
    "ThirdPersonCameraLerp", "ThirdPersonCameraOffset", "ThirdPersonCameraScale", "ThirdPersonCameraShake",
    "UI.DynDraw.DynDwItemBase", "UI.DynDraw.DynEftDwItem", "UI.DynDraw.DynImg9PDwItem", "UI.DynDraw.DynImg9PUiItem",
    "UI.DynDraw.DynImgDwItem", "UI.DynDraw.DynImgUiItem", "UI.DynDraw.DynItemBase", "UI.DynDraw.DynTxtUiItem",
    "UI.DynDraw.DynUiItemBase", "UIAnimationObjMgr", "UIAnimationObject", "UIDragMgr", "UIDragMgr.DragFuncClass",
    "UIGCfgMgr", "UIGPanelCtrl", "UIGScreenMgr", "UIGTweenMgr", "UIGameResBundle", "UIGameResMgr", "UIMgr", "UrlUtil"
  },
  ExposedUITypes = {
    "IU", "ResUrl", "UI.Cursor.CursorMgr", "UI.MUI.FS9GDirEnmu", "UI.MUI.MButton", "UI.MUI.MCamera", "UI.MUI.MCanvas",
    "UI.MUI.MCanvasCon", "UI.MUI.MComp", "UI.MUI.MCon", "UI.MUI.MDrawer", "UI.MUI.MDrawerGroup", "UI.MUI.MFAni",
    "UI.MUI.MFS9GCon", "UI.MUI.MFSCon", "UI.MUI.MFloatCon", "UI.MUI.MGraphicCon", "UI.MUI.MImage",
    "UI.MUI.MInputField", "UI.MUI.MLayer", "UI.MUI.MList", "UI.MUI.MList.Axis", "UI.MUI.MList.Direction",
    "UI.MUI.MListItem", "UI.MUI.MMaskCon", "UI.MUI.MMenu", "UI.MUI.MMenu.Axis", "UI.MUI.MMenu.Direction",
    "UI.MUI.MModelCon", "UI.MUI.MPanel", "UI.MUI.MPanelTab", "UI.MUI.MParticleCon", "UI.MUI.MRawImage", "UI.MUI.MRect",
    "UI.MUI.MRenderCon", "UI.MUI.MRenderLayer", "UI.MUI.MRichText", "UI.MUI.MScrollView", "UI.MUI.MScrollbar",
    "UI.MUI.MSelectable", "UI.MUI.MSelectable.MSelectionState", "UI.MUI.MSlider", "UI.MUI.MSlot", "UI.MUI.MSlotsGroup",
    "UI.MUI.MSlotsGroup.LayoutType", "UI.MUI.MSlotsGroup.RectLayoutMode", "UI.MUI.MSpritesDrawer",
    "UI.MUI.MSpritesDrawer.Anchor", "UI.MUI.MSpritesDrawer.Digit", "UI.MUI.MSpritesDrawer.LayoutType", "UI.MUI.MText",
    "UI.MUI.MToggle", "UI.MUI.MToggleGroup", "UI.MUI.MUIBase", "UI.MUI.MUIDynLoadBase", "UI.MUI.MUIGraphicBase",
    "UI.MUI.MUIGraphicBase.UiColorType", "UI.MUI.MUIInterActiveBase", "UI.MUI.MVideoPlayer", "UI.MUI.ResLoadState",
    "UI.UControl.DrawerData", "UI.UControl.DrawerItem", "UI.UControl.FAnimation.FAniCtrl",
    "UI.UControl.FAnimation.FAniData", "UI.UControl.FAnimation.FAniFrameData", "UI.UControl.FAnimation.UFAni",
    "UI.UControl.TextImageCfgData", "UI.UControl.UButton", "UI.UControl.UDrawer", "UI.UControl.UGraphicCon",
    "UI.UControl.UImage", "UI.UControl.UPanel", "UI.UControl.URawImage", "UI.UControl.URichText", "UI.UControl.UText",
    "UI.UControl.UToggle", "UI.UICtrl.FloatNum.FNProCfgType", "UI.UICtrl.FloatNum.FNumCfg",
    "UI.UICtrl.FloatNum.FNumCtrl", "UI.UICtrl.FloatNum.FNumFrameCfg", "UI.UICtrl.FloatNum.FNumItem",
    "UI.UICtrl.FloatNum.FNumProCfg", "UI.UICtrl.MatCtrl", "UI.UICtrl.Tween.FloatTwProData",
    "UI.UICtrl.Tween.TwProDataBase", "UI.UICtrl.Tween.TwProDataCtrl", "UI.UICtrl.Tween.TweenLine",
    "UI.UICtrl.Tween.TweenLite", "UI.UICtrl.Tween.TweenMgr", "UI.UICtrl.Tween.TweenObjData",
    "UI.UICtrl.Tween.TweenObjIndData", "UI.UICtrl.Tween.TweenProData", "UI.UICtrl.Tween.Vector2TwProData",
    "UI.UICtrl.UIPanelCtrl", "UI.UICtrl.UIRaycaster", "UI.UICtrl.UIScreenMgr", "UI.UIGUpdate.GUpdateCtrl",
    "UI.UIGUpdate.GUpdateMgr", "UI.UIGUpdate.TimerHandler", "UI.UIRes.BundleCfg", "UI.UIRes.ResData",
    "UI.UIRes.SpriteData", "UI.UIRes.UIResBundle", "UI.UIRes.UIResMgr", "UI.UIUtil", "UI.UiEffect.MScratchEffect",
    "UI.UiEvent.CommonEvtComp", "UI.UiEvent.DragEvtComp", "UI.UiEvent.DragEvtComp.EDragBorderType",
    "UI.UiEvent.DragEvtComp.EDragTargetType", "UI.UiEvent.DragEvtComp.EDragableAreaType", "UI.UiEvent.FocusedEvtComp",
    "UI.UiEvent.LongPressEvtComp", "UI.UiEvent.UiEventCtrl", "UI.UiEvent.UiEvtCompBase", "UI.UiEvent.UiEvtDataBase",
    "UI.UiEvent.UiEvtEnum", "UI.UiEvent.UiEvtListener", "UI.UiEvent.UiItemEvtData", "UI.UiEvent.UiLinkEvtData",
    "UI.UiEvent.UiToggleEvtData", "UI.UiTypeEnmu", "UIEditor.MUI.MScrollNumber"
  },
  ExposedCoreTypes = {
    "CoreGlobal", "Download.DownloadDispatch", "Download.DownloadDispatchItem", "Download.DownloadGlobal",
    "Download.DownloadItem", "Download.DownloadManager", "Download.DownloadResVersion",
    "Download.DownloadResVersion.EFileFlag", "Download.DownloadResVersion.stFileVersion",
    "Download.DownloadResVersion.stFileVersionSort", "Download.UploadItemBase", "Download.UploadItemFile",
    "Download.UploadItemForm", "Download.UploadManager", "FileSystem", "GlobalConfig", "HtmlToRtf", "HttpUtility",
    "InputSystem.InputEventManager", "InputSystem.InputKeyManager", "InputSystem.InputManager",
    "Memory.MemoryAllocator", "Memory.MemoryBuffer", "NetFrameWork.ENetConnectState", "NetFrameWork.NetConnect",
    "NetSystem", "ResourceLoad.AsyncLoadDependentManager", "ResourceLoad.AsyncLoadDispatch",
    "ResourceLoad.AsyncLoadDispatchItem", "ResourceLoad.AsyncLoadInterface", "ResourceLoad.AsyncLoadItem",
    "ResourceLoad.AsyncLoadManager", "ResourceLoad.AsyncLoadManifestManager", "ResourceLoad.AsyncloadDependentItem",
    "SkillCmd.SkillCmdDataBase", "SkillCmd.SkillCmdDataSound"
  },
  GeneraPatchTypes = {
    "CoreGlobal", "Download.AsyncCheckMD5Data", "Download.AsyncWriteFile", "Download.CalculateFileMD5",
    "Download.DownloadDispatch", "Download.DownloadDispatchItem", "Download.DownloadGlobal",
    "Download.DownloadHandlerFile", "Download.DownloadItem", "Download.DownloadItemData", "Download.DownloadManager",
    "Download.DownloadResVersion", "Download.DownloadWriteData", "Download.UploadItemBase", "Download.UploadItemFile",
    "Download.UploadItemForm", "Download.UploadItemSize", "Download.UploadManager", "FileSystem", "FileUtils",
    "InputSystem.InputEventManager", "InputSystem.InputKeyManager", "InputSystem.InputManager",
    "Memory.MemoryAllocator", "Memory.MemoryBuffer", "NetFrameWork.ByteRingBuffer", "NetFrameWork.NetConnect",
    "NetFrameWork.NetGlobal1", "NetFrameWork.NetPacketMessage", "NetSystem", "ResLoadBatch",
    "ResourceLoad.AssetBundleManifestItem", "ResourceLoad.AsyncLoadDependentManager",
    "ResourceLoad.AsyncLoadDispatch", "ResourceLoad.AsyncLoadDispatchCallBack",
    "ResourceLoad.AsyncLoadDispatchErrorCallBack", "ResourceLoad.AsyncLoadDispatchItem",
    "ResourceLoad.AsyncLoadDispatchSuccCallBack", "ResourceLoad.AsyncLoadInterface", "ResourceLoad.AsyncLoadItem",
    "ResourceLoad.AsyncLoadManager", "ResourceLoad.AsyncLoadManifestManager", "ResourceLoad.AsyncloadDependentItem",
    "ResourceLoad.IAsyncloadItem", "ResourceLoad.ResourceLoadGlobal"
  },
  SourcePatchTypes = {
    "ActionEventManager", "ActionLua.ActionLuaController", "AdditiveSceneController", "AdditiveSceneObject",
    "Algorithm.BFSBase", "Algorithm.BFSForAdjList", "Algorithm.BFSForMap", "AsynLogicObject", "AsyncFileDispatch",
    "AsyncFilePathDispatch", "BellManFord", "BuffTextureController", "BuffTextureObject", "CameraFollow",
    "CameraFrustumPlaneUtil", "CommandManager", "CorePreferences", "CoreScript", "CustomBehaviour", "DissolveManager",
    "DownloadModel.DownloadBatch", "EquipmentManager", "FlockManager", "GCController", "GIU",
    "GameEntry.Base.AsynParserText", "GameEntry.Base.AsynParserdBase", "GameEntry.Base.AsynUncompressBase",
    "GameEntry.Base.AsynUncompressLua", "GameEntry.Base.AsynUncompressTable", "GameEntry.Base.AsynUncompressTable2",
    "GameEntry.Base.AsynUncompressToFileLua", "GameEntry.Base.GameDataCache", "GameEntry.Base.GameEntryUtils",
    "GameEntry.Base.TagFileManager", "GameEntry.Boot.GameEntryConfig", "GameEntry.Boot.ResDownload", "GamePlayer",
    "GroundItemObject", "HeadInfo.HeadDynEftDwItem", "HeadInfo.HeadInfoComponent", "HeadInfo.HeadItemBase",
    "HeadInfoManager", "HollowOutMask", "LocalPlayerInput", "Logic.Component.DissolveComponent",
    "LogicObjectInterface", "LogicObjectManager", "LogicalMessageNotify", "MonoDispatch.AsynLoadMonoPool",
    "MonoDispatch.AsynLoadMonoPoolData", "MonoDispatch.LogicMonoManager", "MountComponent", "MountManager",
    "MountObject", "MountObjectController", "NetBaseUtils", "NetCharArrayString", "NetInterface", "NetNotifyBase",
    "NetUTF8String", "NpcAnimationComp", "NpcObject", "PickAction", "PlayerAnimationComp", "PlayerObject",
    "PortalObject", "ProfilerManager", "RenderObjectInterface", "ResLoadBatch", "ResLoadManifest",
    "RoleAction.Base.EActionCancelType", "RoleObject", "ScenceEventTriggerNotify", "SceneBlockData",
    "SceneBlockLoader", "SceneBundleLoader2", "SceneLoadManager", "SceneNewManager", "SceneObject",
    "SceneObjectManager", "ScenePreDownloadData", "ScenePreLoaderNew", "SearchPathManager", "ShadowManager",
    "SitAction", "StepSpeedComponent", "StoryEditor.Script_BaseData", "StoryEditor.Script_BossComeData",
    "StoryEditor.Script_CameraControlData", "StoryEditor.Script_CameraLockAngleData",
    "StoryEditor.Script_CameraResetData", "StoryEditor.Script_CameraShakerData", "StoryEditor.Script_DialogueData",
    "StoryEditor.Script_EyeData", "StoryEditor.Script_JumpData", "StoryEditor.Script_ModelActionData",
    "StoryEditor.Script_ModelBubbleData", "StoryEditor.Script_ModelCreateData", "StoryEditor.Script_ModelDestoryData",
    "StoryEditor.Script_ModelEffectData", "StoryEditor.Script_ModelJumpData", "StoryEditor.Script_ModelMoveData",
    "StoryEditor.Script_ModelTweenData", "StoryEditor.Script_PlayEffectData", "StoryEditor.Script_PlayLineEffectData",
    "StoryEditor.Script_PlayerActionData", "StoryEditor.Script_PlayerAspectData",
    "StoryEditor.Script_PlayerAutoTaskData", "StoryEditor.Script_PlayerClickData",
    "StoryEditor.Script_PlayerLockActionData", "StoryEditor.Script_PlayerMoveData",
    "StoryEditor.Script_PlayerTransferData", "StoryEditor.Script_ShieldData", "StoryEditor.Script_SoundData",
    "StoryEditor.Script_WaitEventData", "StoryEditor.StoryController", "StoryEditor.StoryData",
    "StoryEditor.StoryEntry", "StoryEditor.StoryEventTrrigerData", "StoryEditor.StoryFileController",
    "StoryEditor.StoryFileHeadData", "StoryEditor.StoryHeadData", "StoryEditor.StoryObjectController",
    "StruggleAction", "SystemSetting", "TableCallLua", "TalkAction", "TeamMgr", "TeamMgr.TeamMemberInfo",
    "TempAction", "ThirdPersonCamera", "ThirdPersonCameraData", "ThirdPersonCameraLerp", "ThirdPersonCameraScale",
    "ThirdPersonCameraShake", "TransformFollower", "UI.DynDraw.DynDwItemBase", "UI.DynDraw.DynEftDwItem",
    "UI.DynDraw.DynImg9PDwItem", "UI.DynDraw.DynImg9PUiItem", "UI.DynDraw.DynImgDwItem", "UI.DynDraw.DynImgUiItem",
    "UI.DynDraw.DynItemBase", "UI.DynDraw.DynTxtUiItem", "UI.DynDraw.DynUiItemBase", "UI.UiCfg.UIGCfgMgr",
    "UIAnimationObjMgr", "UIAnimationObject", "UIDragMgr", "UIGCfgMgr", "UIGPanelCtrl", "UIGScreenMgr", "UIGTweenMgr",
    "UIGameResBundle", "UIGameResMgr", "UIMgr", "Updater.UpdaterManager"
  },
  LogicPatchTypes = {
    "AStarPathFinder", "AStarRawData", "ActionAnimationComp", "CameraShakeController",
    "CharacterShader.CharacterShaderUtility", "CustomTimer", "CustomTimerController", "DamageFilterController",
    "DamageFilterData", "DamageFilterMaterialData", "DamageFilterTextureData", "Effect.EffectController",
    "Effect.EffectData", "Effect.EffectFollowComponent", "Effect.EffectObject", "Effect.EffectScaleComponent",
    "Flock.FlockControl", "Flock.FlockItem", "Flock.FlockPool", "FollowCameraControl", "FootHalo.FootHaloObject",
    "FootHalo.FootHaloSystem", "GlobalData", "GroundMesh.GroundMeshData", "GroundMesh.GroundMeshObject",
    "GroundMesh.GroundMeshSystem", "IDCreator", "Kyv_EffectAttach", "Kyv_EffectBehaviour", "Kyv_EffectCtrl",
    "Kyv_Rotation", "Kyv_TimeTool", "Kyv_UvAnimation", "LineEffect.LineFixedObject", "LineEffect.LineFollowObject",
    "LineEffect.LineObject", "LineEffect.LineSystem", "Logic.Component.ComponentBase",
    "Logic.Component.ComponentObject", "Logic.Component.ExchangePartComponent",
    "Logic.Component.ModelMaterialComponent", "Logic.Component.ModelMountPointComponent",
    "Logic.Component.ModleLayerComponent", "Logic.Component.ModleMountPointData", "Logic.Component.PartBakeAtalsUtil",
    "Logic.Component.PartCombine", "Logic.Component.PartMergeMeshUtil", "Logic.Component.SlowAnimComponent",
    "Logic.Mono.GameObjectPool", "Logic.Mono.ModelData", "Logic.Mono.ModelObject", "Logic.Mono.MonoInterface",
    "Logic.Other.Patrol.PatrolManager", "Logic.Other.Patrol.PatrolPathItem", "Logic.Other.Patrol.PatrolPlayer",
    "Logic.Others.Path.PathManager", "Logic.Others.Path.PathPlayer", "Logic.Others.Path.PathUtils", "LogicBaseGlobal",
    "LogicMathUtil", "MountPoint.MountPointDataMgr", "MountPoint.MountPointManager", "MountPoint.MountpointComponent",
    "NotifyBase", "Part.ExchangePartController", "Part.ExchangePartObject", "Part.ExchangePartObjectPool",
    "PathComponent", "PhysicsUtil", "RoleAction.ActionInterface", "RoleAction.Controller.JumpController",
    "RoleAction.Controller.MoveController", "RoleAction.Controller.RotateController",
    "RoleAction.SubAction.DamageAction", "RoleAction.SubAction.DamageBeatBackAction",
    "RoleAction.SubAction.DamageConvergeAction", "RoleAction.SubAction.DamageFlyAction",
    "RoleAction.SubAction.DieAction", "RoleAction.SubAction.EmptyAction", "RoleAction.SubAction.IdleAction",
    "RoleAction.SubAction.JumpAction", "RoleAction.SubAction.MoveAttackAction", "RoleAction.SubAction.MovementAction",
    "RoleAction.SubAction.NoMoveAction", "RoleAction.SubAction.ReviveAction", "RoleAction.SubAction.SkillAction",
    "RoleAction.SubAction.SlipAction", "RoleMoveManager", "Skill.SkillCDManager", "Skill.SkillDamageController",
    "Skill.SkillS2CEffectController", "Skill.SkillScript", "Skill.SkillScriptData", "Skill.SkillUtil",
    "SkillAmmo.AmmoFixedObject", "SkillAmmo.AmmoFollowObject", "SkillAmmo.AmmoObject", "SkillAmmo.AmmoSystem",
    "SkillCmd.SkillCmdAmmo", "SkillCmd.SkillCmdAnimation", "SkillCmd.SkillCmdAnimationSpeed", "SkillCmd.SkillCmdBase",
    "SkillCmd.SkillCmdCameraShake", "SkillCmd.SkillCmdCanApproach", "SkillCmd.SkillCmdCanMove",
    "SkillCmd.SkillCmdComplete", "SkillCmd.SkillCmdDataAmmo", "SkillCmd.SkillCmdDataAnimation",
    "SkillCmd.SkillCmdDataAnimationSpeed", "SkillCmd.SkillCmdDataBase", "SkillCmd.SkillCmdDataCameraShake",
    "SkillCmd.SkillCmdDataCanApproach", "SkillCmd.SkillCmdDataCanMove", "SkillCmd.SkillCmdDataDisableJoin",
    "SkillCmd.SkillCmdDataEffect", "SkillCmd.SkillCmdDataEnableJoin", "SkillCmd.SkillCmdDataFilter",
    "SkillCmd.SkillCmdDataPreAnimation", "SkillCmd.SkillCmdDataRush", "SkillCmd.SkillCmdDataSound",
    "SkillCmd.SkillCmdDisableCancel", "SkillCmd.SkillCmdDisableJoin", "SkillCmd.SkillCmdDontApproach",
    "SkillCmd.SkillCmdDontMove", "SkillCmd.SkillCmdEffect", "SkillCmd.SkillCmdEnableCancel",
    "SkillCmd.SkillCmdEnableJoin", "SkillCmd.SkillCmdFaceToTarget", "SkillCmd.SkillCmdFilter",
    "SkillCmd.SkillCmdPool", "SkillCmd.SkillCmdPreAnimation", "SkillCmd.SkillCmdRush", "SkillCmd.SkillCmdSound",
    "SkillComponents.SkillCompAnimationSpeed", "SkillComponents.SkillCompApproach",
    "SkillComponents.SkillCompInterrupt", "SkillComponents.SkillCompJoin", "SkillComponents.SkillCompMove",
    "SkillComponents.SkillCompRush", "Sound.SoundController", "Sound.SoundData", "Sound.SoundObject",
    "Trigger.CameraTrigger", "Trigger.EventTrigger", "Trigger.JumpPointTrigger", "Trigger.SlipPointTrriger"
  },
}
-- UI classes take patches, all but the scratch effect.
promised.UIPatchTypes = {}
for _, name in ipairs(promised.ExposedUITypes) do
  if name ~= "UI.UiEffect.MScratchEffect" then table.insert(promised.UIPatchTypes, name) end
end

local function Find(name)
  local found = _G
  for part in name:gmatch("[^.]+") do
    local ok, value = pcall(function() return found[part] end)
    found = ok and value or nil
    if found == nil then return nil end
  end
  return found
end

-- The names of each list that fail `check`, one line a list.
local function Failing(check, lists)
  local lines = {}
  for list, names in pairs(promised) do
    if not lists or list:find(lists) then
      local failing = {}
      for _, name in ipairs(names) do
        if not check(name) then failing[#failing + 1] = name end
      end
      if #failing > 0 then lines[#lines + 1] = list .. ": " .. table.concat(failing, " ") end
    end
  end
  table.sort(lines)
  return table.concat(lines, "\n")
end)";

// Looks each name up from `_G`, one dotted part at a time: `UI.MUI.MList.Axis` takes four steps,
// through `UI`, `MUI` and `MList` to `Axis`. Each step is guarded by `pcall`, so a table that
// raises an error on an unknown member counts as a missing name and does not stop the run. No list
// filter is passed, so the patch lists are looked up too, including `UIPatchTypes`, which the
// chunk builds by copying `ExposedUITypes` without one entry.
TEST(Exposure, EveryPromisedTypeIsAGlobalByItsFullName) {
  // `Find` reads the globals of the Lua state that runs the chunk, so the lookup has to go through
  // a client and can't be done on the list alone.
  TestClient client;
  // The promised lists and both helpers are Lua locals, so the call to `Failing` has to be part of
  // the same chunk; a second `Lua` call would not see them. The chunk ends in `end` without a line
  // break, so the added newline keeps `end` and `return` from merging into one word. The result is
  // a string rather than a flag so that a failed comparison prints the culprits, such as
  // `ExposedCoreTypes: FileSystem NetSystem`. The lines are sorted because `pairs` visits the
  // lists in no fixed order.
  EXPECT_EQ(client.Lua(std::string(kPromised).append("\nreturn Failing(Find)")).As<std::string>(), "");
}

// Records, enumerations and empty classes have no method of their own to replace.
TEST(Exposure, EveryTypeOfAPatchListTakesPatches) {
  // Nothing is really patched here. Each type is offered a patch for a method named `?` with `nil`
  // as the replacement, and the attempt is expected to fail. What counts is the reason: the error
  // must not say that the type itself is not patchable.
  TestClient client;
  // `not ok` is part of the check, so a type for which the odd patch goes through is reported as
  // failing too. An excused name returns true before `Bridge.Patch` is called, so this test says
  // nothing about it, though the test above still looks it up. The pattern `%u` asks for a capital
  // after `SkillCmdData`, which covers `SkillCmdDataAmmo` and `SkillCmdDataBase` alike.
  // `PatchTypes$` picks lists by the end of their key, so `UIPatchTypes` is checked and
  // `ExposedUITypes` is not, and a new list is picked up just by ending its key that way.
  const std::string check = R"(
    local nothingToPatch = {}
    for name in ([[CustomTimer NetCharArrayString NetUTF8String RoleAction.Base.EActionCancelType
        TeamMgr.TeamMemberInfo StoryEditor.StoryData UI.MUI.FS9GDirEnmu UI.MUI.MCon UI.MUI.MFloatCon
        UI.MUI.MGraphicCon UI.MUI.MList.Axis UI.MUI.MList.Direction UI.MUI.MListItem UI.MUI.MMaskCon
        UI.MUI.MMenu.Axis UI.MUI.MMenu.Direction UI.MUI.MRect UI.MUI.MSelectable.MSelectionState UI.MUI.MSlot
        UI.MUI.MSlotsGroup.LayoutType UI.MUI.MSlotsGroup.RectLayoutMode UI.MUI.MSpritesDrawer.Anchor
        UI.MUI.MSpritesDrawer.Digit UI.MUI.MSpritesDrawer.LayoutType UI.MUI.MUIGraphicBase.UiColorType
        UI.MUI.ResLoadState UI.UiTypeEnmu UI.UControl.TextImageCfgData UI.UControl.UPanel UI.UControl.URawImage
        UI.UICtrl.FloatNum.FNProCfgType UI.UICtrl.UIRaycaster UI.UiEvent.DragEvtComp.EDragBorderType
        UI.UiEvent.DragEvtComp.EDragTargetType UI.UiEvent.DragEvtComp.EDragableAreaType UI.UiEvent.UiEvtEnum
        UI.UiEvent.UiEvtListener]]):gmatch("%S+") do
      nothingToPatch[name] = true
    end
    return Failing(function(name)
      if nothingToPatch[name] or name:find("^SkillCmd%.SkillCmdData%u") then return true end
      local ok, problem = pcall(Bridge.Patch, Find(name), "?", nil)
      return not ok and not tostring(problem):find("is not a patchable type")
    end, "PatchTypes$"))";
  // No newline is added here because the raw string of `check` already starts with one. The view
  // has to be copied into a `std::string` first, since a `string_view` can't be appended to.
  EXPECT_EQ(client.Lua(std::string(kPromised).append(check)).As<std::string>(), "");
}

// A function stands where the system takes a callback of the downloads, the drag and drop and the messages, and the
// system calls it. A patch of a step's base reaches the calls that a story step makes itself, and no other method,
// though `RemoveMotify` and `ClearAll` have the same empty body.
TEST(Exposure, ScriptsHandOverCallbacksAndPatchWhatTheSystemCalls) {
  // One client serves the whole test because the Lua side keeps its results in the global table
  // `probe`, which several separate chunks read and write. A Lua local would be gone once its
  // chunk had ended.
  TestClient client;
  // Three functions are handed over by two routes: the first two are assigned to callback fields
  // of C++ objects, the third is registered under a message name. Each one only records what it
  // was given, so the test can tell afterwards that it ran and with which arguments. The last
  // argument of `AddNotify`, `!`, is expected to come back as `attach`. `panel` and `ui` go
  // through `tostring` because joining a nil to a string raises an error in Lua. A literal like
  // this one can't contain a closing bracket directly followed by a double quote, as that pair
  // ends the raw string.
  client.Lua(R"(
    probe = {item = Download.DownloadItem(), drag = UIDragMgr.DragFuncClass()}
    probe.item.Data.OnSuccess = function(done) probe.succeeded = done end
    probe.drag.toPanelHandler = function(item, panel, ui) probe.dropped = item .. tostring(panel) .. tostring(ui) end
    LogicalMessageNotify.Instance:AddNotify("ExposureProbe", function(value, attach) probe.told = value .. attach end, "!"))");
  // The item is fetched back from Lua instead of being created in C++, so that the callback can
  // later be shown to receive the very object that the script holds.
  const auto item = client.Lua("return probe.item").As<Ref<Download::DownloadItem>>();
  // The callback is called by hand, so no download has to run. The item is passed as the argument
  // and ends up in `probe.succeeded`.
  item->Data()->OnSuccess(item);
  // The handler gets a string wrapped in `Any` and two null pointers. The nulls must arrive in Lua
  // as nil, so the recorded text is `bag` followed by `nil` twice, which gives `bagnilnil`.
  client.Lua("return probe.drag")
      .As<Ref<UIDragMgr::DragFuncClass>>()
      ->toPanelHandler(Any(std::string("bag")), nullptr, nullptr);
  // The message name must match the one used in `AddNotify`, since it is the only link between the
  // two calls. The sent value `told` and the stored `!` are joined to `told!`.
  LogicalMessageNotify::Instance().Notify("ExposureProbe", std::string("told"));
  // All three records are read in one go: `true` if the item that came back equals the one Lua
  // kept, then `bagnilnil`, then `told!`. A callback that never ran leaves its field nil; for the
  // last two the joining then raises an error, and for the first the text starts with `false`.
  EXPECT_EQ(client.Lua("return tostring(probe.succeeded == probe.item) .. ' ' .. probe.dropped .. ' ' .. probe.told")
                .As<std::string>(),
            "true bagnilnil told!");

  // The count of one settles several things at once. The first `Start` must reach the replacement,
  // even though the patch is set on the base and the step is a `Script_SoundData`; otherwise the
  // count is 0. `Clear` runs while the patch is in place, so if it also hit one of the other empty
  // methods, the count would be 2. Passing nil takes the patch off, and the second round must then
  // add nothing. The last comparison checks that `self` is the step the call was made on.
  EXPECT_EQ(client
                .Lua(R"(
    local subscribed = {}
    Bridge.Patch(StoryEditor.Script_BaseData, "AddMotify", function(self) subscribed[#subscribed + 1] = self end)
    local step = StoryEditor.Script_SoundData()
    step:Start()
    step:Clear()
    Bridge.Patch(StoryEditor.Script_BaseData, "AddMotify", nil)
    step:Start()
    step:Clear()
    return #subscribed == 1 and subscribed[1] == step)")
                .As<bool>(),
            true);
}

// The root paths and the memory flag answer to the names of their fields as well as to those of their properties.
TEST(Exposure, ScriptsReachTheSettingsByTheirFieldsToo) {
  // The settings are static members, shared by Lua and C++ and not tied to this client, so what
  // the script writes below stays after the client is gone unless it is undone.
  TestClient client;
  // Both paths are copied into strings of their own before the script runs. They have to be read
  // this early, as the script overwrites both.
  const std::string dataPath = SystemSetting::DataPath(), appPath = SystemSetting::AppPath();
  // The guard runs its function when the test's scope ends, also when an exception leaves it
  // early, so later tests don't inherit the made-up paths. It captures by reference and must
  // therefore stand after the two strings: locals are destroyed in reverse order, so the strings
  // are still alive when it runs. The memory flag goes to false.
  ScopeExit restore([&] {
    SystemSetting::set_DataPath(dataPath);
    SystemSetting::set_AppPath(appPath);
    SystemSetting::set_IsMemoryWarning(false);
  });
  // The names are mixed on purpose for the reads further down: the data path and the flag are
  // written by field name, the application path by property name. None of the three is later read
  // in Lua under the name it was written by.
  client.Lua(R"(
    SystemSetting.s_DataPath = "data//"
    SystemSetting.AppPath = "app/"
    SystemSetting.s_IsMemoryWarning = true)");
  // Read through the C++ getter, so the script's write must have reached the real setting and not
  // just an entry in a Lua table. The double slash must survive, which means that a write by field
  // name may not tidy the path.
  EXPECT_EQ(SystemSetting::DataPath(), "data//");
  // The flag was set through its field name in Lua and is read here through the C++ property, so
  // both must stand for one value.
  EXPECT_TRUE(SystemSetting::IsMemoryWarning());
  // Each setting is read by the name that was not used to write it: `DataPath` after `s_DataPath`,
  // `s_AppPath` after `AppPath`, and `IsMemoryWarning` after `s_IsMemoryWarning`. If a pair kept
  // two separate values, the old one would show up in the joined text. `tostring` is needed
  // because Lua can't join a boolean to a string.
  EXPECT_EQ(
      client.Lua("return SystemSetting.DataPath .. SystemSetting.s_AppPath .. tostring(SystemSetting.IsMemoryWarning)")
          .As<std::string>(),
      "data//app/true");
}

// The number in a temporary name comes from a static counter that goes on counting for the whole
// process. The test therefore takes a name first and compares everything with the counter as it
// then stands, so it passes whether or not other code has taken names before it.
TEST(Exposure, ScriptsReadTheNumberingOfTemporaryNames) {
  // Only the reads go through the client; the names themselves are taken directly in C++, so the
  // test shows that Lua sees changes it did not make.
  TestClient client;
  // A name has to be taken before the counter is read, because the counter then holds the number
  // used in that name. If it stands at 5 afterwards, the name must end in `/T5`.
  const std::string first = Download::DownloadItemData::TryGetTempFileName();
  // Kept as a string because the same chunk runs twice, before and after another name is taken. It
  // looks the type up and reads both members afresh each time, so no value is carried over from
  // the first run.
  const std::string read = R"(
    local data = Download.DownloadItemData
    return data.m_iMaxTempFile .. " " .. data.m_ltTempFileName.Count)";
  // The C++ reading is the yardstick for both Lua reads, so it must come after the first name and
  // before the second.
  const int number = Download::DownloadItemData::m_iMaxTempFile();
  // Only the end of the path is checked, so the test doesn't depend on the folder. The slash
  // belongs to the check: the file name must be exactly `T` and the number, with nothing in front.
  // On failure the whole path is printed.
  EXPECT_TRUE(first.ends_with("/T" + std::to_string(number))) << first;
  // With the counter at 5 the expected text is `5 0`. The comparison is textual, so the number
  // must reach Lua as a plain integer; `5.0` would fail. The 0 says that taking a name leaves
  // `m_ltTempFileName` empty.
  EXPECT_EQ(client.Lua(read).As<std::string>(), std::to_string(number) + " 0");
  // The returned name is dropped; the call is made only to move the counter on by one.
  Download::DownloadItemData::TryGetTempFileName();
  // The same chunk must now give the next number, `6 0` after `5 0`. That rules out a value copied
  // once when the type was exposed: Lua has to read the live static. It also shows that each call
  // uses up exactly one number and still adds nothing to the list.
  EXPECT_EQ(client.Lua(read).As<std::string>(), std::to_string(number + 1) + " 0");
}

}  // namespace
