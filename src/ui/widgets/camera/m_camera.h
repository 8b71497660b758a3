#pragma once

#include <optional>
#include <string>

#include "base/math/color.h"
#include "engine/render/camera/camera.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace UI::MUI {

/// An engine camera as a widget: the screen's UI camera and the cameras that draw model views are these. Each property
/// reads and writes the camera's own setting, the "Num" forms as integers and the "Str" forms as flag texts. Without a
/// camera every property is a script error.
class MCamera : public MUIInterActiveBase {
 public:
  MCamera() : MUIInterActiveBase(UiTypeEnmu::camera) {}

  /// Set in the template, else the camera on the widget's own node.
  PROPERTY virtual Ref<Engine::Camera> uCamera() const { return m_uCamera.Lock(); }
  virtual void set_uCamera(const Ref<Engine::Camera>& value) { m_uCamera = value; }

  PROPERTY virtual Engine::CameraClearFlags clearFlags() const { return Camera().clearFlags(); }
  virtual void set_clearFlags(Engine::CameraClearFlags value) { Camera().set_clearFlags(value); }
  /// 1 sky, 2 solid colour, 3 depth only, 4 nothing.
  PROPERTY virtual int clearFlagsNum() const { return static_cast<int>(clearFlags()); }
  virtual void set_clearFlagsNum(int value);
  /// Writing takes red, green and blue and keeps the background's alpha.
  PROPERTY virtual Engine::Color backgroundRGB() const { return Camera().backgroundColor(); }
  virtual void set_backgroundRGB(const Engine::Color& value);
  /// Writing keeps red, green and blue.
  PROPERTY virtual float backgroundAlpha() const { return Camera().backgroundColor().a; }
  virtual void set_backgroundAlpha(float value);
  PROPERTY virtual int cullingMask() const { return Camera().cullingMask(); }
  virtual void set_cullingMask(int value) { Camera().set_cullingMask(value); }
  PROPERTY virtual float fieldOfView() const { return Camera().fieldOfView(); }
  virtual void set_fieldOfView(float value) { Camera().set_fieldOfView(value); }
  PROPERTY virtual float nearClipPlane() const { return Camera().nearClipPlane(); }
  virtual void set_nearClipPlane(float value) { Camera().set_nearClipPlane(value); }
  PROPERTY virtual float farClipPlane() const { return Camera().farClipPlane(); }
  virtual void set_farClipPlane(float value) { Camera().set_farClipPlane(value); }
  /// The order among cameras.
  PROPERTY virtual float depth() const { return Camera().depth(); }
  virtual void set_depth(float value) { Camera().set_depth(value); }
  PROPERTY virtual Engine::RenderingPath renderingPath() const { return Camera().renderingPath(); }
  virtual void set_renderingPath(Engine::RenderingPath value) { Camera().set_renderingPath(value); }
  /// 0 vertex lit, 1 forward.
  PROPERTY virtual int renderingPathNum() const { return static_cast<int>(renderingPath()); }
  virtual void set_renderingPathNum(int value);
  /// None draws to the screen.
  PROPERTY virtual Ref<Engine::RenderTexture> targetTexture() const { return Camera().targetTexture(); }
  virtual void set_targetTexture(const Ref<Engine::RenderTexture>& value) { Camera().set_targetTexture(value); }
  PROPERTY virtual bool useOcclusionCulling() const { return Camera().useOcclusionCulling(); }
  virtual void set_useOcclusionCulling(bool value) { Camera().set_useOcclusionCulling(value); }
  PROPERTY virtual std::optional<std::string> useOcclusionCullingStr() const {
    return ConvertBoolToStr(useOcclusionCulling());
  }
  virtual void set_useOcclusionCullingStr(const std::optional<std::string>& value) {
    set_useOcclusionCulling(ConvertStrToBool(value));
  }
  PROPERTY virtual bool hdr() const { return Camera().allowHDR(); }
  virtual void set_hdr(bool value) { Camera().set_allowHDR(value); }
  PROPERTY virtual std::optional<std::string> hdrStr() const { return ConvertBoolToStr(hdr()); }
  virtual void set_hdrStr(const std::optional<std::string>& value) { set_hdr(ConvertStrToBool(value)); }
  PROPERTY virtual int targetDisplay() const { return Camera().targetDisplay(); }
  virtual void set_targetDisplay(int value) { Camera().set_targetDisplay(value); }

 protected:
  void OnAwake() override;

 private:
  Engine::Camera& Camera() const;

  STORED Weak<Engine::Camera> m_uCamera;
};

}  // namespace UI::MUI
