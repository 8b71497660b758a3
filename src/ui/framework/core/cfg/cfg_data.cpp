#include "ui/framework/core/cfg/cfg_data.h"

#include <cmath>

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/controls/text/font.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"

namespace UI::UiCfg {

namespace {

bool IsNumberOrFlag(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Flag:
    case Shape::Kind::Integer:
    case Shape::Kind::Real:
    case Shape::Kind::Enumeration:
      return true;
    default:
      return false;
  }
}

int64_t RoundedInteger(const std::string& text) {
  if (const std::optional<int64_t> whole = Text::TryParse<int64_t>(text)) return *whole;
  const std::optional<double> real = Text::TryParse<double>(text);
  if (!real || !std::isfinite(*real)) throw FormatError("\"{}\" is no integer", text);
  // The default rounding mode rounds halves to even.
  return static_cast<int64_t>(std::nearbyint(*real));
}

/// The part's data, when the record has the part.
template <class Data>
Ref<Data> MakePart(const Ref<CfgRecord>& record, const std::string& key, const std::string& id) {
  const Ref<CfgRecord> part = record ? record->GivenRecord(key) : nullptr;
  if (!part) return nullptr;
  const Ref<Data> data = New<Data>();
  data->Init(id + "-" + key, part);
  return data;
}

}  // namespace

// ----- CfgDataBase

CfgDataBase::CfgDataBase(std::string_view widgetClass) {
  const auto& types = widgetTypes().items();
  if (const auto found = types.find(std::string(widgetClass)); found != types.end()) m_objType = found->second;
}

Dictionary<std::string, Ref<const Type>>& CfgDataBase::widgetTypes() {
  static const auto types = New<Dictionary<std::string, Ref<const Type>>>();
  return *types;
}

void CfgDataBase::RegisterWidgetType(const std::string& className, const Type& type) {
  widgetTypes().items().insert_or_assign(className, &type);
}

std::string CfgDataBase::StrFirstCharToLower(const std::optional<std::string>& str) {
  return str ? CfgRecord::KeyOf(*str) : std::string();
}

void CfgDataBase::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  m_uiCfgID = cfgID;
  m_proValues.clear();
  if (!obj || !m_objType) return;
  const std::vector<CfgRecord::Field>& fields = obj->fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind != CfgRecord::Field::Kind::Text || !obj->Gave(i)) continue;
    // The field's key is its name with the first letter lower-cased, which is also the widget's property name.
    const Type::Member* property = m_objType->FindProperty(fields[i].key);
    if (!property || !property->set) continue;
    std::string text = fields[i].member->get(*obj).text();
    if (text.empty() && IsNumberOrFlag(*property->shape)) continue;
    m_proValues.emplace_back(property, std::move(text));
  }
}

template <class Binds>
void CfgDataBase::SetKept(Object& obj, Binds binds) {
  for (size_t i = 0; i < m_proValues.size(); ++i) {
    const auto [property, text] = m_proValues[i];
    if (binds(*property)) SetObjPro(obj, *property, text);
  }
}

void CfgDataBase::BindObjPro(const Ref<Object>& obj) {
  if (!obj || !m_objType || m_proValues.empty() || !m_objType->IsInstance(*obj)) return;
  SetKept(*obj, [](const Type::Member&) { return true; });
}

void CfgDataBase::SetObjPro(Object& obj, const Type::Member& pi, const std::string& proValue) {
  Any value;
  try {
    value = ConvertText(proValue, *pi.shape);
  } catch (const Error& error) {
    throw FormatError("style {}: {} of {}: {}", m_uiCfgID, pi.name, obj.GetType().shortName(), error.what());
  }
  pi.set(obj, value);
}

Any CfgDataBase::ConvertText(const std::string& text, const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Text:
    case Shape::Kind::Anything:
      return text;
    case Shape::Kind::Integer:
      return RoundedInteger(text);
    case Shape::Kind::Real:
      return Text::Parse<double>(text);
    case Shape::Kind::Flag:
      if (text == "1") return true;
      if (text == "0") return false;
      return Text::Parse<bool>(text);
    case Shape::Kind::Enumeration:
      if (const std::optional<int64_t> named = shape.type().ValueOf(text, true)) return *named;
      return RoundedInteger(text);
    default:
      throw InvalidCast("a text cannot be given to a property of this kind");
  }
}

