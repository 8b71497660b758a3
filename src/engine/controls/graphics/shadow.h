#pragma once

#include "engine/controls/graphics/graphic.h"

namespace Engine {

/// A shifted copy of the graphic behind it.
class Shadow : public MeshEffect {
 public:
  PROPERTY const Color& effectColor() const { return m_effectColor; }
  void set_effectColor(const Color& value) { Change(m_effectColor, value); }
  PROPERTY const Vector2& effectDistance() const { return m_effectDistance; }
  void set_effectDistance(const Vector2& value) { Change(m_effectDistance, value); }
  /// Whether it fades with the graphic's colour.
  PROPERTY bool useGraphicAlpha() const { return m_useGraphicAlpha; }
  void set_useGraphicAlpha(bool value) { Change(m_useGraphicAlpha, value); }

  void ModifyMesh(VertexBuilder& mesh) override;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (std::exchange(field, value) != value) DirtyGraphic();
  }

  STORED Color m_effectColor{0.f, 0.f, 0.f, 0.5f};
  STORED Vector2 m_effectDistance{1.f, -1.f};
  STORED bool m_useGraphicAlpha = true;
};

/// Four shadows, one toward each corner.
class Outline : public Shadow {
 public:
  void ModifyMesh(VertexBuilder& mesh) override;
};

}  // namespace Engine
