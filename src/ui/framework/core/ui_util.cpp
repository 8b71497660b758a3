/*
 * Helpers for colours and texts, for copying members between objects by name, for quad and
 * nine-slice geometry, and for finding and cloning nodes. The geometry helpers that take lists
 * write into entries the caller has already made and never grow them. The widget versions of the
 * searches and clones mostly go through the node versions and then take the widget from the
 * resulting node, so a node without a widget comes back as none. `tV2` carries the point into and
 * out of `CalPosRotateAroundPt`, so its value matters between calls.
 */
#include "ui/framework/core/ui_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/math/scalar.h"
#include "base/text/number.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/log.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI {

namespace {

using Engine::Vector2;

// Stands in for a missing sprite or canvas alike, so with neither the ratio in `CalcPixelsPerUnit`
// is 1.
constexpr float kDefaultPixelsPerUnit = 100.f;
// Nine cells of four corners each; neighbouring cells do not share vertices.
constexpr int kSlicedVertices = 36;

// Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. Higher bits are ignored and alpha
// is always 1: 0xFF8000 gives red 1, green about 0.502 and blue 0.
Engine::Color FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, 1.f};
}

/// Within 0 to 255 (none for what is no number), so that a channel never reaches into the next one's bits.
uint32_t ToByte(float channel) {
  // Written as a negated comparison so that NaN, for which every comparison is false, ends up here
  // along with zero and negative values.
  if (!(channel > 0.f)) return 0;
  return static_cast<uint32_t>(std::nearbyint(std::min(static_cast<double>(channel), 1.) * 255.));
}

// Turns counter-clockwise with y pointing up: (3, 1) around (1, 1) with cosine 0 and sine 1
// becomes (1, 3).
Vector2 Turned(const Vector2& point, const Vector2& center, float cos, float sin) {
  const float x = point.x - center.x, y = point.y - center.y;
  return {center.x + x * cos - y * sin, center.y + x * sin + y * cos};
}

/// The value in the form that a member of that shape takes; nothing when it does not convert.
Any Converted(const Any& value, const Shape& shape) {
  using Kind = Shape::Kind;
  const bool isText = value.kind() == Any::Kind::Text;
  switch (shape.kind) {
    case Kind::Text:
      if (isText) return value;
      if (value.kind() == Any::Kind::Integer) return std::to_string(value.integer());
      if (value.kind() == Any::Kind::Real) return Text::FromDouble(value.real());
      if (value.kind() == Any::Kind::Flag) return value.flag() ? "true" : "false";
      return {};
    case Kind::Flag:
      // Text always converts, and anything but "1" or "true" becomes false. Numbers do not convert
      // to a flag.
      if (isText) return UIUtil::ConvertStrToBool(value.text());
      return value.kind() == Any::Kind::Flag ? value : Any();
    case Kind::Real:
      if (!isText) return value.IsNumber() ? value : Any();
      if (const auto real = Text::TryParse<double>(value.text())) return *real;
      return {};
    case Kind::Integer:
    case Kind::Enumeration: {
      // An enumeration's text is tried as a value name first; if that fails it is read as a number
      // like any other.
      if (isText && shape.kind == Kind::Enumeration && shape.type) {
        if (const auto named = shape.type().ValueOf(value.text(), true)) return *named;
      }
      const std::optional<double> number = isText                               ? Text::TryParse<double>(value.text())
                                           : value.kind() == Any::Kind::Integer ? std::optional(double(value.integer()))
                                           : value.kind() == Any::Kind::Real    ? std::optional(value.real())
                                                                                : std::nullopt;
      // Infinities and NaN have no integer form. Flags and other kinds arrive here without a
      // number and do not convert either.
      if (!number || !std::isfinite(*number)) return {};
      // Rounds to the nearest integer, with halves going to the even one in the default rounding
      // mode: 2.6 becomes 3 and 2.5 becomes 2.
      return static_cast<int64_t>(std::nearbyint(*number));
    }
    default:
      // Other shapes get the value unchanged; accepting or refusing it is left to the member's
      // setter.
      return value.kind() == Any::Kind::Nothing ? Any() : value;
  }
}

}  // namespace

// ----- Colours and texts

Engine::Color UIUtil::NewColor(const std::optional<std::string>& text) {
  // No text and empty text both mean white. That default always parses, so the throw below can
  // read `*text`.
  std::string_view digits = text.value_or("").empty() ? "FFFFFF" : std::string_view(*text);
  if (digits.starts_with('#')) {
    digits.remove_prefix(1);
  } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
  }
  const std::optional<uint64_t> value = Text::TryParseHex<uint64_t>(digits);
  // Up to 32 bits are accepted, but `FromRgb` drops the top byte: "80FF0000" is opaque red.
  if (!value || *value > 0xFFFFFFFFu) throw FormatError("\"{}\" is no hexadecimal colour", *text);
  return FromRgb(static_cast<uint32_t>(*value));
}

