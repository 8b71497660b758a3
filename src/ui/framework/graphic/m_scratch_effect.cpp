#include "ui/framework/graphic/m_scratch_effect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "core/debug_build.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/material/material.h"
#include "engine/render/material/shader.h"
#include "engine/render/pipeline/graphics.h"
#include "engine/render/texture/render_texture.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace UI::UiEffect {
namespace {

constexpr std::string_view kScratchShader = "UI/ScrachTicket";
// Blends the brush over the record, so that its clear parts leave what was scratched before.
constexpr std::string_view kBrushShader = "Effect/AlphaBlended";
constexpr std::string_view kNoRecord = "获取不到renderTexture";

// Far beyond the record, where a stamp misses it anyway, and far within the range of an int.
constexpr int kPixelReach = 1 << 20;
constexpr float kReach = kPixelReach;

/// Gives the cover a material. A widget on the cover chooses its graphic's material again whenever its skin loads, so
/// the material goes through the widget, which keeps it as its own.
void GiveMaterial(Engine::RawImage& cover, const Ref<Engine::Material>& material) {
  if (const Ref<MUI::MUIGraphicBase> widget = cover.node().GetComponent<MUI::MUIGraphicBase>()) {
    widget->SetMaterial(material);
  } else {
    cover.set_material(material);
  }
}

/// Truncated toward zero; none for NaN or infinity. Far values are held within reach of the record, where they stamp
/// nothing, so that no conversion overflows.
std::optional<int> RecordPixel(float at) {
  if (!std::isfinite(at)) return std::nullopt;
  return static_cast<int>(std::clamp(at, -kReach, kReach));
}

}  // namespace

bool MScratchEffect::Handles(Engine::UiEvent kind) const {
  return kind == Engine::UiEvent::PointerDown || kind == Engine::UiEvent::PointerUp;
}

void MScratchEffect::OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>&) {
  m_isMove = kind == Engine::UiEvent::PointerDown;
}

void MScratchEffect::OnStart() {
  const Ref<Engine::RawImage> cover = MaskTexture.Lock();
  if (!cover) return Complain("no cover image");
  m_started = true;
  const Ref<Engine::Shader> shader = Engine::Shader::Find(kScratchShader);
  if (!shader) return Complain("no shader UI/ScrachTicket");
  m_renderTexture = Engine::RenderTexture::GetTemporary(kRecordSize, kRecordSize, 24);
  m_scratchMaterial = New<Engine::Material>(shader);
  m_scratchMaterial->SetTexture("_MainTex", cover->texture());
  m_scratchMaterial->SetTexture("_MaskTex", m_renderTexture);
  GiveMaterial(*cover, m_scratchMaterial);
  if (!m_renderTexture) Complain(kNoRecord);
}

void MScratchEffect::OnDestroy() {
  // The record goes back to the pool, where someone else may draw into it: the cover must stop showing it.
  const Ref<Engine::RawImage> cover = MaskTexture.Lock();
  if (cover && m_scratchMaterial && cover->material() == m_scratchMaterial) GiveMaterial(*cover, nullptr);
  if (m_renderTexture) Engine::RenderTexture::ReleaseTemporary(std::exchange(m_renderTexture, nullptr));
}

void MScratchEffect::DropReferences() {
  m_FinshCallBack = nullptr;
  m_scratchMaterial = nullptr;
  m_brushMaterial = nullptr;
}

void MScratchEffect::OnUpdate() {
  if (!m_started || !m_renderTexture) return;
  const Ref<Engine::RawImage> blank = blankTexture.Lock();
  const Ref<Engine::RawImage> cover = MaskTexture.Lock();
  if (!blank || !cover) return Complain("no blank or cover image");
  if (!m_DrawBlack && blank->texture() && cover->texture()) DrawBlank();
  if (m_isMove && m_DrawBlack) OnMouseMove(Vector2(Engine::Input::mousePosition()));
}

void MScratchEffect::DrawBlank() {
  const Ref<Engine::RawImage> blank = blankTexture.Lock();
  if (!m_renderTexture || !blank || !blank->texture()) return;
  Engine::Graphics::Blit(blank->texture(), m_renderTexture);
  Engine::RenderTexture::set_active(nullptr);
  m_DrawBlack = true;
}

