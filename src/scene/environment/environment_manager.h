#pragma once

#include "engine/render/lighting/light.h"
#include "engine/render/renderer/renderer.h"
#include "engine/render/texture/texture_2d.h"

class EnvironmentManager;

/// The main light's state as a scene part baked it.
struct LightInfo {
  STORED Quaternion rotation = Quaternion::Euler(50.f, -30.f, 0.f);
  STORED Color color = Color::white;
  STORED float intensity = 1.f;

  /// Both do nothing without a light.
  void GetLightInfo(const Ref<Engine::Light>& light);
  void InfoSetLight(const Ref<Engine::Light>& light) const;
};

/// Where one renderer of a scene part sits in the part's lightmaps.
struct RendererInfo {
  STORED Ref<Engine::Renderer> renderer;
  STORED int lightmapIndex = -1;
  STORED Vector4 lightmapOffsetScale = Vector4(1.f, 1.f, 0.f, 0.f);
};

/// The baked lighting of one scene part: its lightmaps with their shadow masks, where its renderers sit in them, and
/// the main light it was baked with.
class ScenePartLightmapData final : public Engine::Component {
 public:
  /// Gives each renderer its place in the lightmaps.
  static void ApplyRendererInfo(const std::vector<RendererInfo>& infos);

  STORED std::vector<RendererInfo> m_RendererInfo;
  STORED std::vector<Ref<Engine::Texture2D>> m_Lightmaps;
  /// May be shorter than the lightmaps: those beyond it have no mask.
  STORED std::vector<Ref<Engine::Texture2D>> m_Shadowmasks;
  STORED LightInfo m_MainLightInfo;
  Weak<EnvironmentManager> em;

 private:
  void OnStart() override;
};

/// Finds the scene's main light and baked parts and applies a part's lightmaps. Nothing registers one by itself.
class EnvironmentManager final : public Engine::Component {
 public:
  static inline Weak<EnvironmentManager> instance;

  static Ref<EnvironmentManager> GetInstance();
  /// The light tagged "MainLight", found once; logs when there is none.
  Ref<Engine::Light> MainLight();
  /// The first baked part below, switched-off ones included. With none the registered manager switches off; the only
  /// one loses its collider.
  Ref<ScenePartLightmapData> DefaultPLD();
  /// Makes the part's lightmaps the scene's, and gives the light the state it was baked with.
  static void ApplyLightmapData(const Ref<ScenePartLightmapData>& pld, const Ref<Engine::Light>& mainLight);

 private:
  void OnStart() override;

  Weak<Engine::Light> _mainLight;
  Weak<ScenePartLightmapData> _defaultPLD;
};
