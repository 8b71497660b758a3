#pragma once

#include <array>
#include <string>

#include "base/list.h"
#include "base/math/vector.h"
#include "base/object.h"

namespace UI::MUI {
class MFloatCon;
class MUIBase;
}  // namespace UI::MUI

namespace UI::UICtrl::FloatNum {

/// What a key frame's property value sets on the floating widget. `maxnum` counts the kinds and is none itself.
enum class FNProCfgType { alpha = 0, anchorePosX = 1, anchorePosY = 2, scaleXYZ = 3, maxnum = 4 };

/// One property value of a key frame.
class FNumProCfg : public Object {
 public:
  using ApplyFunc = void (*)(MUI::MUIBase& ui, const FNumProCfg& pro);
  /// By kind: alpha, anchored x, anchored y, uniform scale.
  NATIVE static const std::array<ApplyFunc, 4> RefreshUiProValueFuncs;

  PROPERTY virtual FNProCfgType cfgType() const { return m_cfgType; }
  /// Binds the kind's apply function.
  virtual void set_cfgType(FNProCfgType value);
  /// Binds the apply function of the kind; a kind outside the four binds none, and the record applies nothing.
  virtual void RefreshCfgType();
  PROPERTY virtual float value() const { return m_value; }
  virtual void set_value(float value) { m_value = value; }
  /// Readies the record for use.
  virtual void RefreshPro();
  /// Sets the value on `ui`; nothing without one or without a kind.
  virtual void RefreshUiProValue(const Ref<MUI::MUIBase>& ui) const;

 private:
  STORED FNProCfgType m_cfgType = FNProCfgType::alpha;
  STORED float m_value = 0.f;
  ApplyFunc m_funcRefreshUiProValue = nullptr;
};

/// One key frame: values applied as it begins, shown for `duration` seconds. A negative duration ends at once.
class FNumFrameCfg : public Object {
 public:
  /// Readies every property record.
  virtual void Init();
  PROPERTY virtual float duration() const { return m_duration; }
  virtual void set_duration(float value) { m_duration = value; }
  PROPERTY virtual Ref<List<Ref<FNumProCfg>>> proCfgs() const { return m_proCfgs; }
  virtual void set_proCfgs(const Ref<List<Ref<FNumProCfg>>>& value) { m_proCfgs = value; }
  /// Applies the values in their order; nothing without a widget.
  virtual void RefreshPros(const Ref<MUI::MUIBase>& ui) const;

 private:
  STORED float m_duration = -1.f;
  STORED Ref<List<Ref<FNumProCfg>>> m_proCfgs = New<List<Ref<FNumProCfg>>>();
};

/// One kind of floating number: its container template, the offset from its point, the sprite prefix of its text and
/// its key frames. With `contentIsChar` the text is drawn character by character, otherwise it is a "|"-separated list
/// of sprite names.
class FNumCfg : public Object {
 public:
  /// Readies every frame.
  virtual void Init();
  PROPERTY virtual int id() const { return m_id; }
  virtual void set_id(int value) { m_id = value; }
  PROPERTY virtual const Vector2& offPos() const { return m_offPos; }
  virtual void set_offPos(const Vector2& value) { m_offPos = value; }
  /// Held weakly: the template belongs to its panel.
  PROPERTY virtual Ref<MUI::MFloatCon> muiTemp() const;
  virtual void set_muiTemp(const Ref<MUI::MFloatCon>& value);
  PROPERTY virtual const std::string& prefix() const { return m_prefix; }
  virtual void set_prefix(const std::string& value) { m_prefix = value; }
  PROPERTY virtual bool contentIsChar() const { return m_contentIsChar; }
  virtual void set_contentIsChar(bool value) { m_contentIsChar = value; }
  PROPERTY virtual Ref<List<Ref<FNumFrameCfg>>> frames() const { return m_frames; }
  virtual void set_frames(const Ref<List<Ref<FNumFrameCfg>>>& value) { m_frames = value; }
  /// None outside the frames.
  virtual Ref<FNumFrameCfg> GetFrame(int index) const;
  PROPERTY virtual int frameNum() const { return m_frames ? m_frames->Count() : 0; }

 private:
  STORED int m_id = -1;
  STORED Vector2 m_offPos;
  STORED Weak<MUI::MFloatCon> m_muiTemp;
  STORED std::string m_prefix;
  STORED bool m_contentIsChar = true;
  STORED Ref<List<Ref<FNumFrameCfg>>> m_frames = New<List<Ref<FNumFrameCfg>>>();
};

}  // namespace UI::UICtrl::FloatNum