Ref<Engine::Camera> MScratchEffect::CoverCamera(const Engine::RawImage& cover) const {
  const Ref<Engine::Canvas> canvas = cover.canvas();
  return canvas ? canvas->worldCamera() : nullptr;
}

void MScratchEffect::OnMouseMove(const Vector2& screenPos) {
  const Ref<Engine::RawImage> cover = MaskTexture.Lock();
  if (!cover) return Complain("no cover image");
  if (!std::isfinite(screenPos.x) || !std::isfinite(screenPos.y)) return;
  Vector2 local;
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(cover->rectTransform(), screenPos,
                                                                        CoverCamera(*cover), local)) {
    local = Vector2::zero;
  }
  // Every stamp passes here, many a frame: only a developer's build tells of them.
  if constexpr (kIsDebugBuild) {
    IU::Log(fmt::format("OnMouseMove:({}, {})\n uiLocalPos: ({}, {})", screenPos.x, screenPos.y, local.x, local.y));
  }

  const Rect area = cover->rectTransform().rect();
  if (!(area.width > 0.f && area.height > 0.f)) return Complain("the cover has no size");
  const std::optional<int> x = RecordPixel((local.x - area.x) / area.width * kRecordSize);
  const std::optional<int> y = RecordPixel(kRecordSize - (local.y - area.y) / area.height * kRecordSize);
  if (x && y) Draw(*x, *y);
}

void MScratchEffect::Draw(int x, int y) {
  if (!m_renderTexture) return Complain(kNoRecord);
  if (!Stamp(x, y)) return;
  Measure();
  Engine::RenderTexture::set_active(nullptr);
  if (m_scratched >= FillRate && m_FinshCallBack) {
    const Delegate<void(bool)> callback = std::exchange(m_FinshCallBack, nullptr);
    callback(true);
  }
}

bool MScratchEffect::Stamp(int x, int y) {
  // Scripts may pass any numbers.
  x = std::clamp(x, -kPixelReach, kPixelReach);
  y = std::clamp(y, -kPixelReach, kPixelReach);
  const Ref<Engine::RawImage> brush = brushTexture.Lock();
  if (!brush || !brush->texture()) return Complain("no brush image or texture"), false;
  if (!m_brushMaterial) {
    const Ref<Engine::Shader> shader = Engine::Shader::Find(kBrushShader);
    if (!shader) return Complain("no brush shader"), false;
    m_brushMaterial = New<Engine::Material>(shader);
  }
  m_brushMaterial->set_mainTexture(brush->texture());

  // Record pixels run down from the top; the record's texture coordinates run up from the bottom.
  const Rect size = brush->rectTransform().rect();
  const int width = RecordPixel(size.width).value_or(0);
  const int height = RecordPixel(size.height).value_or(0);
  const float left = static_cast<float>(x - width / 2);
  const float top = static_cast<float>(y - height / 2);
  const Rect area(left / kRecordSize, 1.f - (top + height) / kRecordSize, static_cast<float>(width) / kRecordSize,
                  static_cast<float>(height) / kRecordSize);
  Engine::RenderTexture::set_active(m_renderTexture);
  Engine::Graphics::DrawQuad(*m_brushMaterial, 0, area, {0.f, 0.f, 1.f, 1.f});
  return true;
}

void MScratchEffect::Measure() {
  const std::vector<Color32> pixels = m_renderTexture->ReadPixels({0, 0, kRecordSize, kRecordSize});
  const auto full = std::count_if(pixels.begin(), pixels.end(), [](const Color32& pixel) { return pixel.r == 255; });
  m_scratched = pixels.empty() ? 0.f : static_cast<float>(full) / static_cast<float>(pixels.size());
}

void MScratchEffect::Complain(std::string_view fault) {
  if (m_complaints.find(fault) != std::string::npos) return;
  m_complaints.append(fault).append("\n");
  if (fault == kNoRecord) return Engine::Log::Error(std::string(fault));
  Engine::Log::Warning(fmt::format("MScratchEffect on {}: {}", node().name(), fault));
}

}  // namespace UI::UiEffect
