#pragma once

#include <string>

#include "base/annotations.h"

namespace Engine {

enum class NpotSupport { None = 0, Restricted = 1, Full = 2 };

/// Facts about the graphics device, read from the drawing context on the main thread the first time one is asked for
/// while a context exists. Without a context, or asked on another thread before that, texts are empty, numbers 0 and
/// nothing is supported, since nothing is drawn.
class GraphicsDevice {
 public:
  GraphicsDevice() = delete;

  PROPERTY static const std::string& name();
  PROPERTY static const std::string& vendor();
  /// The drawing interface and its version, as the driver writes it.
  PROPERTY static const std::string& version();
  /// 0 when the driver does not tell, as a portable context never does.
  PROPERTY static int deviceId();
  PROPERTY static int vendorId();
  /// In mebibytes; 0 when unknown.
  PROPERTY static int memorySize();
  /// Millions of pixels a second; -1 when unknown.
  PROPERTY static int pixelFillrate();
  /// The shading language's version times ten: 30 for 3.0.
  PROPERTY static int shaderLevel();
  /// The longest side of a texture, in pixels.
  PROPERTY static int maxTextureSize();
  /// That side, and no more than `bound`: `bound` itself when the device does not tell.
  NATIVE static int LargestSide(int bound);
  PROPERTY static NpotSupport npotSupport();
  /// Colour targets that one draw can write.
  PROPERTY static int supportedRenderTargetCount();
  /// 1 when the screen has a stencil, else 0.
  PROPERTY static int supportsStencil();

  PROPERTY static bool supports3DTextures();
  PROPERTY static bool supportsComputeShaders();
  PROPERTY static bool supportsImageEffects();
  PROPERTY static bool supportsInstancing();
  PROPERTY static bool supportsRenderTextures();
  PROPERTY static bool supportsRenderToCubemap();
  PROPERTY static bool supportsShadows();
  PROPERTY static bool supportsSparseTextures();
  PROPERTY static bool supportsVertexPrograms();
};

}  // namespace Engine
