/*
 * Turns marked-up text into laid-out quads, link boxes, underlines and image placements.
 * SetVerticesDirty marks the parsed output stale, and RefreshOutput parses again when the text,
 * its measures, links or images are next needed. A build fills m_vertsPos from the layout;
 * CalcQuadInfo and CalcBoundsInfo read it, and AddUnderlines needs the boxes that CalcBoundsInfo
 * leaves. While an image is animated or loading, a timer repeats CalcQuadInfo alone on the stored
 * vertices. Clicks are tested against the link boxes.
 */
#include "ui/framework/graphic/u_rich_text.h"

#include "engine/controls/layout/rect_utility.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/graphic/internal/rich_markup.h"

namespace UI::UControl {

namespace {

constexpr float kRefreshSeconds = 0.03f;
/// Corners closer than this are one point: the quad draws nothing and takes no part in a link's box.
constexpr float kSameCornerSquared = 1e-5f * 1e-5f;
/// The underline's thickness for each unit of the font size.
constexpr float kUnderlineShare = 0.2f;

// One collapsed side is enough, so a quad with height but no width counts as empty too.
bool IsEmptyQuad(const Vector3* corners) {
  for (int i = 0; i < 3; ++i) {
    if ((corners[i] - corners[i + 1]).sqrMagnitude() < kSameCornerSquared) return true;
  }
  return false;
}

Rect BoundsOf(const Vector3* corners) {
  float xMin = corners[0].x, xMax = xMin, yMin = corners[0].y, yMax = yMin;
  for (int i = 1; i < 4; ++i) {
    xMin = std::min(xMin, corners[i].x), xMax = std::max(xMax, corners[i].x);
    yMin = std::min(yMin, corners[i].y), yMax = std::max(yMax, corners[i].y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

/// Asks the layout how many quads it makes of text that holds a "<", which may or may not be a tag it knows.
class URichText::Counter final : public RichMarkup::QuadCounter {
 public:
  explicit Counter(const URichText& owner) : m_owner(owner) {}

  int CountQuads(std::string_view literal) override {
    return Engine::TextGenerator::CountQuads(literal, m_owner.LayoutSettings(Vector2::zero));
  }

 private:
  // The text owns its counter, so the reference stays valid for as long as the counter exists.
  const URichText& m_owner;
};

URichText::URichText()
    : m_counter(std::make_unique<Counter>(*this)), m_output(std::make_unique<RichMarkup::Output>()) {}

// Defined here, where Counter and RichMarkup::Output are complete types, as the unique_ptr members
// need in order to delete them.
URichText::~URichText() = default;

void URichText::OnCreate() {
  UText::OnCreate();
  set_supportRichText(true);
  set_alignByGeometry(true);
}

void URichText::OnDestroy() {
  SetTimer(false);
  UText::OnDestroy();
}

void URichText::set_mRichText(const Ref<Engine::Component>& value) {
  if (m_mRichText.Lock() == value) return;
  m_mRichText = value;
  // The next build hands the images to the new owner.
  SetVerticesDirty();
}

IRichTextOwner* URichText::Owner(Ref<Engine::Component>& hold) const {
  hold = m_mRichText.Lock();
  return hold ? dynamic_cast<IRichTextOwner*>(hold.get()) : nullptr;
}

void URichText::SetVerticesDirty() {
  UText::SetVerticesDirty();
  // Raised last: the base call may replace blanks in the text and so re-enter this method, and an
  // output written meanwhile must not count as current.
  m_outputDirty = true;
}

Engine::TextSettings URichText::LayoutSettings(const Vector2& extents) const {
  Engine::TextSettings settings = GetGenerationSettings(extents);
  // Links and images are tags of the layout's own.
  settings.richText = true;
  return settings;
}

// Callable from the const measuring methods, because the sprite cache is mutable and m_output is a
// const pointer to an output that can still change.
void URichText::RefreshOutput() const {
  if (!m_outputDirty) return;
  m_outputDirty = false;
  RichMarkup::WriteOutput(text(), *m_counter, *m_output);
  RichMarkup::CheckCounts(*m_counter, *m_output);
  RefreshSprites();
}

void URichText::RefreshSprites() const {
  const std::vector<RichMarkup::Image>& images = m_output->images;
  // The list only grows, so m_spriteCount and not its size tells how many entries count. Going
  // from 3 images to 1 leaves 3 entries, of which the first is current.
  if (m_spriteInfo.size() < images.size()) m_spriteInfo.resize(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    Ref<SpriteTagInfo>& info = m_spriteInfo[i];
    if (!info) info = New<SpriteTagInfo>();
    info->set_cfgData(images[i].cfgData);
    info->vertexIndex = images[i].vertexIndex;
    info->Length = images[i].length;
  }
  m_spriteCount = static_cast<int>(images.size());
}

const std::string& URichText::GetOutputText() {
  RefreshOutput();
  return m_output->text;
}

int URichText::GetTextLen(const std::string& str) const { return RichMarkup::CountPlainQuads(str); }

int URichText::linkCount() {
  RefreshOutput();
  return static_cast<int>(m_output->links.size());
}

std::string URichText::GetLinkId(int index) {
  RefreshOutput();
  return index >= 0 && index < static_cast<int>(m_output->links.size()) ? m_output->links[index].id : std::string();
}

Ref<List<Rect>> URichText::GetLinkBoxes(int index) {
  // A new list for each call, so a caller can change it without touching the link's own boxes.
  const auto boxes = New<List<Rect>>();
  RefreshOutput();
  if (index < 0 || index >= static_cast<int>(m_output->links.size())) return boxes;
  for (const Rect& box : m_output->links[index].boxes) boxes->Add(box);
  return boxes;
}

int URichText::imageCount() {
  RefreshOutput();
  return m_spriteCount;
}

float URichText::preferredWidth() const {
  RefreshOutput();
  return Engine::TextGenerator::GetPreferredWidth(m_output->text, LayoutSettings(Vector2::zero));
}

float URichText::preferredHeight() const {
  RefreshOutput();
  // The height depends on where lines wrap, so the control's current width goes into the settings.
  return generator().PreferredHeight(m_output->text, LayoutSettings({rectTransform().rect().width, 0.f}));
}

void URichText::OnPopulateMesh(Engine::VertexBuilder& mesh) {
  if (m_isReleased) return;
  RefreshOutput();
  const Engine::TextSettings settings = LayoutSettings(rectTransform().rect().size());
  Engine::TextGenerator& layout = generator();
  // AddUnderlines reads the vertices and font size of this same generator later in the build, so
  // it must not be populated with other text before then. That is why the underscore has its own
  // generator.
  layout.Populate(m_output->text, settings);

  // An image's box keeps its place in the text but draws nothing of the font: the owner draws the image over it.
  const std::vector<Engine::UiVertex>& vertices = layout.vertices();
  const size_t quads = vertices.size() / 4;
  m_vertsPos.clear();
  // Walks m_spriteInfo alongside the quads, which relies on its entries being in rising
  // vertexIndex order. An image with vertexIndex 12 is met at q = 3.
  int image = 0;
  for (size_t q = 0; q < quads; ++q) {
    Engine::UiVertex corners[4] = {vertices[4 * q], vertices[4 * q + 1], vertices[4 * q + 2], vertices[4 * q + 3]};
    while (image < m_spriteCount && m_spriteInfo[image]->vertexIndex < static_cast<int>(4 * q)) ++image;
    if (image < m_spriteCount && m_spriteInfo[image]->vertexIndex == static_cast<int>(4 * q)) {
      for (Engine::UiVertex& corner : corners) corner.uv = Vector2::zero;
    }
    mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    // Image boxes are stored as well, so quad q always starts at 4 * q and the indices of links
    // and images address the list directly.
    for (const Engine::UiVertex& corner : corners) m_vertsPos.push_back(corner.position);
  }

  CalcQuadInfo();
  CalcBoundsInfo();
  AddUnderlines(mesh, settings);
}

void URichText::CalcQuadInfo() {
  Ref<Engine::Component> hold;
  IRichTextOwner* const owner = Owner(hold);
  Vector3 offset;
  if (owner) {
    // Each pass hands over all images anew, so those of the last pass must go first or they would
    // be drawn twice.
    owner->ClearAllDrawerData();
    offset = owner->GetSpriteDrawerDis();
  }
  m_hasDynInfo = false;
  // Set during the loop so that a tick arriving from inside a callback does not start a second
  // pass.
  m_actionDynInfo = true;
  // The owner may set the text again from its callback: each entry is held while it is used.
  for (int i = 0; i < m_spriteCount; ++i) {
    const Ref<SpriteTagInfo> info = m_spriteInfo[i];
    const size_t first = static_cast<size_t>(info->vertexIndex);
    // The layout cut it off.
    if (m_vertsPos.size() < first + 4) continue;
    info->DoUpdate();
    const Ref<UI::UIRes::SpriteData> sprite = info->curSpriteData();
    const Ref<UI::UControl::TextImageCfgData> held = info->cfgData();
    const UI::UControl::TextImageCfgData& image = *held;
    // A still image keeps the timer while its bundle loads; one whose resource is unknown would keep it for ever.
    if (image.isAnimation() || (sprite && !sprite->isReady())) m_hasDynInfo = true;
    // Checked only after m_hasDynInfo is settled, so the timer's need does not depend on having an
    // owner.
    if (!owner) continue;
    const Vector2 shift(offset.x + image.offX, offset.y + image.offY);
    const auto at = [&](size_t k) { return Vector2(m_vertsPos[first + k].x, m_vertsPos[first + k].y) + shift; };
    // With quads ordered as in AddUnderlines, top left first and then clockwise, corners 3, 0, 1,
    // 2 are bottom left, top left, top right and bottom right.
    owner->AddDrawerData(image.textureUrl, sprite, {at(3), at(0), at(1), at(2)});
  }
  m_actionDynInfo = false;
  // Called after every pass: it does nothing while the need is unchanged, and ends the timer once
  // the last image has loaded and none is animated.
  SetTimer(m_hasDynInfo);
}

void URichText::CalcBoundsInfo() {
  const int quads = static_cast<int>(m_vertsPos.size() / 4);
  for (RichMarkup::Link& link : m_output->links) {
    link.boxes.clear();
    // The layout may have cut the text short. A link with startIndex 5 and endIndex 12 visits
    // quads 5 to 8 when 9 were laid out, and none when there are 4, which leaves it without a box.
    const int end = std::min(link.endIndex, quads);
    bool open = false;
    Rect box;
    for (int q = link.startIndex; q < end; ++q) {
      const Vector3* corners = &m_vertsPos[4 * q];
      if (IsEmptyQuad(corners)) continue;
      const Rect glyph = BoundsOf(corners);
      // Lines are laid out top down: a quad below the box, or left of it, starts the next line.
      const bool nextLine = open && (glyph.center().y < box.yMin() || glyph.xMin() < box.xMin());
      // Take a box over x 50 to 80 and y 0 to 20, then a glyph over x 0 to 10 and y -24 to -4. Its
      // centre, -14, is below 0, so the box is closed; joining the two would make text outside the
      // link clickable.
      if (nextLine) link.boxes.push_back(box);
      box = open && !nextLine ? box.Union(glyph) : glyph;
      open = true;
    }
    // The loop stores a box only when another line starts, so the last one is stored here.
    if (open) link.boxes.push_back(box);
  }
}

void URichText::AddUnderlines(Engine::VertexBuilder& mesh, const Engine::TextSettings& settings) {
  if (m_output->links.empty()) return;
  // The middle of the underscore is solid ink of the font's own texture.
  m_underscore->Populate("_", settings);
  Vector2 ink;
  // Corners 0 and 2 are opposite, so their mean is the glyph's centre. All corners of an underline
  // take that one point, which paints it evenly at any length.
  if (m_underscore->vertices().size() >= 4)
    ink = (m_underscore->vertices()[0].uv + m_underscore->vertices()[2].uv) * 0.5f;
  // A used font size of 30 gives 6 units, measured upwards from the bottom of the box.
  const float thickness = kUnderlineShare * static_cast<float>(generator().fontSizeUsed());
  const std::vector<Engine::UiVertex>& glyphs = generator().vertices();
  for (const RichMarkup::Link& link : m_output->links) {
    // A box proves that a quad at or after startIndex was laid out, so this check also keeps the
    // glyph index below in range.
    if (link.boxes.empty()) continue;
    // In the colour that the layout gave the link's text.
    const Color32 color = glyphs[4 * link.startIndex].color;
    for (const Rect& box : link.boxes) {
      const auto corner = [&](float x, float y) { return Engine::UiVertex{{x, y, 0.f}, color, ink}; };
      mesh.AddQuad(corner(box.xMin(), box.yMin() + thickness), corner(box.xMax(), box.yMin() + thickness),
                   corner(box.xMax(), box.yMin()), corner(box.xMin(), box.yMin()));
    }
  }
}

void URichText::SetTimer(bool on) {
  // Without an update manager m_isUpdate keeps its value, so a later call tries again.
  if (on == m_isUpdate || !IU::gUpdateMgr) return;
  const UI::UIGUpdate::OnTimerEvent tick(this, &URichText::DoUpdate);
  if (on && !m_isReleased) {
    IU::gUpdateMgr->DoLoop(kRefreshSeconds, tick, Any(), 0.f, true, false);
    m_isUpdate = true;
  } else if (!on) {
    IU::gUpdateMgr->ClearUpdateTimerFunc(tick);
    m_isUpdate = false;
  }
}

void URichText::DoUpdate(const Ref<UI::UIGUpdate::TimerHandler>&, const Any&) {
  if (m_hasDynInfo && !m_isReleased && !m_actionDynInfo) CalcQuadInfo();
}

void URichText::Released() {
  m_isReleased = true;
  SetTimer(false);
}

bool URichText::Handles(Engine::UiEvent kind) const {
  if (kind != Engine::UiEvent::PointerClick) return false;
  // Parses first, so that the answer fits the current text even before the next build.
  RefreshOutput();
  return !m_output->links.empty();
}

void URichText::OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) {
  if (kind != Engine::UiEvent::PointerClick || !data) return;
  Vector2 point;
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), data->position,
                                                                        data->pressEventCamera, point))
    return;
  for (const RichMarkup::Link& link : m_output->links) {
    for (const Rect& box : link.boxes) {
      if (!box.Contains(point)) continue;
      // The listener may change the text, and with it the links.
      const std::string id = link.id, name = link.name;
      Ref<Engine::Component> hold;
      if (IRichTextOwner* const owner = Owner(hold)) owner->OnURichTextLink(data, id, name);
      // Leaves both loops at once, as the listener may have replaced the links they run over.
      return;
    }
  }
}

}  // namespace UI::UControl
