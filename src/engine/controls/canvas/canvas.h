#pragma once

#include <memory>

#include "engine/controls/layout/rect_transform.h"

namespace Engine {

class Camera;
class CanvasBatcher;
class HitTargets;

/// Draws the graphics at and below its node, depth first with later siblings on top. Switching it off hides them.
///
/// A root canvas, one with no canvas above it, covers its camera's picture, or lies over the screen when it has no
/// camera; its rectangle and pose are driven. A nested one draws in its place in the tree unless it overrides sorting.
/// A graphic shows when the camera's mask has the layer of its nearest canvas, and its own layer unless that is 0.
class Canvas : public Control {
 public:
  Canvas();
  ~Canvas() override;

  PROPERTY bool isRootCanvas() const;
  PROPERTY Canvas& rootCanvas() const;

  /// These five are read from the root canvas.
  PROPERTY Ref<Camera> worldCamera() const { return rootCanvas().m_worldCamera; }
  void set_worldCamera(const Ref<Camera>& value);
  /// How far in front of the camera it stands.
  PROPERTY float planeDistance() const { return rootCanvas().m_planeDistance; }
  void set_planeDistance(float value);
  /// Whether graphics are moved to whole pixels. Texts always are.
  PROPERTY bool pixelPerfect() const { return rootCanvas().m_pixelPerfect; }
  void set_pixelPerfect(bool value);
  /// Pixels a unit: 1, unless the root has a `CanvasScaler`.
  PROPERTY float scaleFactor() const { return rootCanvas().m_scaleFactor; }
  /// A sprite with this many pixels a unit shows one of them for each unit of the canvas.
  PROPERTY float referencePixelsPerUnit() const;

  /// With it, a nested canvas draws at its own layer and order, and outside the masks above it.
  STORED bool overrideSorting = false;
  /// Canvases and transparent renderers of one camera interleave by these two.
  STORED int sortingLayerID = 0;
  STORED int sortingOrder = 0;

  /// How many meshes graphics have built since the start.
  PROPERTY static int64_t meshRebuilds();

  /// Brings a root's rectangle and pose up to date now. Each frame does so twice by itself.
  NATIVE void FitToScreen();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override { FitToScreen(); }

 private:
  friend class CanvasSystem;
  friend class HitTest;

  void Pose(const Vector2& pixels);
  void RebuildGraphics();

  STORED Ref<Camera> m_worldCamera;
  STORED float m_planeDistance = 100.f;
  STORED bool m_pixelPerfect = false;
  float m_scaleFactor = 1.f;
  std::unique_ptr<CanvasBatcher> m_batcher;
  /// Of a root, made by the first hit test.
  std::unique_ptr<HitTargets> m_hitTargets;
};

/// Beside a root canvas: scales it with the screen, so that it measures the reference resolution along one axis.
class CanvasScaler : public Component {
 public:
  PROPERTY const Vector2& referenceResolution() const { return m_referenceResolution; }
  void set_referenceResolution(const Vector2& value);
  /// 0 matches the width and 1 the height.
  PROPERTY float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
  void set_matchWidthOrHeight(float value);
  STORED float referencePixelsPerUnit = 100.f;

  float ScaleFor(const Vector2& screenSize) const;

 protected:
  void OnEnable() override { RefitCanvas(); }
  void OnDisable() override { RefitCanvas(); }

 private:
  void RefitCanvas();

  STORED Vector2 m_referenceResolution{1334.f, 750.f};
  STORED float m_matchWidthOrHeight = 0.f;
};

}  // namespace Engine
