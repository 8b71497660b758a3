#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/controls/events/ui_event.h"
#include "engine/controls/graphics/image.h"

namespace Engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace Engine

namespace UI::UiEffect {

/// Turns its cover image into a scratch card. A 256 x 256 record of where the card was scratched lies over the cover:
/// it starts as the blank texture, and while a pointer that went down on the card is held, the brush is stamped into
/// it under the pointer each frame. The cover is drawn through "UI/ScrachTicket", which shows it where the record's
/// red is below 1 and lets what lies beneath show through where it is 1. Once that fraction of the record reaches
/// `FillRate` the completion callback is called, once.
///
/// The three images are set in the editor. Until the blank and the cover have textures it only waits. A missing
/// image, shader or record is logged once, and the card then does nothing.
class MScratchEffect : public Engine::Component, public Engine::IUiEventHandler {
 public:
  static constexpr int kRecordSize = 256;

  /// Its texture is the brush; its width and height, in record pixels, the size of a stamp. The brush should write red
  /// 1 where it scratches.
  STORED Weak<Engine::RawImage> brushTexture;
  /// Its texture fills the record before scratching starts, and should keep red below 1.
  STORED Weak<Engine::RawImage> blankTexture;
  /// The cover: it takes the scratch material, and the record spans its rectangle.
  STORED Weak<Engine::RawImage> MaskTexture;
  /// The fraction of record pixels, 0..1, that must be scratched for completion.
  STORED float FillRate = 0.8f;

  /// Called with true at completion, then dropped. Setting one again allows one more call.
  void SetData(const Delegate<void(bool)>& callback) { m_FinshCallBack = callback; }

  /// Fills the record with the blank texture.
  virtual void DrawBlank();
  /// Stamps the brush centred on (x, y) in record pixels, measured from the top left, and checks for completion.
  virtual void Draw(int x, int y);
  /// Stamps under a screen point, anywhere over the cover's plane; a point that is no number stamps nothing.
  virtual void OnMouseMove(const Vector2& screenPos);

  /// How much of the record is scratched, 0..1; 0 without one.
  PROPERTY float scratchedFraction() const { return m_scratched; }
  PROPERTY bool isScratching() const { return m_isMove; }
  /// The record, once it is made.
  PROPERTY const Ref<Engine::RenderTexture>& renderTexture() const { return m_renderTexture; }

  NATIVE bool Handles(Engine::UiEvent kind) const override;
  NATIVE void OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DropReferences() override;

 private:
  void OnUpdate() override;
  /// The cover's canvas camera; none for a canvas drawn over the screen.
  Ref<Engine::Camera> CoverCamera(const Engine::RawImage& cover) const;
  /// False when there is nothing to stamp with.
  bool Stamp(int x, int y);
  /// Reads the record back and counts the pixels whose red is full.
  void Measure();
  /// Once for each kind of fault.
  void Complain(std::string_view fault);

  Ref<Engine::RenderTexture> m_renderTexture;
  Ref<Engine::Material> m_scratchMaterial;
  Ref<Engine::Material> m_brushMaterial;
  Delegate<void(bool)> m_FinshCallBack;
  std::string m_complaints;
  float m_scratched = 0.f;
  bool m_isMove = false;
  bool m_DrawBlack = false;
  bool m_started = false;
};

}  // namespace UI::UiEffect
