#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "engine/scene/asset.h"

namespace Engine {
class Graphic;
class Sprite;
class Texture;
class VertexBuilder;
}  // namespace Engine

namespace UI::UIRes {
class SpriteData;
}

namespace UI::UControl::FAnimation {

class FAniData;

/// One corner of a frame's quad.
class FAniFramePointData final : public Object {
 public:
  FAniFramePointData() = default;
  FAniFramePointData(float posX, float posY, float uvx, float uvy, float pOffX, float pOffY);

  /// In the control's rectangle: (0, 0) lower left, (1, 1) upper right.
  PROPERTY const Engine::Vector3& pos() const { return m_pos; }
  void set_pos(const Engine::Vector3& value) { m_pos = value; }
  PROPERTY const Engine::Vector2& uv() const { return m_uv; }
  void set_uv(const Engine::Vector2& value) { m_uv = value; }
  /// In pixels from the animation's pivot, for quad drawers.
  PROPERTY const Engine::Vector2& pivotOff() const { return m_pivotOff; }
  void set_pivotOff(const Engine::Vector2& value) { m_pivotOff = value; }

  void CopyTo(FAniFramePointData& target) const;
  Ref<FAniFramePointData> Clone() const;

 private:
  STORED Engine::Vector3 m_pos;
  STORED Engine::Vector2 m_pivotOff;
  STORED Engine::Vector2 m_uv;
};

/// One frame: quads given by four corners each, shown for `duration` seconds.
class FAniFrameData final : public Object {
 public:
  /// The owner's kind; 0 without one.
  PROPERTY int aniType() const;
  PROPERTY Ref<FAniData> aniData() const { return m_aniData.Lock(); }
  PROPERTY int frameIndex() const { return m_frameIndex; }
  void set_frameIndex(int value) { m_frameIndex = value; }
  PROPERTY float duration() const { return m_duration; }
  void set_duration(float value) { m_duration = value; }
  /// The frame's own sprite, by name and extension, in the bundle of the animation's sprite.
  PROPERTY const std::string& imageName() const { return m_imageName; }
  void set_imageName(const std::string& value) { m_imageName = value; }
  /// Where its own sprite is: in the bundle of the animation's sprite, under its image name split at the last ".", so
  /// that "run.01.png" is "run.01" and "png". False without an owner whose sprite URL has a bundle, or without a "."
  /// in the image name.
  NATIVE bool ImageResName(std::string& bundleUrl, std::string& resName, std::string& ext) const;
  /// The UI resource of its own image, found there once it is asked for; none without one.
  PROPERTY Ref<UIRes::SpriteData> spriteData() const;
  PROPERTY int pointNum() const { return static_cast<int>(m_points.size()); }
  PROPERTY const std::vector<Ref<FAniFramePointData>>& points() const { return m_points; }
  void set_points(std::vector<Ref<FAniFramePointData>> value) { m_points = std::move(value); }
  /// None for an index outside the points.
  Ref<FAniFramePointData> GetPointData(int index) const;
  /// Drawn as the whole control with a part of the texture, in place of quads.
  PROPERTY bool useUvRect() const { return m_useUvRect; }
  void set_useUvRect(bool value) { m_useUvRect = value; }
  PROPERTY const Engine::Rect& uvRect() const { return m_uvRect; }
  void set_uvRect(const Engine::Rect& value) { m_uvRect = value; }

  /// Every point's texture coordinate and pivot offset, gathered on the first request: later changes of the points do
  /// not show.
  PROPERTY const std::vector<Engine::Vector2>& pointUVs() const;
  PROPERTY const std::vector<Engine::Vector2>& pointPOffs() const;

  /// Copies all but the owner and the gathered lists.
  void CopyTo(FAniFrameData& target) const;
  Ref<FAniFrameData> Clone() const;
  /// Adds the frame's quads in `rect` (x0, y0, x1, y1) to a builder that was empty, in the control's colour.
  void OnPopulateMesh(const Engine::Graphic& control, Engine::VertexBuilder& mesh, const Engine::Vector4& rect) const;

 private:
  friend class FAniData;

  Weak<FAniData> m_aniData;  ///< the way back to the owner
  int m_frameIndex = -1;
  float m_duration = 0.f;
  std::vector<Ref<FAniFramePointData>> m_points;
  std::string m_imageName;
  bool m_useUvRect = false;
  Engine::Rect m_uvRect;
  mutable Ref<UIRes::SpriteData> m_spriteData;
  mutable std::vector<Engine::Vector2> m_pointUVs;
  mutable std::vector<Engine::Vector2> m_pointPOffs;
  mutable bool m_gathered = false;
};

/// One frame animation: its frames in playing order and the atlas sprite whose texture they use. Animations come from a
/// process-wide cache, from the UI bundles, or from a sprite sheet whose name gives its grid and frame time:
/// "fire.4.2.80.png" is 4 columns and 2 rows at 80 ms a frame, counted from the top left.
class FAniData : public Engine::Asset {
 public:
  /// The kind of an animation built from a sheet.
  static constexpr int SheetType = 2;
  /// The most frames a sheet may have.
  static constexpr int MostSheetFrames = 4096;