// Only the low 24 bits count, so -1 is white.
Engine::Color UIUtil::NewColor(int64_t rgb) { return FromRgb(static_cast<uint32_t>(rgb)); }

// Red goes in the top byte and alpha in the lowest, unlike the RGB layout that `NewColor` reads,
// so the result cannot be passed back to it. Opaque red is 0xFF0000FF, which is negative as a
// signed number.
int32_t UIUtil::ColorToInt(const Engine::Color& color) {
  return static_cast<int32_t>(ToByte(color.r) << 24 | ToByte(color.g) << 16 | ToByte(color.b) << 8 | ToByte(color.a));
}

std::string UIUtil::ColorToStr(const Engine::Color& color) {
  // Unsigned, so that no minus sign appears. There is no zero padding: opaque black is "0xFF".
  return fmt::format("0x{:X}", static_cast<uint32_t>(ColorToInt(color)));
}

// Case counts, so "True" is false; so is having no text.
bool UIUtil::ConvertStrToBool(const std::optional<std::string>& text) { return text == "1" || text == "true"; }

// False is written as no text rather than "false"; `ConvertStrToBool` reads that back as false.
std::optional<std::string> UIUtil::ConvertBoolToStr(bool value) {
  return value ? std::optional<std::string>("true") : std::nullopt;
}

float UIUtil::CalEffectiveValue(float v, int num) {
  // In double, as the float's own value: 2.345 is a shade above 2.345 and rounds up, as authors expect.
  const double scale = std::pow(10., std::clamp(num, 0, 9));
  // Halves round away from zero: -2.5 with no decimals gives -3. The count of decimals is limited
  // to 0 to 9, so a negative one rounds to whole numbers.
  return static_cast<float>(std::round(static_cast<double>(v) * scale) / scale);
}

// Pairs members by name and converts each value to the shape of the target's member. Source
// members without a counterpart are passed over, and target members without one keep their values.
void UIUtil::BindJsonPro(const Ref<Object>& source, const Ref<Object>& target) {
  if (!source || !target) return;
  const Type& sourceType = source->GetType();
  const Type& targetType = target->GetType();
  // Properties first, then fields, so that a field's value wins over a property that shows it.
  for (const std::vector<const Type::Member*>& members : {sourceType.Properties(), sourceType.StoredFields()}) {
    for (const Type::Member* from : members) {
      if (!from->get) continue;
      const Type::Member* to = targetType.FindProperty(from->name);
      // A target property that is missing or has no setter gives way to a stored field of the same
      // name.
      if (!to || !to->set) to = targetType.FindStored(from->name);
      if (!to || !to->set) continue;
      // A member that cannot be read or is out of the other's range is logged and passed over.
      Engine::Guarded([&] {
        const Any value = from->get(*source);
        // An empty source value leaves the target's member alone instead of clearing it, as does
        // one that does not convert.
        if (value.empty()) return;
        if (const Any converted = Converted(value, *to->shape); !converted.empty()) to->set(*target, converted);
      });
    }
  }
}

// ----- Geometry

Ref<List<Vector2>> UIUtil::CalPosArray(const Vector2& pos, const Vector2& pivot, float width, float height, float angle,
                                       const Ref<List<Vector2>>& corners) {
  std::array<Vector2, 4> quad;
  CalPosArray(pos, pivot, width, height, angle, quad);
  // `corners` must already hold four entries; they are overwritten in place and the same list is
  // returned.
  for (int i = 0; i < 4; ++i) corners->At(i) = quad[i];
  return corners;
}

void UIUtil::CalPosArray(const Vector2& pos, const Vector2& pivot, float width, float height, float angle,
                         std::span<Vector2, 4> corners) {
  // The pivot is a distance from the lower left corner, not a fraction of the size. Position (100,
  // 50), pivot (20, 10) and size 40 by 20 give left 80, bottom 40, right 120 and top 60.
  const float left = pos.x - pivot.x, bottom = pos.y - pivot.y;
  const float right = pos.x + width - pivot.x, top = pos.y + height - pivot.y;
  corners[0] = {left, bottom};
  corners[1] = {left, top};
  corners[2] = {right, top};
  corners[3] = {right, bottom};
  // Whole turns stop here, which keeps the corners exact; the sine of a full turn in radians is
  // not quite zero in floating point.
  if (std::fmod(angle, 360.f) == 0.f) return;
  const float radians = angle * Engine::Math::Deg2Rad;
  // The angle is in degrees and the turn goes around `pos`, the point where the pivot lies.
  for (Vector2& corner : corners) corner = Turned(corner, pos, std::cos(radians), std::sin(radians));
}

