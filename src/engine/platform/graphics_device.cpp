/*
 * Reads the drawing context's facts once and answers every query from that copy. Each accessor
 * that depends on the device goes through Current, which fills the copy on the first call that
 * comes from the main thread while a context is available. Until then it hands out a default
 * Facts, whose values stand for a device that can do nothing. Once read, the facts stay for the
 * life of the process, even if the context goes away.
 */
#include "engine/platform/graphics_device.h"

#include <algorithm>
#include <atomic>

#include "base/main_thread.h"
#include "engine/render/internal/gl.h"

namespace Engine {

namespace {

// The defaults are what callers see before anything is read, so a new field needs one that means
// unknown or unsupported.
struct Facts {
  std::string name;
  std::string vendor;
  std::string version;
  int shaderLevel = 0;
  int maxTextureSize = 0;
  int renderTargets = 0;
  int stencil = 0;
  NpotSupport npot = NpotSupport::None;
  bool computeShaders = false;
  bool sparseTextures = false;
  bool drawing = false;  ///< everything that every context of ours has
};

std::string Text(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on an error or without a context, and a std::string must not be built
  // from null.
  return text ? text : "";
}

// Needs a current context on the calling thread; Current checks that before it calls this.
Facts Read() {
  Facts facts;
  facts.name = Text(GL_RENDERER);
  facts.vendor = Text(GL_VENDOR);
  facts.version = Text(GL_VERSION);
  const int major = Gl::Limit(GL_MAJOR_VERSION), minor = Gl::Limit(GL_MINOR_VERSION);
  // Version 3.1 becomes 31, the lowest level at which computeShaders is set below.
  facts.shaderLevel = major * 10 + minor;
  facts.maxTextureSize = Gl::Limit(GL_MAX_TEXTURE_SIZE);
  facts.renderTargets = Gl::Limit(GL_MAX_DRAW_BUFFERS);
  // The screen is a texture of ours, made with a stencil.
  facts.stencil = 1;
  facts.npot = NpotSupport::Full;
  facts.computeShaders = facts.shaderLevel >= 31;
  facts.sparseTextures = Gl::HasExtension("GL_EXT_sparse_texture");
  facts.drawing = true;
  return facts;
}

const Facts& Current() {
  static const Facts none;
  // Only the main thread writes them, once; other threads see them once they are complete.
  static Facts read;
  static std::atomic<bool> isRead{false};
  // The thread is tested before the context, so other threads never ask Gl about it. A failed
  // attempt is not remembered: the next call tries again.
  if (!isRead && IsMainThread() && Gl::IsAvailable()) {
    read = Read();
    // Must follow the assignment: the atomic store publishes the finished Facts, and a thread that
    // sees true may read them without a lock.
    isRead = true;
  }
  return isRead ? read : none;
}

}  // namespace

// The reference stays valid, but one taken before the facts were read keeps pointing at the empty
// default and does not fill in later.
const std::string& GraphicsDevice::name() { return Current().name; }
const std::string& GraphicsDevice::vendor() { return Current().vendor; }
const std::string& GraphicsDevice::version() { return Current().version; }
int GraphicsDevice::deviceId() { return 0; }
int GraphicsDevice::vendorId() { return 0; }
int GraphicsDevice::memorySize() { return 0; }
int GraphicsDevice::pixelFillrate() { return -1; }
int GraphicsDevice::shaderLevel() { return Current().shaderLevel; }
int GraphicsDevice::maxTextureSize() { return Current().maxTextureSize; }
// A device side of 4096 cuts a bound of 8192 to 4096 and leaves 2048 alone. An unread device
// reports 0, which a plain minimum would pass on as a side of 0.
int GraphicsDevice::LargestSide(int bound) {
  const int device = maxTextureSize();
  return device > 0 ? std::min(device, bound) : bound;
}
NpotSupport GraphicsDevice::npotSupport() { return Current().npot; }
int GraphicsDevice::supportedRenderTargetCount() { return Current().renderTargets; }
int GraphicsDevice::supportsStencil() { return Current().stencil; }
bool GraphicsDevice::supports3DTextures() { return Current().drawing; }
bool GraphicsDevice::supportsComputeShaders() { return Current().computeShaders; }
bool GraphicsDevice::supportsImageEffects() { return Current().drawing; }
bool GraphicsDevice::supportsInstancing() { return Current().drawing; }
bool GraphicsDevice::supportsRenderTextures() { return Current().drawing; }
bool GraphicsDevice::supportsRenderToCubemap() { return Current().drawing; }
bool GraphicsDevice::supportsShadows() { return Current().drawing; }
bool GraphicsDevice::supportsSparseTextures() { return Current().sparseTextures; }
bool GraphicsDevice::supportsVertexPrograms() { return Current().drawing; }

}  // namespace Engine
