#pragma once

#include "base/math/quaternion.h"
#include "ui/widgets/camera/pooled_render_texture.h"
#include "ui/widgets/graphic/m_image.h"

namespace UI::MUI {

class MCamera;

/// Shows a 3D model in the UI. A render camera among the widget's children draws into a render texture sized to the
/// widget's rectangle, which the widget shows in place of its skin. The model, any node that scripts hand over, goes
/// under the render camera and takes the widget's model position (local), rotation (world) and scale (local); these
/// are kept without a model and applied when one is set.
///
/// The texture comes from the engine's pool when the widget is created and on each `TryRefreshRenderTexture`; a
/// resize alone does not replace it. It goes back to the pool once, on `Dispose` or destruction, taken off the raw
/// image and the camera first. The widget owns neither the model nor the camera.
class MModelCon : public MRawImage {
 public:
  MModelCon() : MRawImage(UiTypeEnmu::mmodelcon) { SetCanBeQuickFound(true); }

  /// Set in the template, else the first camera widget on an active node below the widget's.
  PROPERTY virtual Ref<MCamera> mRenderCamera() const { return m_renderMCamera.Lock(); }
  virtual void set_mRenderCamera(const Ref<MCamera>& value) { m_renderMCamera = value; }
  /// Writing holds the given texture as it is, and gives the pooled one back; nothing is attached.
  PROPERTY virtual Ref<Engine::RenderTexture> renderTexture() const { return m_renderTexture.texture(); }
  virtual void set_renderTexture(const Ref<Engine::RenderTexture>& value);
  /// Replaces a texture whose size is not the rectangle's, takes one when there is none, and hands it to the raw image
  /// and the render camera.
  virtual void TryRefreshRenderTexture();
  /// The render camera's world position, world angles in degrees and local scale.
  virtual void SetRenderCameraState(const Engine::Vector3& position, const Engine::Vector3& rotation,
                                    const Engine::Vector3& scale);
  /// Puts the model under the render camera, keeping its world placement, then applies the stored placement. None
  /// forgets the model and keeps the placement.
  virtual void SetModel(const Ref<Engine::Node>& m);

  PROPERTY virtual Engine::Vector3 modelPos() const { return m_modelPos; }
  virtual void set_modelPos(const Engine::Vector3& value);
  PROPERTY virtual float modelPosX() const { return m_modelPos.x; }
  virtual void set_modelPosX(float value);
  PROPERTY virtual float modelPosY() const { return m_modelPos.y; }
  virtual void set_modelPosY(float value);
  PROPERTY virtual float modelPosZ() const { return m_modelPos.z; }
  virtual void set_modelPosZ(float value);
  /// A world rotation, as x, y, z and w: the default (0, 180, 0, 0) is a half turn about the vertical once normalised.
  PROPERTY virtual Engine::Quaternion modelRotation() const { return m_modelRotation; }
  virtual void set_modelRotation(const Engine::Quaternion& value);
  PROPERTY virtual float modelRotationX() const { return m_modelRotation.x; }
  virtual void set_modelRotationX(float value);
  PROPERTY virtual float modelRotationY() const { return m_modelRotation.y; }
  virtual void set_modelRotationY(float value);
  PROPERTY virtual float modelRotationZ() const { return m_modelRotation.z; }
  virtual void set_modelRotationZ(float value);
  PROPERTY virtual float modelRotationW() const { return m_modelRotation.w; }
  virtual void set_modelRotationW(float value);
  PROPERTY virtual Engine::Vector3 modelLocalScale() const { return m_modelLocalScale; }
  virtual void set_modelLocalScale(const Engine::Vector3& value);
  PROPERTY virtual float modelLocalScaleX() const { return m_modelLocalScale.x; }
  virtual void set_modelLocalScaleX(float value);
  PROPERTY virtual float modelLocalScaleY() const { return m_modelLocalScale.y; }
  virtual void set_modelLocalScaleY(float value);
  PROPERTY virtual float modelLocalScaleZ() const { return m_modelLocalScale.z; }
  virtual void set_modelLocalScaleZ(float value);
  /// The render camera's culling mask.
  PROPERTY virtual int cameraCullingMask() const;
  virtual void set_cameraCullingMask(int value);

  /// Gives the texture back, then releases and destroys the widget's tree.
  void Dispose() override;

 protected:
  using MRawImage::MRawImage;

  /// The graphic's steps, then the first texture.
  void RunCreationHook() override;
  void OnAwake() override;
  /// The skin is never shown: the texture is the picture, so any show counts as applied.
  void RefreshShowSkinResData() override { set_loadedSkin(true); }
  void DropReferences() override;

 private:
  MCamera& RenderCamera() const;
  /// The engine camera of the render camera, when both are there.
  Ref<Engine::Camera> RenderEngineCamera() const;
  void ApplyPlacement();

  PooledRenderTexture m_renderTexture;
  STORED Weak<MCamera> m_renderMCamera;
  Weak<Engine::Node> m_model;
  STORED Engine::Vector3 m_modelPos{0.f, 0.f, 8.f};
  STORED Engine::Quaternion m_modelRotation{0.f, 180.f, 0.f, 0.f};
  STORED Engine::Vector3 m_modelLocalScale{1.f, 1.f, 1.f};
};

}  // namespace UI::MUI
