#pragma once

#include "engine/controls/graphics/graphic.h"
#include "engine/controls/text/text_generator.h"

namespace Engine {

/// The text control. `TextGenerator` describes its layout and tags. Moving it lays nothing out again.
class Label : public Graphic {
 public:
  PROPERTY const std::string& text() const { return m_text; }
  void set_text(const std::string& value) { ChangeMesh(m_text, value); }
  /// Setting none goes back to the default font.
  PROPERTY Ref<Font> font() const { return m_font ? m_font : Font::defaultFont(); }
  void set_font(const Ref<Font>& value);

  PROPERTY int fontSize() const { return m_fontSize; }
  void set_fontSize(int value) { ChangeMesh(m_fontSize, value); }
  PROPERTY FontStyle fontStyle() const { return m_fontStyle; }
  void set_fontStyle(FontStyle value) { ChangeMesh(m_fontStyle, value); }
  /// A factor.
  PROPERTY float lineSpacing() const { return m_lineSpacing; }
  void set_lineSpacing(float value) { ChangeMesh(m_lineSpacing, value); }
  PROPERTY bool supportRichText() const { return m_supportRichText; }
  void set_supportRichText(bool value) { ChangeMesh(m_supportRichText, value); }
  PROPERTY TextAnchor alignment() const { return m_alignment; }
  void set_alignment(TextAnchor value) { ChangeMesh(m_alignment, value); }
  /// Aligns the painted pixels, and not the font's boxes.
  PROPERTY bool alignByGeometry() const { return m_alignByGeometry; }
  void set_alignByGeometry(bool value) { ChangeMesh(m_alignByGeometry, value); }
  PROPERTY HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
  void set_horizontalOverflow(HorizontalWrapMode value) { ChangeMesh(m_horizontalOverflow, value); }
  PROPERTY VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
  void set_verticalOverflow(VerticalWrapMode value) { ChangeMesh(m_verticalOverflow, value); }
  /// Takes the largest size from `minSize` to `maxSize` that fits, in place of `fontSize`.
  PROPERTY bool bestFit() const { return m_bestFit; }
  void set_bestFit(bool value) { ChangeMesh(m_bestFit, value); }
  PROPERTY int minSize() const { return m_minSize; }
  void set_minSize(int value) { ChangeMesh(m_minSize, value); }
  PROPERTY int maxSize() const { return m_maxSize; }
  void set_maxSize(int value) { ChangeMesh(m_maxSize, value); }

  /// The canvas's scale.
  PROPERTY float pixelsPerUnit() const;
  TextSettings GetGenerationSettings(const Vector2& extents) const;
  /// Holds the layout of the last rebuild.
  PROPERTY TextGenerator& generator() const { return *m_generator; }

  Ref<Texture> mainTexture() const override;
  /// Unwrapped, and at the present width. Both are right at once, before any draw.
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexBuilder& mesh) override;
  bool SnapsToPixels() const override { return true; }

 private:
  STORED std::string m_text;
  STORED Ref<Font> m_font;
  STORED int m_fontSize = 14;
  STORED FontStyle m_fontStyle = FontStyle::Normal;
  STORED float m_lineSpacing = 1.f;
  STORED bool m_supportRichText = true;
  STORED TextAnchor m_alignment = TextAnchor::UpperLeft;
  STORED bool m_alignByGeometry = false;
  STORED HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
  STORED VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
  STORED bool m_bestFit = false;
  STORED int m_minSize = 10;
  STORED int m_maxSize = 40;
  const Ref<TextGenerator> m_generator = New<TextGenerator>();
};

}  // namespace Engine
