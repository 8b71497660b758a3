#pragma once

#include <optional>
#include <string>

#include "engine/controls/graphics/shadow.h"

namespace UI::UControl {

/// Marks the UI's mesh effects, by which a widget finds the one on its node.
class IUiEffectComp {
 public:
  /// The effect kind's name in the UI configuration.
  virtual const std::string& compCfgTag() const = 0;

 protected:
  ~IUiEffectComp() = default;
};

/// The engine's drop shadow with properties that the UI configuration sets by name from texts. Colour texts and
/// numbers set the colour from 0xRRGGBB, keeping the alpha that `effectAlpha` sets, and give it back as 0xRRGGBBAA; a
/// text that is not hexadecimal is a `FormatError`.
class MShadow : public Engine::Shadow, public IUiEffectComp {
 public:
  static inline const std::string CompCfgTag = "MShadow";
  NATIVE const std::string& compCfgTag() const override { return CompCfgTag; }

  PROPERTY virtual Color effectRGB() const { return effectColor(); }
  virtual void set_effectRGB(const Color& value);
  PROPERTY virtual std::string effectRGBStr() const;
  virtual void set_effectRGBStr(const std::optional<std::string>& value);
  PROPERTY virtual int32_t effectRGBInt() const;
  virtual void set_effectRGBInt(int32_t value);
  PROPERTY virtual float effectAlpha() const { return effectColor().a; }
  virtual void set_effectAlpha(float value);
  PROPERTY virtual float effectDisX() const { return effectDistance().x; }
  virtual void set_effectDisX(float value);
  PROPERTY virtual float effectDisY() const { return effectDistance().y; }
  virtual void set_effectDisY(float value);
  /// "true", or no text for false. Writing "1" or "true" sets it, any other text clears it.
  PROPERTY virtual std::optional<std::string> useGraphicAlphaStr() const;
  virtual void set_useGraphicAlphaStr(const std::optional<std::string>& value);
};

/// The engine's outline, with the same properties as `MShadow`.
class MOutline : public Engine::Outline, public IUiEffectComp {
 public:
  static inline const std::string CompCfgTag = "MOutline";
  NATIVE const std::string& compCfgTag() const override { return CompCfgTag; }

  PROPERTY virtual Color effectRGB() const { return effectColor(); }
  virtual void set_effectRGB(const Color& value);
  PROPERTY virtual std::string effectRGBStr() const;
  virtual void set_effectRGBStr(const std::optional<std::string>& value);
  PROPERTY virtual int32_t effectRGBInt() const;
  virtual void set_effectRGBInt(int32_t value);
  PROPERTY virtual float effectAlpha() const { return effectColor().a; }
  virtual void set_effectAlpha(float value);
  PROPERTY virtual float effectDisX() const { return effectDistance().x; }
  virtual void set_effectDisX(float value);
  PROPERTY virtual float effectDisY() const { return effectDistance().y; }
  virtual void set_effectDisY(float value);
  PROPERTY virtual std::optional<std::string> useGraphicAlphaStr() const;
  virtual void set_useGraphicAlphaStr(const std::optional<std::string>& value);
};

}  // namespace UI::UControl
