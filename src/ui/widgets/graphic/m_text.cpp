/*
 * Passes text settings on to the engine label and ties the rich-text control to its widget and
 * drawer group. A font type is looked up as a style and bound to the widget, both when it changes
 * and again in the creation hook. Inline images go to the group under a flag with this widget as
 * owner, and the flags are remembered so that the widget can later take out its own entries.
 * Release and DropReferences both do this clearing; once the list is empty, another pass removes
 * nothing.
 */
#include "ui/widgets/graphic/m_text.h"

#include <algorithm>

#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/event/ui_evt_data.h"
#include "ui/framework/graphic/u_rich_text.h"
#include "ui/framework/graphic/u_text.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace UI::MUI {

namespace {

/// `value` as one of the `count` values of an engine enumeration.
template <class Enum>
Enum InRange(int value, int count, const char* what) {
  // The count itself is excluded: with 9 anchors, 8 passes and 9 throws. It must match the
  // enumeration, whose values are taken to start at 0, because the cast checks nothing.
  if (value < 0 || value >= count) throw InvalidArgument("{} {} is out of range", what, value);
  return static_cast<Enum>(value);
}

}  // namespace

// ----- MText

Engine::Label& MText::Label() const {
  const Ref<Engine::Label> label = uText();
  if (!label) throw NullReference("{} has no text", node().name());
  return *label;
}

void MText::set_fontType(const std::string& value) {
  // Writing the same name again does not bind the style again; call RefreshFontType for that.
  if (value == m_fontType) return;
  m_fontType = value;
  RefreshFontType();
}

void MText::RefreshFontType() {
  // Without a config manager the name is merely kept, and RunCreationHook tries the binding again.
  if (m_fontType.empty() || !IU::cfgMgr) return;
  if (const Ref<UiCfg::UiCfgData> style = IU::cfgMgr->GetUiCfgData(FontUiCfgTag, m_fontType)) BindUiCfgData(style);
}

void MText::set_mSelect(bool value) {
  // Stored before the colour check, so mSelect reads correctly on texts that do not switch colour.
  // Only the switch needs a label.
  m_bSelect = value;
  if (!m_bChangeTextColor) return;
  Label().set_color(value ? m_selectTextColor : m_normalTextColor);
}

void MText::set_fontStyleStr(int value) { set_fontStyle(InRange<Engine::FontStyle>(value, 4, "fontStyleStr")); }

void MText::set_alignmentNum(int value) { set_alignment(InRange<Engine::TextAnchor>(value, 9, "alignmentNum")); }

void MText::set_horizontalOverflowNum(int value) {
  set_horizontalOverflow(InRange<Engine::HorizontalWrapMode>(value, 2, "horizontalOverflowNum"));
}

void MText::set_verticalOverflowNum(int value) {
  set_verticalOverflow(InRange<Engine::VerticalWrapMode>(value, 2, "verticalOverflowNum"));
}

bool MText::autoWordWrap() const {
  const Ref<UI::UControl::UText> own = Cast<UI::UControl::UText>(uText());
  return own && own->autoWordWrap();
}

void MText::set_autoWordWrap(bool value) {
  if (const Ref<UI::UControl::UText> own = Cast<UI::UControl::UText>(uText())) own->set_autoWordWrap(value);
}

// raycastTarget reads false without a graphic, so that part of the test does not need OnAwake to
// have found one.
bool MText::needRegisterQuickFind() { return MUIGraphicBase::needRegisterQuickFind() || raycastTarget(); }

void MText::RunCreationHook() {
  MUIGraphicBase::RunCreationHook();
  // Bound after the base hook, so the style wins where both set the same property.
  RefreshFontType();
}

void MText::OnAwake() {
  MUIGraphicBase::OnAwake();
  if (!m_uText) m_uText = node().GetComponent<Engine::Label>();
}

// ----- MRichText

void MRichText::set_uRichText(const Ref<UI::UControl::URichText>& value) {
  m_uRichText = value;
  if (value) value->set_mRichText(this);
}

// The group is held weakly as a plain MUIBase. This gives null once it is gone or when it is of
// another class, so callers check the result.
Ref<MDrawerGroup> MRichText::mDrawerGroup() const { return Cast<MDrawerGroup>(m_mDrawerGroup.Lock()); }

void MRichText::set_mDrawerGroup(const Ref<MDrawerGroup>& value) { m_mDrawerGroup = value; }

void MRichText::OnURichTextLink(const Ref<Engine::PointerEventData>& data, const std::string& id,
                                const std::string& name) {
  DispatchEvent(GetEvtData<UiEvent::UiLinkEvtData>()->SetEvtData(data, id, name));
}

Vector3 MRichText::GetSpriteDrawerDis() {
  const Ref<MDrawerGroup> group = mDrawerGroup();
  if (!group) return Vector3::zero;
  if (const Ref<MUIBase> relative = posRelativeUI()) {
    // Both distances are measured to the same widget, so their difference is the text's place seen
    // from the group: (30, 10, 0) minus (10, 0, 0) gives (20, 10, 0).
    return CalcUiToParentDis(this, relative) - CalcUiToParentDis(group, relative);
  }
  // Local positions can be compared only under a common parent; with different parents,
  // posRelativeUI has to be set.
  return node().localPosition() - group->node().localPosition();
}

void MRichText::AddDrawerData(const std::string& flag, const Ref<UIRes::SpriteData>& sprite,
                              const std::array<Vector2, 4>& corners) {
  const Ref<MDrawerGroup> group = mDrawerGroup();
  if (!group) return;
  // A flag is listed once however many images use it, because clearing removes by flag and owner.
  // Three images under one flag make three group entries but one list entry.
  if (std::ranges::find(m_drawerFlags, flag) == m_drawerFlags.end()) m_drawerFlags.push_back(flag);
  group->AddDrawerData(flag, Ref<Object>(this), sprite, corners[0], corners[1], corners[2], corners[3]);
}

void MRichText::ClearAllDrawerData() {
  const Ref<MDrawerGroup> group = mDrawerGroup();
  if (!group) return;
  for (const std::string& flag : m_drawerFlags) group->ClearDrawerData(flag, Ref<Object>(this));
  m_drawerFlags.clear();
}

float MRichText::preferredWidth() const {
  const Ref<UI::UControl::URichText> control = uRichText();
  // Measured by the rich-text control, so a plain label on the node is not enough here.
  if (!control) throw NullReference("{} has no rich text", node().name());
  return control->preferredWidth();
}

float MRichText::preferredHeight() const {
  const Ref<UI::UControl::URichText> control = uRichText();
  if (!control) throw NullReference("{} has no rich text", node().name());
  return control->preferredHeight();
}

void MRichText::Release() {
  // A missing control is tolerated here, unlike in the preferred sizes, so that the rest of the
  // release still runs.
  if (const Ref<UI::UControl::URichText> control = uRichText()) control->Released();
  // Its images would stay in a shared group with nobody left to take them out.
  ClearAllDrawerData();
  MText::Release();
}

void MRichText::OnAwake() {
  MText::OnAwake();
  if (!m_uRichText) {
    // Goes through the setter, so that the control found also learns its owner.
    set_uRichText(node().GetComponent<UI::UControl::URichText>());
  } else if (const Ref<UI::UControl::URichText> control = uRichText()) {
    // A control held before awake may not have come through the setter, so the owner link is made
    // here; links and images are reported through it.
    control->set_mRichText(this);
  }
}

void MRichText::DropReferences() {
  // Done before the base clean-up, so it does not depend on what that leaves behind.
  ClearAllDrawerData();
  MText::DropReferences();
}

}  // namespace UI::MUI
