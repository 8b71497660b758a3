#include "ui/framework/graphic/ui_effect.h"

#include <cctype>
#include <cstdio>

#include "ui/framework/graphic/mesh_color.h"

namespace UI::UControl {
namespace {

// Both effects are shadows underneath, so one set of conversions serves them.

int32_t RgbOf(const Color& color) {
  const Engine::Color32 bytes = MeshColor(color);
  return bytes.r << 16 | bytes.g << 8 | bytes.b;
}

/// The low 24 bits as red, green and blue, with the alpha it had.
Color WithRgb(int64_t rgb, float alpha) {
  const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.f; };
  return {channel(16), channel(8), channel(0), alpha};
}

/// "#", "0x" or neither, then hexadecimal digits; none or an empty text is white.
int64_t ParseRgb(const std::optional<std::string>& text) {
  std::string_view digits = text ? std::string_view(*text) : std::string_view();
  if (digits.starts_with('#')) {
    digits.remove_prefix(1);
  } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
  }
  if (digits.empty()) return 0xFFFFFF;
  uint64_t value = 0;
  for (const char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    value = (value << 4 | static_cast<uint64_t>(digit)) & 0xFFFFFFFFFFull;  // only the low bits are kept
  }
  return static_cast<int64_t>(value);
}

void SetRgb(Engine::Shadow& effect, const Color& value) {
  effect.set_effectColor({value.r, value.g, value.b, effect.effectColor().a});
}
void SetAlpha(Engine::Shadow& effect, float alpha) {
  Color color = effect.effectColor();
  color.a = alpha;
  effect.set_effectColor(color);
}
std::string RgbText(const Engine::Shadow& effect) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(RgbOf(effect.effectColor())));
  return text;
}
void SetRgbText(Engine::Shadow& effect, const std::optional<std::string>& text) {
  effect.set_effectColor(WithRgb(ParseRgb(text), effect.effectColor().a));
}
void SetRgbInt(Engine::Shadow& effect, int32_t rgb) { effect.set_effectColor(WithRgb(rgb, effect.effectColor().a)); }
void SetDisX(Engine::Shadow& effect, float x) { effect.set_effectDistance({x, effect.effectDistance().y}); }
void SetDisY(Engine::Shadow& effect, float y) { effect.set_effectDistance({effect.effectDistance().x, y}); }
std::optional<std::string> FlagText(bool flag) { return flag ? std::optional<std::string>("true") : std::nullopt; }
bool TextFlag(const std::optional<std::string>& text) { return text == "1" || text == "true"; }

}  // namespace

void MShadow::set_effectRGB(const Color& value) { SetRgb(*this, value); }
std::string MShadow::effectRGBStr() const { return RgbText(*this); }
void MShadow::set_effectRGBStr(const std::optional<std::string>& value) { SetRgbText(*this, value); }
int32_t MShadow::effectRGBInt() const { return RgbOf(effectColor()); }
void MShadow::set_effectRGBInt(int32_t value) { SetRgbInt(*this, value); }
void MShadow::set_effectAlpha(float value) { SetAlpha(*this, value); }
void MShadow::set_effectDisX(float value) { SetDisX(*this, value); }
void MShadow::set_effectDisY(float value) { SetDisY(*this, value); }
std::optional<std::string> MShadow::useGraphicAlphaStr() const { return FlagText(useGraphicAlpha()); }
void MShadow::set_useGraphicAlphaStr(const std::optional<std::string>& value) { set_useGraphicAlpha(TextFlag(value)); }

void MOutline::set_effectRGB(const Color& value) { SetRgb(*this, value); }
std::string MOutline::effectRGBStr() const { return RgbText(*this); }
void MOutline::set_effectRGBStr(const std::optional<std::string>& value) { SetRgbText(*this, value); }
int32_t MOutline::effectRGBInt() const { return RgbOf(effectColor()); }
void MOutline::set_effectRGBInt(int32_t value) { SetRgbInt(*this, value); }
void MOutline::set_effectAlpha(float value) { SetAlpha(*this, value); }
void MOutline::set_effectDisX(float value) { SetDisX(*this, value); }
void MOutline::set_effectDisY(float value) { SetDisY(*this, value); }
std::optional<std::string> MOutline::useGraphicAlphaStr() const { return FlagText(useGraphicAlpha()); }
void MOutline::set_useGraphicAlphaStr(const std::optional<std::string>& value) { set_useGraphicAlpha(TextFlag(value)); }

}  // namespace UI::UControl
