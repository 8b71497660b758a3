/*
 * Gives overhead items a widget of their own, cloned from a template on the first Init and kept
 * through pool reuse until GiveUp disposes it. A draw or a change of the show flag ends in
 * RefreshUiPos, which chooses between the item's place and the parking point. The image and text
 * kinds hold a second, typed reference to the same widget, taken after DoInit and dropped before
 * the disposal. The player panel follows the same path without needing a value.
 */
#include "ui/game/head_info/dyn_ui_items.h"

#include "base/math/quaternion.h"
#include "ui/game/head_info/head_item_base.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"

namespace UI::DynDraw {

// ----- DynUiItemBase

void DynUiItemBase::DoInit(const Ref<MUI::MUIGraphicBase>& uiBase) {
  if (!uiBase) return LogMissingTemplate();
  if (!m_ui) m_ui = Cast<MUI::MUIGraphicBase>(CloneTemplate(*uiBase));
  // A fresh item has not been placed yet, so this parks the new clone until the first draw.
  RefreshUiPos();
}

void DynUiItemBase::RefreshUiPos() {
  if (m_ui) PlaceWidget(*m_ui, !m_IsShow || m_ItemUrl.empty() || !m_placed, m_Pos);
}

bool DynUiItemBase::isUiItem() const { return true; }

void DynUiItemBase::set_IsShow(bool value) {
  m_IsShow = value;
  RefreshUiPos();
}

void DynUiItemBase::set_rotateAngle(float value) {
  m_rotateAngle = value;
  if (m_ui) m_ui->set_localRotation(Quaternion::Euler(0.f, 0.f, value));
}

void DynUiItemBase::SetItemUrl(const std::string& url) {
  DynItemBase::SetItemUrl(url);
  // An empty url leaves the old skin on the widget; the refresh below parks it, which takes the
  // old picture out of the canvas.
  if (m_ui && !url.empty()) m_ui->set_uiSkin(url);
  RefreshUiPos();
}

void DynUiItemBase::DrawItem(const Ref<MUI::MDrawer>& /*drawer*/, float x, float y) {
  SetPos(x, y);
  RefreshUiPos();
}

void DynUiItemBase::ResetData() {
  DynItemBase::ResetData();
  // The widget is kept for the next user: it must stand as the cleared angle says.
  if (m_ui && m_ui->localRotation() != Quaternion::identity) m_ui->set_localRotation(Quaternion::identity);
  RefreshUiPos();
}

void DynUiItemBase::GiveUp() {
  // m_ui is emptied before Dispose runs, so code reached from the disposal, or a second GiveUp,
  // finds no widget.
  if (const Ref<MUI::MUIGraphicBase> widget = std::exchange(m_ui, nullptr)) widget->Dispose();
}

// ----- DynImgUiItem

void DynImgUiItem::Init(const Ref<MUI::MText>& /*txt*/, const Ref<MUI::MImage>& img) {
  DoInit(img);
  m_img = Cast<MUI::MImage>(m_ui);
  if (m_img) m_img->set_autoAjustSize(true);
}

Ref<MUI::MImage> DynImgUiItem::GetImageCom() const { return m_img; }

void DynImgUiItem::GiveUp() {
  m_img = nullptr;
  DynUiItemBase::GiveUp();
}

// ----- DynImg9PUiItem

void DynImg9PUiItem::Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& img) {
  DynImgUiItem::Init(txt, img);
  if (!m_img) return;
  // DynImgUiItem::Init has just switched the automatic size on, so this has to come after it; left
  // on, the sprite's size would compete with the one from SetSize.
  m_img->set_autoAjustSize(false);
  m_img->set_imageType(Engine::ImageType::Sliced);
  m_img->set_pivot(Vector2::zero);
}

void DynImg9PUiItem::SetSize(float w, float h) {
  if (!m_img || (m_img->width() == w && m_img->height() == h)) return;
  m_Size = {w, h};
  m_img->set_size({w, h});
}

// ----- DynTxtUiItem

void DynTxtUiItem::Init(const Ref<MUI::MText>& txt, const Ref<MUI::MImage>& /*img*/) {
  DoInit(txt);
  m_Text = Cast<MUI::MText>(m_ui);
}

