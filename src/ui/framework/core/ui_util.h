#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "base/list.h"
#include "base/math/color.h"
#include "base/math/geometry.h"
#include "engine/scene/node.h"
#include "ui/framework/core/state_block.h"

namespace Engine {
class Canvas;
class Sprite;
}  // namespace Engine

namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

namespace UI {

/// The UI's small shared routines. Colour texts are read as 0xRRGGBB with alpha 1, but written as 0xRRGGBBAA without
/// leading zeros: the outline and shadow settings pair the two forms, and saved texts rely on both. The searches and
/// clones are methods of the one instance in `IU::uiUtil`, so that the game can override them.
class UIUtil : public Object {
 public:
  // ----- Colours and texts

  /// Hexadecimal after an optional "#" or "0x"; only the low 24 bits count. None or an empty text is white. Throws
  /// `FormatError` for a text that is not hexadecimal.
  static Engine::Color NewColor(const std::optional<std::string>& text);
  static Engine::Color NewColor(int64_t rgb);
  /// Each channel times 255, rounded half to even, packed as 0xRRGGBBAA and read as a signed number: an opaque red
  /// is negative. Take it as `uint32_t` for the packed bits.
  static int32_t ColorToInt(const Engine::Color& color);
  /// "0x" and the packed bits in upper-case hexadecimal.
  static std::string ColorToStr(const Engine::Color& color);
  /// Exactly "1" or "true".
  static bool ConvertStrToBool(const std::optional<std::string>& text);
  /// "true", or nothing at all for false: scripts test the result for nil.
  static std::optional<std::string> ConvertBoolToStr(bool value);
  /// Rounded to `num` decimals, halves away from zero. `num` is taken within 0..9.
  static float CalEffectiveValue(float v, int num);
  /// Copies each stored field of the source that has a value to the target's property, or stored field, of the same
  /// name, converted to its type: texts become numbers, flags or enumerators, numbers texts, and a number a whole one
  /// rounded half to even. A value that does not convert is passed over.
  static void BindJsonPro(const Ref<Object>& source, const Ref<Object>& target);

  // ----- Geometry

  /// The corners of a quad whose pivot, given in units from its lower left, sits at `pos`: lower left, upper left,
  /// upper right, lower right, turned counter-clockwise about `pos` by `angle` degrees. Writes the first four entries,
  /// and gives the list: a script's table arrives as a copy.
  static Ref<List<Engine::Vector2>> CalPosArray(const Engine::Vector2& pos, const Engine::Vector2& pivot, float width,
                                                float height, float angle, const Ref<List<Engine::Vector2>>& corners);
  NATIVE static void CalPosArray(const Engine::Vector2& pos, const Engine::Vector2& pivot, float width, float height,
                                 float angle, std::span<Engine::Vector2, 4> corners);
  /// Turns `tV2` about the centre, keeps the result there and gives it.
  static Engine::Vector2 CalPosRotateAroundPt(const Engine::Vector2& center, float cos, float sin);
  /// The sprite's pixels per unit over the canvas's reference; 100 stands in for either when it is missing.
  static float CalcPixelsPerUnit(const Ref<Engine::Sprite>& sprite, const Ref<Engine::Canvas>& canvas);
  /// Borders (left, bottom, right, top) shrunk in proportion where a pair is wider than the rectangle.
  static Engine::Vector4 GetAdjustedBorders(const Engine::Vector4& border, const Engine::Rect& rect);
  /// Nine quads of four corners, column by column, for the sliced drawing of a bordered sprite. Writes nothing for a
  /// sprite without a border, or a list shorter than 36.
  static void GenerateSlicedSprite(const Ref<Engine::Sprite>& sprite, const Engine::Rect& rect,
                                   List<Engine::Vector2>& positions, List<Engine::Vector2>& uvs,
                                   const Ref<Engine::Canvas>& canvas);

  // ----- Searches and clones

  /// The child of that name, else with `searchDeeper` the first match in each child's tree in turn.
  virtual Ref<Engine::Node> FindTfChild(const Ref<Engine::Node>& parent, const std::string& name, bool searchDeeper);
  virtual Ref<Engine::Node> FindGoChild(const Ref<Engine::Node>& parent, const std::string& name, bool searchDeeper);
  /// The component of the type on the node, else on its nearest ancestor that has one.
  virtual Ref<Engine::Component> FindInParents(const Ref<Engine::Node>& node, const Type& type);
  template <class T>
  NATIVE Ref<T> FindInParents(const Ref<Engine::Node>& node) {
    return Cast<T>(FindInParents(node, TypeOf<T>()));
  }
  /// A copy of the node, or of its descendant of that name, under `parent`, with the source's rectangle whatever the
  /// new parent's. None when the descendant is missing.
  virtual Ref<Engine::Node> CLone(const Ref<Engine::Node>& source, const Ref<Engine::Node>& parent,
                                  const std::string& cloneChildName);
  /// The parent's child of that name, else a copy of the source under the parent, given that name.
  virtual Ref<Engine::Node> TryCLone(const Ref<Engine::Node>& source, const Ref<Engine::Node>& parent,
                                     const std::string& childName);

  // The same for widgets: each gives the widget on the node it finds or makes, or none.

  /// The widget on the node that `FindTfChild` finds under the parent widget's node.
  virtual Ref<MUI::MUIBase> FindChild(const Ref<MUI::MUIBase>& parent, const std::string& name, bool searchDeeper);
  virtual Ref<MUI::MUIBase> CLone(const Ref<MUI::MUIBase>& source, const Ref<MUI::MUIBase>& parent,
                                  const std::string& cloneChildName);
  /// The parent's direct child widget of that name, else a copy of the source under the parent, given that name.
  virtual Ref<MUI::MUIBase> TryCLone(const Ref<MUI::MUIBase>& source, const Ref<MUI::MUIBase>& parent,
                                     const std::string& childName);
  /// The widget on the parent's child of that name, else on a copy of the source under the parent, given that name.
  virtual Ref<MUI::MUIBase> TryCLone(const Ref<MUI::MUIBase>& source, const Ref<Engine::Node>& parent,
                                     const std::string& childName);

  /// True only inside the layout editor.
  static inline bool MUI_EDITOR = false;
  static inline bool useZWrite = false;
  /// The sort order of drag copies.
  static inline int cloneLayer = 6000;
  /// Scratch values that the widgets share; `CalPosRotateAroundPt` turns `tV2`.
  static inline Engine::Vector2 tV2;
  static inline Engine::Vector3 tV3;
  static inline Engine::Vector4 tV4;
  static inline Engine::Rect tRect;
};

}  // namespace UI
