#pragma once

#include "engine/controls/events/ui_event.h"
#include "engine/controls/graphics/graphic.h"

/// Covers its rectangle but for a hole that follows a target, and takes every hit outside the target's rectangle,
/// whatever the shape of the hole. Without a target it covers and takes everything.
class HollowOutMask : public Engine::Graphic, public Engine::IRaycastFilter {
 public:
  void SetTarget(const Ref<Engine::RectTransform>& target);

  /// 1 is a ring, which moves the mask onto the target; anything else cuts out the target's rectangle. This and the
  /// next three show at the next rebuild.
  STORED int type = 2;
  STORED float radius = 60.f;
  STORED float MaxRadius = 2500.f;
  /// The ring's segments; it has from 3 to 1024.
  STORED uint32_t Smooth = 36;

  bool IsRaycastLocationValid(const Vector2& screenPoint, const Ref<Engine::Camera>& camera) override;

 protected:
  void OnPopulateMesh(Engine::VertexBuilder& mesh) override;
  void DropReferences() override;

 private:
  void OnLateUpdate() override;
  void _RefreshView();
  void _SetTarget(const Vector2& min, const Vector2& max);
  void AddFrame(Engine::VertexBuilder& mesh);
  void AddRing(Engine::VertexBuilder& mesh);

  STORED Ref<Engine::RectTransform> _target;
  /// The hole, in its own space.
  Vector2 _targetMin;
  Vector2 _targetMax;
};
