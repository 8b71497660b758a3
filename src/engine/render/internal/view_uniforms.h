#pragma once

#include "base/math/matrix.h"

namespace Engine {

/// The "u_" uniforms that hold for a whole view. The files in content/shaders/include/ say what each means.
struct ViewUniforms {
  Matrix4x4 view;
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Matrix4x4 shadowMatrix;
  Vector4 cameraPosition;
  Vector4 time;
  Vector4 viewport;
  Vector4 fogColor;
  Vector4 fogFactors;
  Vector4 sunDirection;
  Vector4 sunColor;
  Vector4 shadowFactors;
  Vector4 ambientSky;
  Vector4 ambientEquator;
  Vector4 ambientGround;
  Vector4 reflectionFactors;
  Vector4 blitTaps[4];

  void SetCamera(const Matrix4x4& worldToCamera, const Matrix4x4& cameraToClip) {
    view = worldToCamera;
    projection = cameraToClip;
    viewProjection = cameraToClip * worldToCamera;
    cameraPosition = Vector4(worldToCamera.inverse().position(), 1.f);
  }
};

}  // namespace Engine