  /// The cached animation of a skin, else an animation asset of the UI bundles, else, with `autoCreateData`, one built
  /// from the skin's sheet once its sprite has loaded. None for nothing found; a sheet whose sprite is still loading is
  /// not cached, so that a later call builds it.
  static Ref<FAniData> TryGetFAniData(const std::string& uiSkin, bool autoCreateData);
  /// The cache key of a skin: a trailing ".png" becomes ".asset".
  static std::string IdOf(const std::string& uiSkin);
  /// None for an empty or unknown id.
  static Ref<FAniData> GetAniData(const std::string& id);
  /// Under its id; the first of an id stays.
  static void AddAniData(const Ref<FAniData>& data);
  /// Frames over the sheet's part `uv` (x min, y min, x max, y max) of its texture. None for a name outside the grammar
  /// or a grid that is empty or has more than `MostSheetFrames` frames.
  static Ref<FAniData> TryParseFAniDataByPngUiSkin(const std::string& uiSkin, const Engine::Vector4& uv);
  /// An animation asset as a bundle stores it, a JSON object: "spriteUrl", "width" and "height" in pixels, and
  /// optionally "aniType", "pivot" [x, y], "keepImgOriginalSize", "isMultAni"; and "frames", each with "duration" and
  /// "points", lists of [posX, posY, u, v, pivotOffX, pivotOffY], four to a quad, or "useUvRect" with "uvRect"
  /// [x, y, width, height], and optionally "imageName". Frames are numbered in list order. Throws `FormatError` for
  /// malformed text, an unknown key or a value of the wrong kind.
  NATIVE static Ref<FAniData> FromJson(std::string_view text);

  // How frame animations reach the UI's resources; the resource manager sets these. An empty one finds nothing.

  /// An animation asset stored under a resource URL.
  static inline Delegate<Ref<FAniData>(const std::string& url)> findAsset;
  /// The loaded sprite of a resource URL.
  static inline Delegate<Ref<Engine::Sprite>(const std::string& url)> findSprite;

  PROPERTY const std::string& id() const { return m_id; }
  void set_id(const std::string& value) { m_id = value; }
  PROPERTY int aniType() const { return m_aniType; }
  void set_aniType(int value) { m_aniType = value; }
  /// For an asset, its size in pixels; for a sheet, its columns and rows.
  PROPERTY float width() const { return m_width; }
  void set_width(float value) { m_width = value; }
  PROPERTY float height() const { return m_height; }
  void set_height(float value) { m_height = value; }
  PROPERTY const Engine::Vector2& pivot() const { return m_pivot; }
  void set_pivot(const Engine::Vector2& value) { m_pivot = value; }
  PROPERTY float pivotX() const { return m_pivot.x; }
  void set_pivotX(float value) { m_pivot.x = value; }
  PROPERTY float pivotY() const { return m_pivot.y; }
  void set_pivotY(float value) { m_pivot.y = value; }
  /// The resource URL of the atlas sprite; a sheet's is the sheet itself.
  PROPERTY const std::string& spriteUrl() const { return m_spriteUrl; }
  void set_spriteUrl(const std::string& value) { m_spriteUrl = value; }
  PROPERTY bool keepImgOriginalSize() const { return m_keepImgOriginalSize; }
  void set_keepImgOriginalSize(bool value) { m_keepImgOriginalSize = value; }
  PROPERTY bool isMultAni() const { return m_isMultAni; }
  void set_isMultAni(bool value) { m_isMultAni = value; }

  PROPERTY int frameNum() const { return static_cast<int>(m_frames.size()); }
  /// Becomes the frame's owner. Null is ignored.
  void AddFrameData(const Ref<FAniFrameData>& frame);
  /// None for an index outside the frames.
  Ref<FAniFrameData> GetFrameData(int index) const;

  /// The UI resource of `spriteUrl`, once there is one.
  PROPERTY Ref<UIRes::SpriteData> spriteData() const;
  /// The loaded sprite of `spriteUrl`, and its texture; none while it loads.
  Ref<Engine::Sprite> GetImageSprite() const;
  Ref<Engine::Texture> GetTexture() const;

  /// Copies all but the pivot, which scripts set for each use. The target's frames become copies of these.
  void CopyTo(FAniData& target) const;
  Ref<FAniData> Clone() const;

 private:
  STORED std::string m_id;
  STORED int m_aniType = 0;
  STORED std::string m_spriteUrl;
  STORED float m_width = 0.f;
  STORED float m_height = 0.f;
  STORED Engine::Vector2 m_pivot{0.5f, 0.5f};
  STORED bool m_keepImgOriginalSize = false;
  STORED bool m_isMultAni = false;
  std::vector<Ref<FAniFrameData>> m_frames;
  mutable Ref<UIRes::SpriteData> m_spriteData;
};

}  // namespace UI::UControl::FAnimation
