/*
 * Moves the characters of a laid-out text sideways, taking every four vertices as one character.
 * When spreading, it first works the spacing out from the label's width and font size.
 */
#include "ui/framework/graphic/text_spacing.h"

#include "engine/controls/text/label.h"

void TextSpacing::RefalshComponet() {
  if (!averageSpacing) return;
  Ref<Engine::Label> label = m_text.Lock();
  if (!label) m_text = label = node().GetComponent<Engine::Label>();
  if (label) label->set_alignment(Engine::TextAnchor::MiddleLeft);
}

void TextSpacing::ModifyMesh(Engine::VertexBuilder& mesh) {
  const int vertices = mesh.vertexCount();
  if (!isActiveAndEnabled() || vertices == 0) return;
  const int quads = vertices / 4;
  if (averageSpacing) {
    RefalshComponet();
    if (const Ref<Engine::Label> label = m_text.Lock()) {
      const float width = label->rectTransform().sizeDelta().x;
      const float fontSize = static_cast<float>(label->fontSize());
      if (quads == 1) {
        // One character sits in the middle.
        textSpacing = (width - fontSize) / 2.f;
        // With width 100 and font size 20 the character moves by 40 and covers 40 to 60.
        for (int v = 0; v < vertices; ++v) {
          Engine::UiVertex vertex = mesh.GetVertex(v);
          vertex.position.x += textSpacing;
          mesh.SetVertex(v, vertex);
        }
        return;
      }
      // Full-width characters, as wide as the font size, end at the right edge.
      textSpacing = (width - fontSize) / static_cast<float>(quads - 1) - fontSize;
    }
  }
  // The first quad stays and quad n moves by n spacings. Width 200, font size 20 and 5 quads give
  // 180 / 4 - 20 = 25, so the last quad moves from 80 to 180 and ends at 200.
  for (int v = 4; v < quads * 4; ++v) {
    Engine::UiVertex vertex = mesh.GetVertex(v);
    vertex.position.x += textSpacing * static_cast<float>(v / 4);
    mesh.SetVertex(v, vertex);
  }
}
