/*
 * Lets the drop shadow and the outline be set one part at a time, while the engine keeps colour
 * and distance as whole values. Each setter reads the current value, replaces its own part and
 * writes the whole back, so colour, alpha and the two offsets can be set in any order without
 * disturbing one another. The members of both classes forward to one set of helpers that take the
 * common base, `Engine::Shadow`. Nothing is stored here: the engine effect holds all the state.
 */
#include "ui/framework/graphic/ui_effect.h"

#include "ui/framework/core/ui_util.h"

namespace UI::UControl {
namespace {

// Both effects are shadows underneath, so one set of conversions serves them. As everywhere in the UI, a colour is set
// from 0xRRGGBB and given back as 0xRRGGBBAA; setting one keeps the alpha it had.

void SetRgb(Engine::Shadow& effect, const Color& value) {
  // The alpha of `value` is dropped, so a colour passed with alpha 1 leaves a half-transparent
  // effect half transparent.
  effect.set_effectColor({value.r, value.g, value.b, effect.effectColor().a});
}
void SetAlpha(Engine::Shadow& effect, float alpha) {
  Color color = effect.effectColor();
  color.a = alpha;
  effect.set_effectColor(color);
}
std::string RgbText(const Engine::Shadow& effect) { return UIUtil::ColorToStr(effect.effectColor()); }
// A missing text is handled as an empty one.
void SetRgbText(Engine::Shadow& effect, const std::optional<std::string>& text) {
  SetRgb(effect, UIUtil::NewColor(text.value_or("")));
}
/// The 32 bits of 0xRRGGBBAA, as a signed number.
int32_t RgbInt(const Engine::Shadow& effect) { return UIUtil::ColorToInt(effect.effectColor()); }
// Reading gives four bytes and writing takes three, so the two numbers differ: opaque red is
// written as 0xFF0000 and read as 0xFF0000FF, which is -16776961 when signed.
void SetRgbInt(Engine::Shadow& effect, int32_t rgb) { SetRgb(effect, UIUtil::NewColor(rgb)); }
// The other offset is read back first because the engine takes both together: (2, -2) with x set
// to 5 becomes (5, -2).
void SetDisX(Engine::Shadow& effect, float x) { effect.set_effectDistance({x, effect.effectDistance().y}); }
void SetDisY(Engine::Shadow& effect, float y) { effect.set_effectDistance({effect.effectDistance().x, y}); }
std::optional<std::string> FlagText(bool flag) { return UIUtil::ConvertBoolToStr(flag); }
bool TextFlag(const std::optional<std::string>& text) { return UIUtil::ConvertStrToBool(text); }

}  // namespace

void MShadow::set_effectRGB(const Color& value) { SetRgb(*this, value); }
std::string MShadow::effectRGBStr() const { return RgbText(*this); }
void MShadow::set_effectRGBStr(const std::optional<std::string>& value) { SetRgbText(*this, value); }
int32_t MShadow::effectRGBInt() const { return RgbInt(*this); }
void MShadow::set_effectRGBInt(int32_t value) { SetRgbInt(*this, value); }
void MShadow::set_effectAlpha(float value) { SetAlpha(*this, value); }
void MShadow::set_effectDisX(float value) { SetDisX(*this, value); }
void MShadow::set_effectDisY(float value) { SetDisY(*this, value); }
std::optional<std::string> MShadow::useGraphicAlphaStr() const { return FlagText(useGraphicAlpha()); }
void MShadow::set_useGraphicAlphaStr(const std::optional<std::string>& value) { set_useGraphicAlpha(TextFlag(value)); }

void MOutline::set_effectRGB(const Color& value) { SetRgb(*this, value); }
std::string MOutline::effectRGBStr() const { return RgbText(*this); }
void MOutline::set_effectRGBStr(const std::optional<std::string>& value) { SetRgbText(*this, value); }
int32_t MOutline::effectRGBInt() const { return RgbInt(*this); }
void MOutline::set_effectRGBInt(int32_t value) { SetRgbInt(*this, value); }
void MOutline::set_effectAlpha(float value) { SetAlpha(*this, value); }
void MOutline::set_effectDisX(float value) { SetDisX(*this, value); }
void MOutline::set_effectDisY(float value) { SetDisY(*this, value); }
std::optional<std::string> MOutline::useGraphicAlphaStr() const { return FlagText(useGraphicAlpha()); }
void MOutline::set_useGraphicAlphaStr(const std::optional<std::string>& value) { set_useGraphicAlpha(TextFlag(value)); }

}  // namespace UI::UControl