// The point to turn is whatever `tV2` holds, and the result replaces it. Set `tV2` before each
// call, or the turns add up.
Vector2 UIUtil::CalPosRotateAroundPt(const Vector2& center, float cos, float sin) {
  tV2 = Turned(tV2, center, cos, sin);
  return tV2;
}

float UIUtil::CalcPixelsPerUnit(const Ref<Engine::Sprite>& sprite, const Ref<Engine::Canvas>& canvas) {
  const float spritePixels = sprite ? sprite->pixelsPerUnit() : kDefaultPixelsPerUnit;
  const float reference = canvas ? canvas->referencePixelsPerUnit() : kDefaultPixelsPerUnit;
  // Sprite pixels per UI unit: a sprite of 200 on a canvas of 100 gives 2, so a border of 20
  // pixels takes 10 units.
  return spritePixels / reference;
}

Engine::Vector4 UIUtil::GetAdjustedBorders(const Engine::Vector4& border, const Engine::Rect& rect) {
  Engine::Vector4 adjusted = border;
  const auto fit = [](float& low, float& high, float room) {
    const float both = low + high;
    // Opposite borders that do not fit shrink in proportion: 30 and 10 in a width of 20 become 15
    // and 5. The test for zero avoids dividing by it when the room is negative.
    if (both == 0.f || both <= room) return;
    low *= room / both;
    high *= room / both;
  };
  fit(adjusted.x, adjusted.z, rect.width);
  fit(adjusted.y, adjusted.w, rect.height);
  return adjusted;
}

void UIUtil::GenerateSlicedSprite(const Ref<Engine::Sprite>& sprite, const Engine::Rect& rect, List<Vector2>& positions,
                                  List<Vector2>& uvs, const Ref<Engine::Canvas>& canvas) {
  // Without a sprite or a border nothing is written, so the lists keep their old contents; the
  // same goes for lists with fewer than 36 entries.
  if (!sprite || sprite->border() == Engine::Vector4::zero) return;
  if (positions.Count() < kSlicedVertices || uvs.Count() < kSlicedVertices) return;
  const Engine::Rect outer = sprite->outerUv(), inner = sprite->innerUv();
  const Engine::Vector4 padding = sprite->padding();
  const float perUnit = CalcPixelsPerUnit(sprite, canvas);
  // Converted to UI units before fitting, because `rect` is in those units.
  const Engine::Vector4 border = GetAdjustedBorders(sprite->border() / perUnit, rect);

  // The four vertical grid lines from left to right. A rectangle at 0 of width 100 with borders 10
  // and 20 and no padding gives 0, 10, 80 and 100; padding draws only the outer two inwards. `us`
  // pairs with these by index, so the stretching falls to the middle column.
  const std::array<float, 4> xs = {rect.x + padding.x / perUnit, rect.x + border.x, rect.x + rect.width - border.z,
                                   rect.x + rect.width - padding.z / perUnit};
  const std::array<float, 4> ys = {rect.y + padding.y / perUnit, rect.y + border.y, rect.y + rect.height - border.w,
                                   rect.y + rect.height - padding.w / perUnit};
  const std::array<float, 4> us = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
  const std::array<float, 4> vs = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
  int next = 0;
  // Cells go column by column, each from the bottom up, with corners in the order lower left,
  // upper left, upper right, lower right as in `CalPosArray`. The centre cell (1, 1) fills entries
  // 16 to 19.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (const auto& [column, row] :
           {std::pair(i, j), std::pair(i, j + 1), std::pair(i + 1, j + 1), std::pair(i + 1, j)}) {
        positions.At(next) = {xs[column], ys[row]};
        uvs.At(next++) = {us[column], vs[row]};
      }
    }
  }
}

// ----- Searches and clones

Ref<Engine::Node> UIUtil::FindTfChild(const Ref<Engine::Node>& parent, const std::string& name, bool searchDeeper) {
  if (!parent || name.empty()) return nullptr;
  if (Ref<Engine::Node> child = parent->FindChild(name)) return child;
  if (!searchDeeper) return nullptr;
  // Direct children have been tried by now, so they win over deeper nodes. After that each child's
  // whole subtree is searched before the next child's, so a deep match under the first child beats
  // a shallower one under the second. The parent itself is never a result.
  for (int i = 0; i < parent->childCount(); ++i) {
    if (Ref<Engine::Node> found = FindTfChild(&parent->GetChild(i), name, true)) return found;
  }
  return nullptr;
}

