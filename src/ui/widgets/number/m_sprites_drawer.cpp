/*
 * Draws a text as a row of sprites, with an optional label beside, above, below or over it. The
 * prefix and each group of characters give a sprite name; the names are looked up in the skin's
 * bundle, measured and kept as records, and only then placed, because the start of the row depends
 * on its full width. A change of text, prefix or grouping runs the whole path, a change of padding
 * or label size starts at the lookup, and a change of alignment only places the records again.
 * Names and records sit in lists that are refilled rather than rebuilt, so the two counters, not
 * the list sizes, tell how many entries are valid.
 */
#include "ui/widgets/number/m_sprites_drawer.h"

#include <algorithm>

#include "engine/controls/graphics/shadow.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/log.h"
#include "ui/framework/core/res/ui_res_bundle.h"
#include "ui/framework/core/ui_util.h"

namespace UI::MUI {

using UControl::DrawerData;

namespace {

/// Whether the byte begins a UTF-8 character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

MSpritesDrawer::MSpritesDrawer() : MDrawer(UiTypeEnmu::spritesdrawer) { SetCanBeQuickFound(true); }

bool MSpritesDrawer::SameColor(const Color& a, const Color& b) {
  // Compares the squared distance, so colours within 0.00001 of each other count as equal, while
  // one step of 1/255 in a single channel still differs.
  const Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// Throws without a label, so callers test m_Label first or run just after it has been set.
UControl::UText& MSpritesDrawer::Label() const {
  const Ref<UControl::UText> text = m_Label.Lock();
  if (!text) throw NullReference("{} has no label", node().name());
  return *text;
}

// ----- Properties

void MSpritesDrawer::set_layoutType(LayoutType value) {
  if (value < LayoutType::None || value > LayoutType::CenterTextOnSprite)
    throw OutOfRange("no label layout {}", static_cast<int>(value));
  if (value == m_LayoutType) return;
  m_LayoutType = value;
  // Comes first because a label is made only once a layout needs it; SyncLabelActive then shows
  // it, or hides an existing one for None.
  EnsureLabel();
  if (m_Label) SyncLabelActive();
  DrawContent();
}

void MSpritesDrawer::set_labelText(const std::string& value) {
  // Kept even without a label: SyncLabelProperties hands it to one that is made later. The font,
  // size and colour setters do the same.
  m_text = value;
  const Ref<UControl::UText> text = m_Label.Lock();
  if (!text || text->text() == value) return;
  text->set_text(value);
  text->node().SetActive(!value.empty());
  DrawContent();
}

void MSpritesDrawer::set_labelFont(const Ref<Engine::Font>& value) {
  m_font = value;
  const Ref<UControl::UText> text = m_Label.Lock();
  if (!text || text->font() == value) return;
  text->set_font(value);
  DrawContent();
}

void MSpritesDrawer::set_labelFontType(const std::string& value) {
  if (value == m_fontType) return;
  // Stored before loading, since LoadFontByUrl reads the type from this field.
  m_fontType = value;
  if (m_Label) LoadFontByUrl(value);
}

void MSpritesDrawer::set_labelSize(int value) {
  m_fontSize = value;
  const Ref<UControl::UText> text = m_Label.Lock();
  if (!text || text->fontSize() == value) return;
  text->set_fontSize(value);
  DrawContent();
}

void MSpritesDrawer::set_labelColor(const Color& value) {
  m_color = value;
  // A colour changes no measure, so nothing is placed or drawn again here.
  if (const Ref<UControl::UText> text = m_Label.Lock()) text->set_color(value);
}

// Without a label the outline setters only store their value; EnsureLabel applies it through
// SyncOutline.
void MSpritesDrawer::set_labelOutlineEnable(bool value) {
  if (value == m_outlineEnable) return;
  m_outlineEnable = value;
  if (m_Label) SyncOutline();
}

void MSpritesDrawer::set_labelOutlineSize(int value) {
  if (value == m_outlineSize) return;
  m_outlineSize = value;
  if (m_Label) SyncOutline();
}

void MSpritesDrawer::set_labelOutlineColor(const Color& value) {
  if (SameColor(value, m_outlineColor)) return;
  m_outlineColor = value;
  if (m_Label) SyncOutline();
}

void MSpritesDrawer::set_alignment(Alignment value) {
  if (value < Alignment::Left || value > Alignment::Right) throw OutOfRange("no alignment {}", static_cast<int>(value));
  if (value == m_Alignment) return;
  m_Alignment = value;
  PlaceAgain();
}

void MSpritesDrawer::set_spriteAlignment(Anchor value) {
  if (value < Anchor::Top || value > Anchor::Bottom) throw OutOfRange("no sprite anchor {}", static_cast<int>(value));
  if (value == m_SpriteAlignment) return;
  m_SpriteAlignment = value;
  PlaceAgain();
}

void MSpritesDrawer::PlaceAgain() {
  // The drawer's quads only: the records are the same sprites.
  MDrawer::ClearData();
  // Relies on m_TotalWidth and m_MaxHeight from the last DoDrawContent, which alignment does not
  // change.
  Reposition();
  Repaint();
}

void MSpritesDrawer::set_prefix(const std::string& value) {
  if (value == m_Prefix) return;
  m_Prefix = value;
  CalContents();
  DrawContent();
}

void MSpritesDrawer::set_content(const std::string& value) {
  if (value == m_Content) return;
  m_Content = value;
  CalContents();
  DrawContent();
}

void MSpritesDrawer::set_digit(Digit value) {
  // The enum's number is the group size that CalContents divides by, so nothing outside the range
  // may be stored.
  if (value < Digit::One || value > Digit::Three) throw OutOfRange("no sprite group of {}", static_cast<int>(value));
  if (value == m_Digit) return;
  m_Digit = value;
  CalContents();
  DrawContent();
}

void MSpritesDrawer::set_padding(int value) {
  if (value == m_Padding) return;
  m_Padding = value;
  DrawContent();
}

// Takes complete sprite names, without adding the prefix. They last until CalContents next runs,
// which a changed prefix, content or digit brings about; null leaves the row as it is.
void MSpritesDrawer::set_contentArray(const Ref<List<std::string>>& value) {
  if (!value) return;
  UseContents(value->Count());
  std::copy(value->items().begin(), value->items().end(), m_Contents.begin());
  DrawContent();
}

Ref<List<std::string>> MSpritesDrawer::contentArray() const {
  const Ref<List<std::string>> names = New<List<std::string>>();
  // Entries past m_ContentsNum are leftovers of a longer text and must not be read as names.
  for (int i = 0; i < m_ContentsNum; ++i) names->Add(m_Contents[static_cast<size_t>(i)]);
  return names;
}

std::vector<std::string> MSpritesDrawer::contents() const {
  return {m_Contents.begin(), m_Contents.begin() + m_ContentsNum};
}

// ----- Records

Ref<DrawerData> MSpritesDrawer::GetNextData() {
  // Refills a record kept by ClearData if there is one, and takes one from the pool only when the
  // list is used up.
  if (static_cast<size_t>(m_drawerDataNum) >= m_drawerDatas.size()) m_drawerDatas.push_back(DrawerData::GetItem());
  return m_drawerDatas[static_cast<size_t>(m_drawerDataNum++)];
}

void MSpritesDrawer::ClearData() {
  MDrawer::ClearData();
  const Ref<UControl::UDrawer> drawer = uDrawer();
  // Without a drawer no record is kept and all go back to the pool.
  const size_t keep = drawer ? static_cast<size_t>(std::max(0, drawer->itemNumWhenClear())) : 0;
  // Runs backwards so that erasing never shifts a record still to be visited. With 20 records and
  // 16 to keep, 19 down to 16 return to the pool and the rest are reset in place.
  for (size_t i = m_drawerDatas.size(); i-- > 0;) {
    if (i < keep) {
      m_drawerDatas[i]->ResetData();
    } else {
      DrawerData::RecoverItem(m_drawerDatas[i]);
      m_drawerDatas.erase(m_drawerDatas.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  m_drawerDataNum = 0;
}

// ----- Names and the row

void MSpritesDrawer::UseContents(int count) {
  m_ContentsNum = std::max(0, count);
  // Grows but never shrinks, so strings beyond the count keep their room for a longer text.
  if (m_Contents.size() < static_cast<size_t>(m_ContentsNum)) m_Contents.resize(static_cast<size_t>(m_ContentsNum));
}

void MSpritesDrawer::CalContents() {
  if (m_Prefix.empty() || m_Content.empty()) {
    UseContents(0);
    return;
  }
  // Groups count characters, not bytes; walked in place, since a rolling number does this every frame.
  const size_t group = static_cast<size_t>(m_Digit);
  // With groups of two and the prefix "n", "12345" is cut into "12", "34" and "5" and gives n12,
  // n34 and n5; the last group may be short.
  int count = 0;
  size_t characters = 0;
  for (size_t from = 0, at = 0; at <= m_Content.size(); ++at) {
    // A boundary ends the character before it, so position 0 ends none and the end of the text
    // ends the last. A two-byte character followed by "1" has its boundaries at 2 and 3.
    const bool boundary = at == m_Content.size() || StartsCharacter(m_Content[at]);
    if (!boundary || at == 0) continue;
    if (++characters % group != 0 && at != m_Content.size()) continue;
    UseContents(std::max(m_ContentsNum, count + 1));
    NameGroup(m_Contents[static_cast<size_t>(count++)], from, at);
    from = at;
  }
  // Sets the count back when the text has become shorter: after five names, a text of two groups
  // leaves 2 here and three spare strings in the list.
  m_ContentsNum = count;
}

void MSpritesDrawer::NameGroup(std::string& name, size_t from, size_t to) const {
  name.assign(m_Prefix);
  // Single characters are taken as they are, zeros and multi-byte ones included.
  if (m_Digit == Digit::One) {
    name.append(m_Content, from, to - from);
    return;
  }
  // Groups of figures drop their leading zeros: "05" is sprite 5, "00" sprite 0.
  size_t first = from;
  while (first < to && m_Content[first] == '0') ++first;
  // A group of zeros alone would otherwise leave just the prefix as its name.
  if (first == to)
    name.push_back('0');
  else
    name.append(m_Content, first, to - first);
}

void MSpritesDrawer::DrawCacheItems() { DrawContent(); }

void MSpritesDrawer::DrawContent() {
  // Must come first: it sets the record counter to 0, from which DoDrawContent fills. Repaint
  // follows even if that gives up early, so the cleared row takes effect.
  ClearData();
  DoDrawContent();
  Repaint();
}

void MSpritesDrawer::DoDrawContent() {
  const Ref<UIRes::ResData>& skin = skinResData();
  // The names stay in m_Contents, so a later DrawContent can draw them once the skin has loaded.
  if (!isLoadSuc() || !skin) return;
  const Ref<UIRes::UIResBundle> bundle = skin->bundle();
  m_TotalWidth = 0.f;
  m_MaxHeight = 0.f;
  for (int i = 0; i < m_ContentsNum; ++i) {
    const std::string& name = m_Contents[static_cast<size_t>(i)];
    const Ref<UIRes::SpriteData> sprite =
        bundle ? Cast<UIRes::SpriteData>(bundle->GetResData(name, uiSkinResExt())) : nullptr;
    if (!sprite || !sprite->sprite()) {
      Engine::Log::Error("MSpritesDrawer spriteData == null " + name);
      continue;
    }
    m_TotalWidth += sprite->rectWidth();
    m_MaxHeight = std::max(m_MaxHeight, sprite->rectHeight());
    // The corners stay empty until Reposition, which needs the finished width and height.
    GetNextData()->SetData(sprite, {}, {}, {}, {});
  }
  // Three sprites 20 wide with a padding of 2 make 60 + 4 = 64.
  if (m_ContentsNum > 0) m_TotalWidth += static_cast<float>(m_ContentsNum - 1) * static_cast<float>(m_Padding);
  if (const Ref<UControl::UText> text = m_Label.Lock(); text && m_LayoutType != LayoutType::None) {
    // Preferred sizes are right at once, shown or not.
    text->rectTransform().set_sizeDelta({text->preferredWidth(), text->preferredHeight()});
    // Only side-by-side layouts widen the row; a label above, below or over the sprites adds
    // nothing.
    if (m_LayoutType == LayoutType::LeftTextRightSprite || m_LayoutType == LayoutType::LeftSpriteRightText)
      m_TotalWidth += text->preferredWidth() + static_cast<float>(m_Padding);
  }
  Reposition();
}

void MSpritesDrawer::MoveLabel(float centreX, float centreY) const {
  Engine::RectTransform& place = Label().rectTransform();
  // The label's pivot is its centre.
  place.set_anchoredPosition({centreX, centreY});
}

void MSpritesDrawer::Reposition() {
  const Ref<UControl::UText> text = m_Label.Lock();
  const bool placesLabel = text && m_LayoutType != LayoutType::None;
  // A label is still placed when there are no sprites.
  if (m_drawerDataNum == 0 && !placesLabel) return;
  const float padding = static_cast<float>(m_Padding);
  float startX = 0.f;
  // The node's origin is the row's left end, middle or right end. A width of 64 centred starts at
  // -32, and sprites 20 wide with a padding of 2 then begin at -32, -10 and 12, the last ending at
  // 32.
  if (m_Alignment == Alignment::Center) startX = -m_TotalWidth / 2.f;
  if (m_Alignment == Alignment::Right) startX = -m_TotalWidth;
  // Right only after DoDrawContent has given the label its preferred size.
  const Vector2 labelSize = placesLabel ? text->rectTransform().rect().size() : Vector2::zero;

  float x = startX;
  if (placesLabel && m_LayoutType == LayoutType::LeftTextRightSprite) {
    MoveLabel(startX + labelSize.x / 2.f, 0.f);
    x = startX + labelSize.x + padding;
  } else if (placesLabel && m_LayoutType == LayoutType::TopTextBottomSprite) {
    MoveLabel(startX + m_TotalWidth / 2.f, labelSize.y / 2.f);
  }
  float centreLine = 0.f;
  if (m_LayoutType == LayoutType::TopSpriteBottomText) centreLine = labelSize.y / 2.f;
  if (m_LayoutType == LayoutType::TopTextBottomSprite) centreLine = -labelSize.y / 2.f;

  for (int i = 0; i < m_drawerDataNum; ++i) {
    const Ref<DrawerData>& record = m_drawerDatas[static_cast<size_t>(i)];
    const Ref<UIRes::SpriteData> sprite = record->spriteData();
    const float w = sprite->rectWidth();
    const float h = sprite->rectHeight();
    // Sprites of unequal height line up within the tallest. With a centre line of 0 and a tallest
    // of 20, one 12 high spans -6 to 6 by default, -2 to 10 at the top and -10 to 2 at the bottom.
    float bottom = centreLine - h / 2.f;
    if (m_SpriteAlignment == Anchor::Top) bottom = centreLine + m_MaxHeight / 2.f - h;
    if (m_SpriteAlignment == Anchor::Bottom) bottom = centreLine - m_MaxHeight / 2.f;
    const float top = bottom + h;
    // Corners go bottom left, top left, top right, bottom right.
    record->SetData(sprite, {x, bottom}, {x, top}, {x + w, top}, {x + w, bottom});
    AddItem(record);
    x += w + padding;
  }

  if (!placesLabel) return;
  // The label touches the last sprite, although the row's width counted a gap before it.
  if (m_LayoutType == LayoutType::LeftSpriteRightText) MoveLabel(x - padding + labelSize.x / 2.f, 0.f);
  if (m_LayoutType == LayoutType::TopSpriteBottomText) MoveLabel(startX + m_TotalWidth / 2.f, -labelSize.y / 2.f);
  if (m_LayoutType == LayoutType::CenterTextOnSprite) MoveLabel(startX + m_TotalWidth / 2.f, 0.f);
}

// ----- Label

void MSpritesDrawer::EnsureLabel() {
  if (m_LayoutType == LayoutType::None) return;
  if (m_Label) {
    // An existing label is kept; only a font type still waiting is loaded, and an explicitly set
    // font goes before it.
    if (!m_font && !m_fontType.empty()) LoadFontByUrl(m_fontType);
    return;
  }
  // A text already in the node's hierarchy is taken over before a new child is made.
  Ref<UControl::UText> text = node().GetComponentInChildren<UControl::UText>(false);
  if (!text) {
    const Ref<Engine::Node> child = New<Engine::Node>("Label", node());
    child->set_layer(node().layer());
    Engine::RectTransform::Of(*child).Place({0.5f, 0.5f}, Vector2::zero, Vector2::zero);
    text = child->AddComponent<UControl::UText>();
    text->set_alignment(Engine::TextAnchor::MiddleCenter);
  }
  // Must be set before the calls below, which reach the label through Label() and would throw.
  m_Label = text;
  if (!m_font && !m_fontType.empty()) LoadFontByUrl(m_fontType);
  SyncLabelProperties();
  SyncOutline();
  // Starts hidden; set_layoutType shows it straight afterwards, and set_labelText does so for a
  // new text that is not empty.
  text->node().SetActive(false);
}

// No font, a size of 0 and an empty text count as not set and leave the label's own values, so a
// text taken over keeps its look.
void MSpritesDrawer::SyncLabelProperties() {
  UControl::UText& text = Label();
  if (m_font && text.font() != m_font) text.set_font(m_font);
  if (m_fontSize != 0 && text.fontSize() != m_fontSize) text.set_fontSize(m_fontSize);
  if (!SameColor(text.color(), m_color)) text.set_color(m_color);
  if (!m_text.empty() && text.text() != m_text) text.set_text(m_text);
}

void MSpritesDrawer::SyncOutline() {
  Engine::Node& labelNode = Label().node();
  if (!m_outlineEnable) {
    // Switches off an outline that exists, but adds none just to disable it.
    if (const Ref<Engine::Outline> outline = labelNode.GetComponent<Engine::Outline>()) outline->set_enabled(false);
    return;
  }
  const Ref<Engine::Outline> outline = labelNode.GetOrAddComponent<Engine::Outline>();
  const float size = static_cast<float>(m_outlineSize);
  outline->set_effectColor(m_outlineColor);
  outline->set_effectDistance({size, -size});
  outline->set_enabled(true);
}

void MSpritesDrawer::SyncLabelActive() { Label().node().SetActive(m_LayoutType != LayoutType::None); }

void MSpritesDrawer::LoadFontByUrl(const std::string& url) {
  if (url.empty()) return;
  Ref<MText> widget = m_MLabel.Lock();
  if (!widget) {
    Engine::Node& labelNode = Label().node();
    widget = labelNode.GetComponent<MText>();
    if (!widget) widget = labelNode.AddComponent<MText>();
    m_MLabel = widget;
  }
  // Stops here when the type is already in use, which spares a full redraw.
  if (widget->fontType() == m_fontType) return;
  widget->set_fontType(m_fontType);
  DrawContent();
}

// ----- Lifecycle

void MSpritesDrawer::OnAwake() {
  MDrawer::OnAwake();
  // Gives ClearData 16 records to keep when the drawer names no number of its own; otherwise each
  // redraw would send them all through the pool.
  if (const Ref<UControl::UDrawer> drawer = uDrawer(); drawer && drawer->itemNumWhenClear() <= 0)
    drawer->set_itemNumWhenClear(16);
  EnsureLabel();
  // Builds the names from the stored prefix and content without drawing them.
  CalContents();
}

void MSpritesDrawer::Release() {
  // Gives up the spare strings too, which UseContents(0) would keep. The count must fall with the
  // list, as contents() reads that many entries.
  m_Contents.clear();
  m_ContentsNum = 0;
  MDrawer::Release();
}

void MSpritesDrawer::DropReferences() {
  // Returns every record, whatever number the drawer keeps on clearing. Emptying the list
  // afterwards means a second call cannot return the same record twice.
  for (const Ref<DrawerData>& record : m_drawerDatas) DrawerData::RecoverItem(record);
  m_drawerDatas.clear();
  m_drawerDataNum = 0;
  MDrawer::DropReferences();
}

}  // namespace UI::MUI