std::optional<std::string> CfgDataBase::GetProValue(const std::string& propertyName) const {
  for (const auto& [property, text] : m_proValues) {
    if (property->name == propertyName) return text;
  }
  return std::nullopt;
}

// ----- UiCfgData

void UiCfgData::BindUiPro(const Ref<Object>& ui) { BindObjPro(ui); }

void UiCfgData::BindPart(Object& ui, std::string_view partProperty, const Ref<UiCfgData>& data) {
  if (!data) return;
  const Type::Member* member = ui.GetType().FindProperty(partProperty);
  const Ref<Object> part = member ? member->get(ui).object() : nullptr;
  if (!part) return;
  if (auto* target = dynamic_cast<IUiCfgTarget*>(part.get())) {
    target->BindUiCfgData(data);
  } else {
    data->BindUiPro(part);
  }
}

void UiCfgData::SetNamed(Object& ui, std::string_view property, const Any& value) {
  const Type::Member* member = ui.GetType().FindProperty(property);
  if (member && member->set) member->set(ui, value);
}

// ----- Fonts

void FontCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  UiCfgData::Init(cfgID, obj);
  font = nullptr;
  if (!obj || cfgID.empty() || !IU::resMgr) return;
  const auto note = Cast<FontCfgNote>(obj);
  if (note && !note->FontUrl.empty()) font = IU::resMgr->GetResObj<Engine::Font>(note->FontUrl);
}

void FontCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindObjPro(ui);
  if (font) SetNamed(*ui, "font", font);
}

// ----- Parts' placements

void RectCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui) return;
  // The very member a rect has, so declared by a class both share.
  const Type& type = ui->GetType();
  SetKept(*ui, [&type](const Type::Member& property) { return type.FindProperty(property.name) == &property; });
}

// ----- Scroll views and lists

void ScrollviewCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  ImageCfgData::Init(cfgID, obj);
  viewportCfg = MakePart<ImageCfgData>(obj, "viewportCfg", cfgID);
  // A list's record has the viewport too, and no scroll bars.
  contentCfg = MakePart<RectCfgData>(obj ? obj->GivenRecord("viewportCfg") : nullptr, "contentCfg", cfgID);
  hScrollbarCfg = MakePart<RectCfgData>(obj, "hScrollbarCfg", cfgID);
  vScrollbarCfg = MakePart<RectCfgData>(obj, "vScrollbarCfg", cfgID);
}

void ScrollviewCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindPart(*ui, "mViewport", viewportCfg);
  BindPart(*ui, "mContent", contentCfg);
  BindPart(*ui, "mHorizontalScrollbar", hScrollbarCfg);
  BindPart(*ui, "mVerticalScrollbar", vScrollbarCfg);
  BindObjPro(ui);
}

// ----- Selectables

void SelectableCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  UiCfgData::Init(cfgID, obj);
  if (!obj || cfgID.empty()) return;
  const auto button = Cast<ButtonCfgNote>(obj);
  if (!button) throw InvalidArgument("style {}: a {} is no selectable's style", cfgID, obj->GetType().shortName());
  const std::optional<int> kind = Text::TryParse<int>(button->TransitionNum);
  if (!kind) throw FormatError("style {}: transitionNum \"{}\" is no integer", cfgID, button->TransitionNum);
  transition = *kind;
  const Ref<ColorState> colorState = button->ColorState ? button->ColorState : New<ColorState>();
  if (transition == static_cast<int>(Engine::Transition::SpriteSwap)) uiStr = button->UiStr;
  if (transition == static_cast<int>(Engine::Transition::ColorTint)) colors = ParseColorBlock(colorState);
  textState = ParseStateBlock(Cast<ColorState>(obj->GivenRecord("colorState")));
  textCfg = MakePart<FontCfgData>(obj, "textCfg", cfgID);
}

void SelectableCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindPart(*ui, "mText", textCfg);
  BindObjPro(ui);
  SetNamed(*ui, "transition", int64_t(transition));
  if (transition == static_cast<int>(Engine::Transition::SpriteSwap) && !uiStr.empty()) SetNamed(*ui, "uiSkin", uiStr);
  if (transition == static_cast<int>(Engine::Transition::ColorTint)) SetNamed(*ui, "colors", Any::Of(colors));
  SetNamed(*ui, "textState", Any::Of(textState));
}

Engine::ColorBlock SelectableCfgData::ParseColorBlock(const Ref<ColorState>& colorState) {
  Engine::ColorBlock block;
  if (!colorState) return block;
  block.normalColor = UIUtil::NewColor(colorState->Normal);
  block.highlightedColor = UIUtil::NewColor(colorState->Highlighted);
  block.pressedColor = UIUtil::NewColor(colorState->Pressed);
  block.disabledColor = UIUtil::NewColor(colorState->Disabled);
  if (!colorState->ColorMultiplier.empty()) block.colorMultiplier = Text::Parse<float>(colorState->ColorMultiplier);
  return block;
}

StateBlock SelectableCfgData::ParseStateBlock(const Ref<ColorState>& colorState) {
  if (!colorState) return {};
  // A key left out gives that state no text, which differs from an empty one.
  const auto given = [&](const std::string& key, const std::string& text) {
    return colorState->Has(key) ? std::optional(text) : std::nullopt;
  };
  return {given("normal", colorState->Normal), given("highlighted", colorState->Highlighted),
          given("pressed", colorState->Pressed), given("disabled", colorState->Disabled)};
}

void ToggleCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  SelectableCfgData::Init(cfgID, obj);
  backgroundCfg = MakePart<ImageCfgData>(obj, "backgroundCfg", cfgID);
  checkMarkCfg = MakePart<ImageCfgData>(obj, "checkMarkCfg", cfgID);
}

void ToggleCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindPart(*ui, "mBackground", backgroundCfg);
  BindPart(*ui, "mCheckMark", checkMarkCfg);
  SelectableCfgData::BindUiPro(ui);
}

void SliderCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindPart(*ui, "mBackground", backgroundCfg);
  BindPart(*ui, "mFillArea", fillAreaCfg);
  BindPart(*ui, "mFillImage", fillCfg);
  BindPart(*ui, "mHandleArea", handleAreaCfg);
  BindPart(*ui, "mHandleImage", handleCfg);
  SelectableCfgData::BindUiPro(ui);
}

void ScrollbarCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  SelectableCfgData::Init(cfgID, obj);
  slidingAreaCfg = MakePart<RectCfgData>(obj, "slidingAreaCfg", cfgID);
  handleCfg = MakePart<ImageCfgData>(obj ? obj->GivenRecord("slidingAreaCfg") : nullptr, "handleCfg", cfgID);
}

void ScrollbarCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  BindPart(*ui, "mSlidingArea", slidingAreaCfg);
  BindPart(*ui, "mHandleImage", handleCfg);
  SelectableCfgData::BindUiPro(ui);
}

void InputFieldCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  SelectableCfgData::Init(cfgID, obj);
  placeholderCfg = MakePart<FontCfgData>(obj, "placeholderCfg", cfgID);
}

void InputFieldCfgData::BindUiPro(const Ref<Object>& ui) {
  if (!ui || !m_objType || !m_objType->IsInstance(*ui)) return;
  SelectableCfgData::BindUiPro(ui);
  BindPart(*ui, "mPlaceholder", placeholderCfg);
}

// ----- Effects

Dictionary<std::string, Ref<const Type>>& CompCfgData::compNameTypeDic() {
  static const auto types = New<Dictionary<std::string, Ref<const Type>>>();
  return *types;
}

void CompCfgData::Init(const std::string& cfgID, const Ref<CfgRecord>& obj) {
  const auto note = Cast<UiEffectCfgNote>(obj);
  const std::string compType = note ? note->CompType : std::string();
  const auto& types = compNameTypeDic().items();
  const auto found = types.find(compType);
  m_objType = found == types.end() ? nullptr : found->second;
  CfgDataBase::Init(cfgID, obj);
}

}  // namespace UI::UiCfg
