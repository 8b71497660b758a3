#pragma once

#include "engine/controls/graphics/graphic.h"

namespace Engine {
class Label;
}

/// Spaces the characters of the text beside it: spread evenly over its width, or apart by a fixed amount.
class TextSpacing : public Engine::MeshEffect {
 public:
  /// Spread the characters over the text's width; `textSpacing` is worked out again at each build.
  STORED bool averageSpacing = true;
  /// Extra advance for each character, in units.
  STORED float textSpacing = 1.f;

  /// When spreading: finds the text and aligns it middle left, so that the first character starts at the left edge.
  void RefalshComponet();
  void ModifyMesh(Engine::VertexBuilder& mesh) override;

 private:
  Weak<Engine::Label> m_text;
};
