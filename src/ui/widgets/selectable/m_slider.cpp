/*
 * Connects a slider and a scrollbar widget to their engine controls and finds their parts in the
 * node tree. Settings pass straight to the control and throw when there is none, while lookups of
 * parts give none. The slider also forwards value changes: setting the control, waking, enabling,
 * disabling and dropping references all end in Listen, which keeps a single subscription and
 * remembers its source in m_listened. The scrollbar has no subscription here; it spreads its skin
 * over handle and background. Both take the handle from the selectable's target image.
 */
#include "ui/widgets/selectable/m_slider.h"

namespace UI::MUI {

using UiEvent::UiEvtEnum;

namespace {

template <class Control>
Control& Required(const Weak<Control>& control, const Engine::Node& node, const char* what) {
  // The result is borrowed, as in MSelectable::Control: the weak pointer does not keep the control
  // alive.
  const Ref<Control> found = control.Lock();
  if (!found) throw NullReference("{} has no {}", node.name(), what);
  return *found;
}

template <class Widget>
Ref<Widget> WidgetOn(const Ref<Engine::Node>& node) {
  // Accepts a missing node, since the callers pass a parent that may not exist.
  return node ? node->GetComponent<Widget>() : nullptr;
}

Engine::SlideDirection DirectionOf(int value) {
  // TopToBottom is 3, so 0 to 3 pass, while 4 and -1 throw.
  if (value < 0 || value > static_cast<int>(Engine::SlideDirection::TopToBottom)) {
    throw InvalidArgument("direction {} is out of range", value);
  }
  return static_cast<Engine::SlideDirection>(value);
}

/// The image widget on the handle, the selectable's target image.
Ref<MImage> HandleImageOf(const MSelectable& widget) {
  const Ref<Engine::Image> handle = widget.uTargetImage();
  return handle ? handle->node().GetComponent<MImage>() : nullptr;
}

Ref<MRect> HandleAreaOf(const MSelectable& widget) {
  const Ref<Engine::Image> handle = widget.uTargetImage();
  return handle ? WidgetOn<MRect>(handle->node().parent()) : nullptr;
}

}  // namespace

// ----- MSlider

Engine::Slider& MSlider::Control() const { return Required(m_uSlider, node(), "slider control"); }

void MSlider::set_uSlider(const Ref<Engine::Slider>& value) {
  m_uSlider = value;
  // m_uSlider already names the new control, so Listen finds the old one in m_listened. On a
  // disabled widget nothing is attached until OnEnable.
  Listen(isActiveAndEnabled());
}

Ref<MImage> MSlider::mBackground() {
  // A lone child is not taken for the background; at least two are needed.
  return node().childCount() > 1 ? node().GetChild(0).GetComponent<MImage>() : nullptr;
}

Ref<MRect> MSlider::mFillArea() {
  const Ref<Engine::Slider> control = uSlider();
  return control && control->fill() ? WidgetOn<MRect>(control->fill()->node().parent()) : nullptr;
}

Ref<MImage> MSlider::mFillImage() {
  const Ref<Engine::Slider> control = uSlider();
  return control && control->fill() ? control->fill()->node().GetComponent<MImage>() : nullptr;
}

Ref<MRect> MSlider::mHandleArea() { return HandleAreaOf(*this); }

Ref<MImage> MSlider::mHandleImage() { return HandleImageOf(*this); }

void MSlider::set_directionNum(int value) { set_direction(DirectionOf(value)); }

// Giving none also switches off the inherited work on labels: RefreshTextPros returns early and
// SetXYZScale scales no label.
Ref<MText> MSlider::mText() { return nullptr; }

void MSlider::set_mText(const Ref<MText>& value) { MSelectable::set_mText(value); }

// The new number is not passed along; listeners read it from value().
void MSlider::OnValueChanged(float /*value*/) { DispatchEvent(UiEvtEnum::ValueChange, false); }

void MSlider::OnAwake() {
  MSelectable::OnAwake();
  if (!m_uSlider) m_uSlider = node().GetComponent<Engine::Slider>();
  // Needed besides OnEnable: had that run before the lookup above, there would have been no
  // control to attach to. If it did attach, this call changes nothing.
  Listen(isActiveAndEnabled());
}

void MSlider::OnEnable() {
  MSelectable::OnEnable();
  Listen(true);
}

void MSlider::OnDisable() {
  // Comes before the base's part, so that a value change during it raises no event.
  Listen(false);
  MSelectable::OnDisable();
}

void MSlider::DropReferences() {
  Listen(false);
  MSelectable::DropReferences();
}

void MSlider::Listen(bool listens) {
  const Ref<Engine::Slider> wanted = listens ? uSlider() : nullptr;
  const Ref<Engine::Slider> current = m_listened.Lock();
  if (wanted == current) return;
  if (current) current->onValueChanged().RemoveListener({this, &MSlider::OnValueChanged});
  if (wanted) wanted->onValueChanged().AddListener({this, &MSlider::OnValueChanged});
  // Also stores none when listening stops, so that the next Listen(true) sees a difference and
  // attaches again.
  m_listened = wanted;
}

// ----- MScrollbar

Engine::Scrollbar& MScrollbar::Control() const { return Required(m_uScrollbar, node(), "scrollbar control"); }

Ref<Engine::Image> MScrollbar::uBackGrand() const { return node().GetComponent<Engine::Image>(); }

Ref<MRect> MScrollbar::mSlidingArea() { return HandleAreaOf(*this); }

Ref<MImage> MScrollbar::mHandleImage() { return HandleImageOf(*this); }

void MScrollbar::set_directionNum(int value) { set_direction(DirectionOf(value)); }

Ref<MText> MScrollbar::mText() { return nullptr; }

void MScrollbar::set_mText(const Ref<MText>& value) { MSelectable::set_mText(value); }

void MScrollbar::RefreshSkin() {
  MSelectable::RefreshSkin();
  const Ref<MImage> handle = mHandleImage();
  // A handle on the scrollbar's own node is this very widget, which has the skin already.
  if (handle && handle.get() != this) handle->set_uiSkin(uiSkin());
}

void MScrollbar::OnAwake() {
  MSelectable::OnAwake();
  if (!m_uScrollbar) m_uScrollbar = node().GetComponent<Engine::Scrollbar>();
}

void MScrollbar::RefreshShowSkinResData() {
  MSelectable::RefreshShowSkinResData();
  if (const Ref<Engine::Image> background = uBackGrand()) {
    // Assigned even when the skin has no such part, so that the previous skin's background does
    // not linger.
    background->set_sprite(GetSkinImage(State_Url_Flag_ScrollbarBg));
  }
}

}  // namespace UI::MUI
