/*
 * Gathers what a label stores into one `TextSettings` and hands it to a generator, which measures
 * the text or makes its quads. The settings are built afresh for each question and differ only in
 * their extents, so a measurement and the mesh cannot disagree about style.
 */
#include "engine/controls/text/label.h"

#include "engine/controls/canvas/canvas.h"
#include "engine/render/texture/texture.h"

namespace Engine {

void Label::set_font(const Ref<Font>& value) {
  // The font also decides `mainTexture()`, so more than the mesh is out of date after a change.
  if (std::exchange(m_font, value) != value) SetAllDirty();
}

float Label::pixelsPerUnit() const {
  const Ref<Canvas> owner = canvas();
  return owner ? owner->scaleFactor() : 1.f;
}

TextSettings Label::GetGenerationSettings(const Vector2& extents) const {
  return {.font = m_font,
          .color = color(),
          .fontSize = m_fontSize,
          .fontStyle = m_fontStyle,
          .lineSpacing = m_lineSpacing,
          .richText = m_supportRichText,
          .alignment = m_alignment,
          .alignByGeometry = m_alignByGeometry,
          .horizontalOverflow = m_horizontalOverflow,
          .verticalOverflow = m_verticalOverflow,
          .bestFit = m_bestFit,
          .minSize = m_minSize,
          .maxSize = m_maxSize,
          .extents = extents,
          .pivot = rectTransform().pivot(),
          .scaleFactor = pixelsPerUnit()};
}

Ref<Texture> Label::mainTexture() const { return font()->texture(); }

float Label::preferredWidth() const {
  // The static call wraps nothing, so it needs no extents and leaves the kept lines of
  // `m_generator` alone.
  return TextGenerator::GetPreferredWidth(m_text, GetGenerationSettings(Vector2::zero));
}

float Label::preferredHeight() const {
  // Asked with the width that the mesh will have, so the lines broken here can serve
  // `OnPopulateMesh`.
  return m_generator->PreferredHeight(m_text, GetGenerationSettings({rectTransform().rect().width, 0.f}));
}

void Label::OnPopulateMesh(VertexBuilder& mesh) {
  m_generator->Populate(m_text, GetGenerationSettings(rectTransform().rect().size()));
  mesh.AddQuads(m_generator->vertices());
}

}  // namespace Engine
