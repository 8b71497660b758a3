#pragma once

#include "base/any.h"
#include "base/math/geometry.h"
#include "core/core_singleton.h"

namespace Engine {
class Light;
class Material;
class Shader;
class Texture;
}  // namespace Engine
class RoleObject;

/// Hands out the roles' shadows as the scripts announce them (`CreatePlayer`, `CreateNPCOrMonster`).
class ShadowManager final : public CoreSingleton<ShadowManager> {
 public:
  // The levels: no shadows; a blob for each role; the local player's silhouette, and blobs for the others.
  static constexpr int NONE = 0;
  static constexpr int TYPE_SPHEREAO = 1;
  static constexpr int TYPE_PROJECTOR = 2;

  /// The number of the layer that the local player is moved to, so that the light's camera sees nothing else.
  PROPERTY static int layerHero();
  // Masks.
  PROPERTY static int cameraCullingMask();
  PROPERTY static int layerFloor();
  PROPERTY static int projectorIgnoreLayers();

  /// The silhouette shows only after `Open` or a change of level.
  void init();
  void SetLevel(int level);
  /// With a light, the silhouette takes its direction and shadow strength.
  void Open(const Ref<Engine::Light>& light);
  /// Hides all shadows, and keeps the level.
  void Close();
  void RefreshData(const Ref<Engine::Light>& light);

  void SetProjetorMat(const Ref<Engine::Material>& material);
  /// These two are for the blobs.
  void SetFsShadowMat(const Ref<Engine::Material>& material);
  void SetShadowTexture(const Ref<Engine::Texture>& texture);

  void CreateRole(const Any& value, const Any& attachParam);
  /// Gives the role its shadow now, or when its body arrives. `checkRemove` is for a role that may be waiting already.
  void CheckNeedAddShadowPanelCom(const Ref<RoleObject>& role, bool checkRemove);
  void OnLoadMainBody(const Any& value, const Any& attachParam);
  /// Of its first renderer; empty without one.
  Bounds GetRoleBounds(RoleObject& role) const;

  int m_CurLevel = TYPE_PROJECTOR;
  Vector3 projectorAngle{52.f, -60.93f, 0.f};
  /// The silhouette's strength.
  float factor = 0.5f;
  float bulerWidth = 1.f;

  // Kept for scripts.
  int width = 50;
  int radius = 20;
  uint32_t segment = 15;
  int refreshTime = 10;
  int refreshDis = 10;
  int maxCount = 100;
  bool need3Sphere = false;
  Ref<Engine::Shader> shadowShader;

 private:
  friend CoreSingleton;
  ShadowManager();

  bool HasSilhouette(const RoleObject& role) const;
};
