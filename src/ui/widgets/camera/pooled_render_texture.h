#pragma once

#include "base/math/geometry.h"
#include "base/ref.h"
#include "engine/render/texture/render_texture.h"
#include "ui/widgets/graphic/m_image.h"

namespace UI::MUI {

/// The render texture that a raw-image widget shows and that a target (a camera or a video player) draws into: taken
/// from the engine's pool of temporary textures at the size of the widget's rectangle, and given back there exactly
/// once, when it is replaced, when the widget is disposed or when it is destroyed, taken off the raw image and the
/// target first. A texture that scripts hand over is held but never given to the pool.
class NATIVE PooledRenderTexture {
 public:
  PooledRenderTexture() = default;
  PooledRenderTexture(const PooledRenderTexture&) = delete;
  PooledRenderTexture& operator=(const PooledRenderTexture&) = delete;
  ~PooledRenderTexture() { GiveBack(); }

  const Ref<Engine::RenderTexture>& texture() const { return m_texture; }

  /// Gives back a texture whose width or height is not the rectangle's, then takes one, with a depth buffer, when none
  /// is held, and hands it to the image and the target. The size is the rectangle's rounded up to whole pixels and
  /// kept within 1 and the device's limit, so a rectangle of fractional size never matches and takes a fresh texture
  /// on each call.
  template <class Target>
  void FitTo(const Engine::Rect& rect, MRawImage& image, const Ref<Target>& target) {
    if (!Fits(rect)) TakeOff(image, target);
    if (!m_texture) Take(rect);
    image.set_texture(m_texture);
    if (target) target->set_targetTexture(m_texture);
  }
  /// Holds `texture` in place of the pooled one, which is taken off and goes back first. Nothing is attached.
  template <class Target>
  void Hold(const Ref<Engine::RenderTexture>& texture, MRawImage& image, const Ref<Target>& target) {
    if (texture == m_texture) return;
    TakeOff(image, target);
    m_texture = texture;
  }
  /// Takes the texture off the image and the target, where it is still theirs, and gives it back.
  template <class Target>
  void TakeOff(MRawImage& image, const Ref<Target>& target) {
    if (!m_texture) return;
    if (image.texture().get() == m_texture.get()) image.set_texture(nullptr);
    if (target && target->targetTexture() == m_texture) target->set_targetTexture(nullptr);
    GiveBack();
  }

 private:
  bool Fits(const Engine::Rect& rect) const;
  void Take(const Engine::Rect& rect);
  /// Back to the pool when it came from there; the holder is empty afterwards.
  void GiveBack();

  Ref<Engine::RenderTexture> m_texture;
  bool m_isPooled = false;
};

}  // namespace UI::MUI
