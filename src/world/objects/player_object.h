#pragma once

#include "world/objects/role_object.h"

/// A player. The local one carries the follow camera, and tells the scripts when it stops walking.
class PlayerObject final : public RoleObject {
 public:
  static constexpr std::string_view playerShaderName = "Nolk/Character/ModelCharacter_PBL";

  /// A released one still counts until it is pooled.
  PROPERTY static Ref<PlayerObject> LocalPlayer() { return s_LocalPlayer.Lock(); }
  static void set_LocalPlayer(const Ref<PlayerObject>& player) { s_LocalPlayer = player; }
  NATIVE static bool IsLocalPlayer(const Ref<LogicObjectBase>& object);
  /// The game time at which its model last arrived.
  PROPERTY static float LocalPlayerAttachTime() { return m_LocalPlayerAttachTime; }
  static void set_LocalPlayerAttachTime(float time) { m_LocalPlayerAttachTime = time; }

  /// Replaces a bundle's own copy of the player shader with the client's.
  static void ChangeShader(const Ref<Engine::Node>& go);
  static void ActionChanged(const Any& value, const Any& param);

  PlayerObject();

  void Init() override;
  void PostCreate(bool isToReady) override;
  void Release() override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;

  PROPERTY bool IsLocal() const { return LocalPlayer() == this; }
  void OnSetMountEnd(const Any& value, const Any& attachParam);

  // Scripts fill these.
  bool bFirstLogin = false;
  int Race = 0;
  std::string FactionName;
  std::string CompanionName;
  int CompanionCreateServerLineID = 0;

 private:
  static inline Weak<PlayerObject> s_LocalPlayer;
  static inline float m_LocalPlayerAttachTime = -1.f;
};