Ref<Engine::Node> UIUtil::FindGoChild(const Ref<Engine::Node>& parent, const std::string& name, bool searchDeeper) {
  return FindTfChild(parent, name, searchDeeper);
}

Ref<Engine::Component> UIUtil::FindInParents(const Ref<Engine::Node>& node, const Type& type) {
  // Starts at the node itself, so a component on it wins over one on an ancestor.
  for (Ref<Engine::Node> at = node; at; at = at->parent()) {
    if (Ref<Engine::Component> found = at->GetComponent(type)) return found;
  }
  return nullptr;
}

Ref<Engine::Node> UIUtil::CLone(const Ref<Engine::Node>& source, const Ref<Engine::Node>& parent,
                                const std::string& cloneChildName) {
  // The child may lie at any depth below `source`. When it is not found nothing is cloned.
  const Ref<Engine::Node> original = cloneChildName.empty() ? source : FindTfChild(source, cloneChildName, true);
  if (!original) return nullptr;
  const Ref<Engine::Node> copy = original->Clone(parent);
  const Ref<Engine::RectTransform> from = original->GetComponent<Engine::RectTransform>();
  if (!from) return copy;
  // In this order, so that the copy keeps the source's layout under whatever parent it has.
  Engine::RectTransform& to = Engine::RectTransform::Of(*copy);
  to.set_anchoredPosition(from->anchoredPosition());
  to.set_anchoredPosition3D(from->anchoredPosition3D());
  to.set_anchorMax(from->anchorMax());
  to.set_anchorMin(from->anchorMin());
  to.set_offsetMax(from->offsetMax());
  to.set_offsetMin(from->offsetMin());
  to.set_pivot(from->pivot());
  to.set_sizeDelta(from->sizeDelta());
  // The scale is kept on the node rather than the rectangle, so it is copied separately.
  copy->set_localScale(original->localScale());
  return copy;
}

Ref<Engine::Node> UIUtil::TryCLone(const Ref<Engine::Node>& source, const Ref<Engine::Node>& parent,
                                   const std::string& childName) {
  if (parent && !childName.empty()) {
    // A direct child of that name is returned as it is, without a look at `source`, so repeated
    // calls with one name yield the same node. With no parent or an empty name a new copy is made
    // each time.
    if (Ref<Engine::Node> existing = parent->FindChild(childName)) return existing;
  }
  const Ref<Engine::Node> copy = CLone(source, parent, "");
  // The name is what lets the next call find this copy.
  if (copy && !childName.empty()) copy->set_name(childName);
  return copy;
}

namespace {

Ref<MUI::MUIBase> WidgetOn(const Ref<Engine::Node>& node) {
  return node ? node->GetComponent<MUI::MUIBase>() : nullptr;
}
Ref<Engine::Node> NodeOf(const Ref<MUI::MUIBase>& widget) { return widget ? &widget->node() : nullptr; }

}  // namespace

Ref<MUI::MUIBase> UIUtil::FindChild(const Ref<MUI::MUIBase>& parent, const std::string& name, bool searchDeeper) {
  // The name alone decides the match: if the first node found carries no widget the result is
  // none, and the search does not go on.
  return WidgetOn(FindTfChild(NodeOf(parent), name, searchDeeper));
}

Ref<MUI::MUIBase> UIUtil::CLone(const Ref<MUI::MUIBase>& source, const Ref<MUI::MUIBase>& parent,
                                const std::string& cloneChildName) {
  return source ? WidgetOn(CLone(NodeOf(source), NodeOf(parent), cloneChildName)) : nullptr;
}

Ref<MUI::MUIBase> UIUtil::TryCLone(const Ref<MUI::MUIBase>& source, const Ref<MUI::MUIBase>& parent,
                                   const std::string& childName) {
  if (parent && !childName.empty()) {
    // Here a child of that name counts only if it carries a widget; otherwise a copy is made
    // beside it.
    if (Ref<MUI::MUIBase> existing = WidgetOn(parent->node().FindChild(childName))) return existing;
  }
  const Ref<MUI::MUIBase> copy = CLone(source, parent, "");
  if (copy && !childName.empty()) copy->node().set_name(childName);
  return copy;
}

Ref<MUI::MUIBase> UIUtil::TryCLone(const Ref<MUI::MUIBase>& source, const Ref<Engine::Node>& parent,
                                   const std::string& childName) {
  // Unlike the version with a widget parent, this one needs a source even when the child exists,
  // and an existing child without a widget gives none instead of a new copy.
  return source ? WidgetOn(TryCLone(NodeOf(source), parent, childName)) : nullptr;
}

}  // namespace UI
