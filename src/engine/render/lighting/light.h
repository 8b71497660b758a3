#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// The side of the shadow map doubles with each step, from 512.
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

/// A directional light along its node's +z. Only the sun lights the scene: that of the render settings while it is on,
/// else the brightest light that is.
class Light : public Component {
 public:
  PROPERTY const Color& color() const { return m_color; }
  void set_color(const Color& value) { m_color = value; }
  PROPERTY float intensity() const { return m_intensity; }
  void set_intensity(float value) { m_intensity = value; }
  /// The layers it lights; 0 lights nothing.
  PROPERTY int cullingMask() const { return m_cullingMask; }
  void set_cullingMask(int value) { m_cullingMask = value; }
  PROPERTY LightShadows shadows() const { return m_shadows; }
  void set_shadows(LightShadows value) { m_shadows = value; }
  PROPERTY LightShadowResolution shadowResolution() const { return m_shadowResolution; }
  void set_shadowResolution(LightShadowResolution value) { m_shadowResolution = value; }
  /// 0 to 1.
  PROPERTY float shadowStrength() const { return m_shadowStrength; }
  void set_shadowStrength(float value) { m_shadowStrength = value; }

  /// The light that lights the scene now, or none.
  PROPERTY static Ref<Light> currentSun();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  STORED Color m_color = Color::white;
  STORED float m_intensity = 1.f;
  STORED int m_cullingMask = Layers::EveryMask;
  STORED LightShadows m_shadows = LightShadows::Soft;
  STORED LightShadowResolution m_shadowResolution = LightShadowResolution::FromQualitySettings;
  STORED float m_shadowStrength = 1.f;
};

}  // namespace Engine