// SetValue arrives here too, so a text never reaches the resource lookup or the set_uiSkin call of
// the base classes.
void DynTxtUiItem::SetItemUrl(const std::string& url) { SetText(url); }

void DynTxtUiItem::SetText(const std::string& text) {
  m_ItemUrl = text;
  RefreshText();
}

void DynTxtUiItem::RefreshText() {
  if (m_Text) {
    if (m_Text->text() != m_ItemUrl) m_Text->set_text(m_ItemUrl);
    // Measured after the text is set, since the preferred size is that of the text now in the
    // widget. Unchanged text is measured as well, which takes in a font size or style set since
    // the last call.
    const Vector2 fit(m_Text->preferredWidth(), m_Text->preferredHeight());
    if (m_Text->size() != fit) m_Text->set_size(fit);
  }
  RefreshUiPos();
}

void DynTxtUiItem::SetParent(const Ref<MUI::MUIBase>& parent, bool worldPositionStays) {
  if (m_Text) m_Text->SetMParent(parent, worldPositionStays);
}

void DynTxtUiItem::ResetData() {
  // SetFontAlpha or SetColor may have left the kept widget see-through, which the next user must
  // not inherit.
  if (m_Text) m_Text->set_alpha(1.f);
  m_Offset = Vector2::zero;
  DynUiItemBase::ResetData();
}

void DynTxtUiItem::GiveUp() {
  m_Text = nullptr;
  DynUiItemBase::GiveUp();
}

float DynTxtUiItem::Width() const { return m_Text ? m_Text->width() : 0.f; }

void DynTxtUiItem::set_Width(float value) {
  if (m_Text) m_Text->set_width(value);
}

float DynTxtUiItem::Height() const { return m_Text ? m_Text->height() : 0.f; }

void DynTxtUiItem::set_Height(float value) {
  if (m_Text) m_Text->set_height(value);
}

float DynTxtUiItem::GetPreferredWidth() const { return m_Text ? m_Text->preferredWidth() : 0.f; }

float DynTxtUiItem::GetPreferredHeight() const { return m_Text ? m_Text->preferredHeight() : 0.f; }

void DynTxtUiItem::SetFontSize(int size) {
  if (m_Text) m_Text->set_fontSize(size);
}

void DynTxtUiItem::SetFontAlpha(float alpha) {
  if (m_Text) m_Text->set_alpha(alpha);
}

void DynTxtUiItem::SetColor(const Color& color) {
  if (!m_Text) return;
  m_Text->set_rgb(color);  // which keeps the old alpha
  m_Text->SetGraphicAlpha(color.a);
}

void DynTxtUiItem::SetBold(bool isBold) {
  if (m_Text) m_Text->set_fontStyle(isBold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal);
}

// ----- DynPlayerItem

void DynPlayerItem::Init(const Ref<MUI::MText>& /*txt*/, const Ref<MUI::MImage>& /*img*/) {
  const Ref<MUI::MUIBase> panel = HeadInfo::HeadItemBase::PlayerHeadInfo();
  if (!panel) return LogMissingTemplate();
  if (!m_ui) m_ui = CloneTemplate(*panel);
  RefreshUiPos();
}

void DynPlayerItem::RefreshUiPos() {
  // The value is not tested as in DynUiItemBase: HeadInfoComponent::AddPlayerItem passes an empty
  // one, and such a test would keep the panel parked for good.
  if (m_ui) PlaceWidget(*m_ui, !m_IsShow || !m_placed, m_Pos);
}

void DynPlayerItem::set_IsShow(bool value) {
  m_IsShow = value;
  RefreshUiPos();
}

void DynPlayerItem::DrawItem(const Ref<MUI::MDrawer>& /*drawer*/, float x, float y) {
  SetPos(x, y);
  RefreshUiPos();
}

void DynPlayerItem::ResetData() {
  DynItemBase::ResetData();
  RefreshUiPos();
}

void DynPlayerItem::GiveUp() {
  if (const Ref<MUI::MUIBase> widget = std::exchange(m_ui, nullptr)) widget->Dispose();
}

Ref<MUI::MText> DynTxtUiItem::GetTextCom() const { return m_Text; }

}  // namespace UI::DynDraw
