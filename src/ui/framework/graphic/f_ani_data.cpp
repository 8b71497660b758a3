/*
 * Holds frame animations and finds them by resource URL. `TryGetFAniData` looks in a shared cache,
 * then asks for an animation asset, then may build an animation from a sprite sheet whose file
 * name states its grid; what it finds is cached. `FromJson` reads the JSON form and throws on
 * content it cannot use. Both ways of building fill the animation through `AddFrameData`, which
 * also links each frame to its animation, and a frame needs that link to find its own image.
 * Sprite resources and gathered corner lists are fetched on first use and then kept.
 */
#include "ui/framework/graphic/f_ani_data.h"

#include <fmt/format.h>

#include <optional>
#include <unordered_map>

#include "base/text/number.h"
#include "engine/assets/json.h"
#include "engine/controls/graphics/graphic.h"
#include "engine/controls/graphics/sprite.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::UControl::FAnimation {

namespace {

using Engine::Vector2;

/// What a sheet's name says of its grid: "fire.4.2.80.png" is 4 columns, 2 rows and 80 ms a frame.
struct SheetGrid {
  // These are views into the name that was read, good only while that string lives.
  std::string_view columns, rows, milliseconds;
};

/// A base name of at least one character, then three runs of digits, each after a ".", and ".png" at the end. Read
/// from the end, once over the name, however many dots it has.
std::optional<SheetGrid> ReadSheetName(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  if (!name.ends_with(kExtension)) return std::nullopt;
  name.remove_suffix(kExtension.size());
  std::string_view runs[3];
  // "fire.4.2.80" gives up "80" first, then "2", then "4", and leaves "fire" as the base name.
  for (int i = 2; i >= 0; --i) {
    const size_t dot = name.find_last_not_of("0123456789");
    // Refuses a name with nothing but digits left, one where something other than a dot stands
    // before the digits, and an empty run as in "fire.4..80".
    if (dot == name.npos || name[dot] != '.' || dot + 1 == name.size()) return std::nullopt;
    runs[i] = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  if (name.empty()) return std::nullopt;
  return SheetGrid{runs[0], runs[1], runs[2]};
}

/// Never emptied: every control that plays an animation shares it.
std::unordered_map<std::string, Ref<FAniData>>& Cache() {
  // Allocated once and never destroyed, so a lookup while the program exits still finds a valid
  // map.
  static auto* const cache = new std::unordered_map<std::string, Ref<FAniData>>();
  return *cache;
}

/// The bundle part of a resource URL, with its "/".
std::string_view BundleOf(std::string_view url) {
  // "ui/fx/boom.png" gives "ui/fx/"; a URL without a slash gives an empty part.
  const size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : url.substr(0, slash + 1);
}

// ----- The JSON form of an animation asset

using Engine::Json;

// The result refers into `object`, which has to outlive it.
const Json& Required(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw FormatError("\"{}\" is missing", key);
  return *found;
}

float Number(const Json& value, std::string_view what) {
  if (!value.is_number()) throw FormatError("{} is no number", what);
  return value.get<float>();
}

bool Flag(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  if (!found->is_boolean()) throw FormatError("\"{}\" is no flag", key);
  return found->get<bool>();
}

/// A list of exactly `count` numbers.
std::vector<float> Numbers(const Json& value, size_t count, std::string_view what) {
  // The exact length lets callers index the result without a check of their own.
  if (!value.is_array() || value.size() != count) throw FormatError("{} is no list of {} numbers", what, count);
  std::vector<float> numbers;
  for (const Json& number : value) numbers.push_back(Number(number, what));
  return numbers;
}

Ref<FAniFrameData> FrameFromJson(const Json& json, int index) {
  Engine::ExpectKeys(json, {"duration", "points", "imageName", "useUvRect", "uvRect"});
  const Ref<FAniFrameData> frame = New<FAniFrameData>();
  frame->set_frameIndex(index);
  frame->set_duration(Number(Required(json, "duration"), "its duration"));
  // `FAniCtrl` adds the duration to get a frame's end, so a frame of 0 would be over as soon as it
  // is shown.
  if (frame->duration() <= 0.f) throw FormatError("it lasts no time");
  if (const auto name = json.find("imageName"); name != json.end()) {
    if (!name->is_string()) throw FormatError("its image name is no text");
    frame->set_imageName(name->get<std::string>());
  }
  frame->set_useUvRect(Flag(json, "useUvRect"));
  // Without the flag a `uvRect` in the JSON is left unread.
  if (frame->useUvRect()) {
    const std::vector<float> rect = Numbers(Required(json, "uvRect"), 4, "its uvRect");
    frame->set_uvRect({rect[0], rect[1], rect[2], rect[3]});
  }
  if (const auto points = json.find("points"); points != json.end()) {
    // `OnPopulateMesh` makes two triangles out of every four points. An empty list passes too and
    // gives a frame without corners.
    if (!points->is_array() || points->size() % 4 != 0) throw FormatError("its points are not quads");
    std::vector<Ref<FAniFramePointData>> corners;
    for (const Json& point : *points) {
      // The order is position x and y as fractions of the drawn rectangle, UV x and y, then pivot
      // offset x and y.
      const std::vector<float> p = Numbers(point, 6, "its point");
      corners.push_back(New<FAniFramePointData>(p[0], p[1], p[2], p[3], p[4], p[5]));
    }
    frame->set_points(std::move(corners));
  } else if (!frame->useUvRect()) {
    throw FormatError("it has neither points nor a UV rectangle");
  }
  return frame;
}

Ref<FAniData> AnimationFromJson(std::string_view text) {
  Engine::CheckJsonDepth(text);
  const Json json = Json::parse(text);
  Engine::ExpectKeys(
      json, {"spriteUrl", "width", "height", "aniType", "pivot", "keepImgOriginalSize", "isMultAni", "frames"});
  const Ref<FAniData> animation = New<FAniData>();
  const Json& sprite = Required(json, "spriteUrl");
  if (!sprite.is_string()) throw FormatError("its sprite URL is no text");
  animation->set_spriteUrl(sprite.get<std::string>());
  animation->set_width(Number(Required(json, "width"), "its width"));
  animation->set_height(Number(Required(json, "height"), "its height"));
  if (const auto type = json.find("aniType"); type != json.end()) {
    if (!type->is_number_integer()) throw FormatError("its type is no whole number");
    animation->set_aniType(type->get<int32_t>());
  }
  if (const auto pivot = json.find("pivot"); pivot != json.end()) {
    const std::vector<float> xy = Numbers(*pivot, 2, "its pivot");
    animation->set_pivot({xy[0], xy[1]});
  }
  animation->set_keepImgOriginalSize(Flag(json, "keepImgOriginalSize"));
  animation->set_isMultAni(Flag(json, "isMultAni"));
  const Json& frames = Required(json, "frames");
  // An animation read from JSON therefore has at least a frame 0 to start from.
  if (!frames.is_array() || frames.empty()) throw FormatError("it has no frames");
  for (size_t i = 0; i < frames.size(); ++i) {
    // The place in the list becomes the frame's index; the JSON itself states none.
    const int index = static_cast<int>(i);
    animation->AddFrameData(
        Engine::InContext(fmt::format("frame {}", index), [&] { return FrameFromJson(frames[i], index); }));
  }
  return animation;
}

}  // namespace

// ----- FAniFramePointData

FAniFramePointData::FAniFramePointData(float posX, float posY, float uvx, float uvy, float pOffX, float pOffY)
    : m_pos(posX, posY, 0.f), m_pivotOff(pOffX, pOffY), m_uv(uvx, uvy) {}

void FAniFramePointData::CopyTo(FAniFramePointData& target) const {
  target.m_pos = m_pos;
  target.m_pivotOff = m_pivotOff;
  target.m_uv = m_uv;
}

Ref<FAniFramePointData> FAniFramePointData::Clone() const {
  const Ref<FAniFramePointData> copy = New<FAniFramePointData>();
  CopyTo(*copy);
  return copy;
}

// ----- FAniFrameData

int FAniFrameData::aniType() const {
  // A frame has no animation until `AddFrameData` has taken it; its type then reads as 0.
  const Ref<FAniData> owner = aniData();
  return owner ? owner->aniType() : 0;
}

// Names the frame's own image as a resource in the same bundle as the animation's sprite. With the
// sprite URL "ui/fx/boom.png" and the image "boom_01.png" the parts are "ui/fx", "boom_01" and
// "png". When it returns false the three outputs are left as they were.
bool FAniFrameData::ImageResName(std::string& bundleUrl, std::string& resName, std::string& ext) const {
  const Ref<FAniData> owner = aniData();
  if (!owner) return false;
  const std::string_view bundle = BundleOf(owner->spriteUrl());
  const size_t dot = m_imageName.rfind('.');
  // A bundle part of fewer than two characters has nothing before its slash to name a bundle.
  if (bundle.size() < 2 || dot == std::string::npos) return false;
  bundleUrl = bundle.substr(0, bundle.size() - 1);
  resName = m_imageName.substr(0, dot);
  ext = m_imageName.substr(dot + 1);
  return true;
}

Ref<UIRes::SpriteData> FAniFrameData::spriteData() const {
  std::string bundleUrl, resName, ext;
  // Only a sprite that was found is kept; after a failed lookup the next call tries again.
  if (!m_spriteData && IU::resMgr && ImageResName(bundleUrl, resName, ext))
    m_spriteData = Cast<UIRes::SpriteData>(IU::resMgr->GetResData(bundleUrl, resName, ext));
  return m_spriteData;
}

Ref<FAniFramePointData> FAniFrameData::GetPointData(int index) const {
  return index >= 0 && index < pointNum() ? m_points[index] : nullptr;
}

const std::vector<Vector2>& FAniFrameData::pointUVs() const {
  // One pass on the first call fills both lists. A null point adds zeros to each, so entry k still
  // belongs to point k.
  if (!m_gathered) {
    for (const Ref<FAniFramePointData>& point : m_points) {
      m_pointUVs.push_back(point ? point->uv() : Vector2());
      m_pointPOffs.push_back(point ? point->pivotOff() : Vector2());
    }
    m_gathered = true;
  }
  return m_pointUVs;
}

const std::vector<Vector2>& FAniFrameData::pointPOffs() const {
  // Called for its gathering alone, which fills this list as well.
  pointUVs();
  return m_pointPOffs;
}

void FAniFrameData::CopyTo(FAniFrameData& target) const {
  target.m_frameIndex = m_frameIndex;
  target.m_duration = m_duration;
  target.m_imageName = m_imageName;
  target.m_points.clear();
  // Points are cloned, so a change to the copy leaves this frame alone. The owner is not carried
  // over: a clone belongs to no animation until one adds it.
  for (const Ref<FAniFramePointData>& point : m_points) target.m_points.push_back(point ? point->Clone() : nullptr);
  target.m_useUvRect = m_useUvRect;
  target.m_uvRect = m_uvRect;
}

Ref<FAniFrameData> FAniFrameData::Clone() const {
  const Ref<FAniFrameData> copy = New<FAniFrameData>();
  CopyTo(*copy);
  return copy;
}

void FAniFrameData::OnPopulateMesh(const Engine::Graphic& control, Engine::VertexBuilder& mesh,
                                   const Engine::Vector4& rect) const {
  const Engine::Color32 color(control.color());
  // Point i becomes vertex i, and the triangles below use those numbers, so the mesh must hold no
  // vertices when this starts. A null point still adds a vertex to keep the count in step.
  for (int i = 0; i < pointNum(); ++i) {
    const Ref<FAniFramePointData> point = m_points[i];
    const Engine::Vector3 pos = point ? point->pos() : Engine::Vector3();
    // `rect` holds xMin, yMin, xMax, yMax. In (10, 20, 110, 70) the position (0.5, 1) lands at
    // (60, 70).
    mesh.AddVertex({rect.x + (rect.z - rect.x) * pos.x, rect.y + (rect.w - rect.y) * pos.y, 0.f}, color,
                   point ? point->uv() : Vector2());
    // The fourth point completes a quad: points 0 to 3 give the triangles 0, 1, 2 and 2, 3, 0.
    // This relies on the corners going round the quad in order.
    if (i % 4 == 3) {
      mesh.AddTriangle(i - 3, i - 2, i - 1);
      mesh.AddTriangle(i - 1, i, i - 3);
    }
  }
}

// ----- FAniData

std::string FAniData::IdOf(const std::string& uiSkin) {
  // A sheet and the asset made for it share one id: "fire.4.2.80.png" becomes "fire.4.2.80.asset".
  // Any other name is its own id.
  constexpr std::string_view png = ".png";
  if (!uiSkin.ends_with(png)) return uiSkin;
  return uiSkin.substr(0, uiSkin.size() - png.size()) + ".asset";
}

Ref<FAniData> FAniData::TryGetFAniData(const std::string& uiSkin, bool autoCreateData) {
  if (uiSkin.empty()) return nullptr;
  const std::string id = IdOf(uiSkin);
  if (Ref<FAniData> cached = GetAniData(id)) return cached;
  // The asset is asked for by id, before the sheet, so it wins when both exist. A search that
  // finds nothing is not cached, and a later call starts over.
  Ref<FAniData> found = findAsset ? findAsset(id) : nullptr;
  if (!found && autoCreateData) {
    // A sheet is built only over its loaded sprite, so that no animation of empty frames is kept for good.
    const Ref<Engine::Sprite> sheet = findSprite ? findSprite(uiSkin) : nullptr;
    if (!sheet) return nullptr;
    // The grid is laid over the sprite's own UV range, since the sprite may be just one part of a
    // larger texture.
    const Engine::Rect uv = sheet->outerUv();
    found = TryParseFAniDataByPngUiSkin(uiSkin, {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()});
  }
  if (!found) return nullptr;
  // Set to the key it is cached under, so that `AddAniData` recognises the animation as already
  // present.
  found->m_id = id;
  Cache().insert_or_assign(id, found);
  return found;
}

Ref<FAniData> FAniData::GetAniData(const std::string& id) {
  if (id.empty()) return nullptr;
  const auto found = Cache().find(id);
  return found != Cache().end() && found->second ? found->second : nullptr;
}

void FAniData::AddAniData(const Ref<FAniData>& data) {
  // The first animation under an id stays; a later one with the same id is ignored, as is one
  // without an id.
  if (!data || data->m_id.empty() || GetAniData(data->m_id)) return;
  Cache().insert_or_assign(data->m_id, data);
}

Ref<FAniData> FAniData::TryParseFAniDataByPngUiSkin(const std::string& uiSkin, const Engine::Vector4& uv) {
  const std::optional<SheetGrid> grid = ReadSheetName(uiSkin);
  if (!grid) return nullptr;
  const auto columns = Text::TryParse<int32_t>(grid->columns), rows = Text::TryParse<int32_t>(grid->rows);
  const auto milliseconds = Text::TryParse<int32_t>(grid->milliseconds);
  // The product is taken in 64 bits because two valid counts, such as 65536 by 65536, can exceed
  // 32 bits and slip past the limit.
  if (!columns || !rows || !milliseconds || *columns <= 0 || *rows <= 0 ||
      static_cast<int64_t>(*columns) * *rows > MostSheetFrames) {
    return nullptr;
  }
  const int cols = *columns, rowCount = *rows;
  const Ref<FAniData> animation = New<FAniData>();
  animation->m_aniType = SheetType;
  // A sheet's width and height are counted in cells, 4 and 2 for "fire.4.2.80.png".
  animation->m_width = static_cast<float>(cols);
  animation->m_height = static_cast<float>(rowCount);
  animation->m_spriteUrl = uiSkin;
  const float frameWidth = (uv.z - uv.x) / static_cast<float>(cols);
  const float frameHeight = (uv.w - uv.y) / static_cast<float>(rowCount);
  for (int i = 0; i < cols * rowCount; ++i) {
    const int column = i % cols, row = i / cols;  // rows from the top of the sheet
    const float u = uv.x + frameWidth * static_cast<float>(column);
    // Frames run from the top row down while v grows upwards, so the row is flipped. With 4
    // columns, 2 rows and UVs from 0 to 1, frame 0 starts at (0, 0.5) and frame 5, in column 1 of
    // row 1, at (0.25, 0).
    const float v = uv.y + frameHeight * static_cast<float>(rowCount - row - 1);
    const Ref<FAniFrameData> frame = New<FAniFrameData>();
    frame->m_frameIndex = i;
    // The name states milliseconds and the player counts seconds, so 80 becomes 0.08.
    frame->m_duration = static_cast<float>(*milliseconds) / 1000.f;
    // Lower left, upper left, upper right, lower right, filling the whole drawn rectangle.
    // `FAniCtrl::CalcCurPos` takes points 0 and 2 as opposite corners, so this order has to stay.
    frame->m_points = {New<FAniFramePointData>(0.f, 0.f, u, v, 0.f, 0.f),
                       New<FAniFramePointData>(0.f, 1.f, u, v + frameHeight, 0.f, 0.f),
                       New<FAniFramePointData>(1.f, 1.f, u + frameWidth, v + frameHeight, 0.f, 0.f),
                       New<FAniFramePointData>(1.f, 0.f, u + frameWidth, v, 0.f, 0.f)};
    animation->AddFrameData(frame);
  }
  return animation;
}

Ref<FAniData> FAniData::FromJson(std::string_view text) {
  return Engine::InContext("an animation asset", [&] { return AnimationFromJson(text); });
}

void FAniData::AddFrameData(const Ref<FAniFrameData>& frame) {
  if (!frame) return;
  // A frame knows one animation, the last that added it. Its index is not set here; the builders
  // number the frames themselves.
  frame->m_aniData = this;
  m_frames.push_back(frame);
}

Ref<FAniFrameData> FAniData::GetFrameData(int index) const {
  return index >= 0 && index < frameNum() ? m_frames[index] : nullptr;
}

Ref<UIRes::SpriteData> FAniData::spriteData() const {
  // Kept only once found, as with a frame's own image.
  if (!m_spriteData && IU::resMgr && !m_spriteUrl.empty())
    m_spriteData = Cast<UIRes::SpriteData>(IU::resMgr->GetResData(m_spriteUrl));
  return m_spriteData;
}

Ref<Engine::Sprite> FAniData::GetImageSprite() const {
  // Asked for anew on each call and not kept, unlike `spriteData`.
  return m_spriteUrl.empty() || !findSprite ? nullptr : findSprite(m_spriteUrl);
}

Ref<Engine::Texture> FAniData::GetTexture() const {
  const Ref<Engine::Sprite> sprite = GetImageSprite();
  return sprite ? sprite->texture() : nullptr;
}

void FAniData::CopyTo(FAniData& target) const {
  // The copy carries the same id, so `AddAniData` ignores it while an animation is cached under
  // that id.
  target.m_id = m_id;
  target.m_aniType = m_aniType;
  target.m_spriteUrl = m_spriteUrl;
  target.m_width = m_width;
  target.m_height = m_height;
  target.m_frames.clear();
  for (const Ref<FAniFrameData>& frame : m_frames) {
    // The clones are added through `AddFrameData` so that they point to the target; adding the
    // frames themselves would take them away from this animation.
    if (frame) target.AddFrameData(frame->Clone());
  }
  target.m_keepImgOriginalSize = m_keepImgOriginalSize;
  target.m_isMultAni = m_isMultAni;
}

Ref<FAniData> FAniData::Clone() const {
  const Ref<FAniData> copy = New<FAniData>();
  CopyTo(*copy);
  return copy;
}

}  // namespace UI::UControl::FAnimation
