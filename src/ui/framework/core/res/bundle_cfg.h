#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/math/geometry.h"
#include "engine/scene/asset.h"

namespace Engine {
class Texture;
}

namespace UI::UIRes {

enum class TextureCompressQuality { low = 0, middle = 1, high = 2 };
enum class EAtlasAlpha { All1 = 0, All1or0 = 1, Alpha = 2 };
enum class TextureCompressFormat {
  HIGH_RGBA = 4,
  HIGH_RGB = 3,
  MID_RGBA = 13,
  MID_RGB = 7,
  ETC1 = 34,
  ETC1PlusAlpha = -8,
  PVRTC4 = 33,
  PVRTCPlusAlpha = -16,
};

/// One sprite of an atlas, as the packer placed it.
class SpriteInfo : public Object {
 public:
  void SetRect(int x, int y, int width, int height);
  PROPERTY bool hasBorder() const { return border != Vector4::zero; }
  std::string ToString() const;

  Ref<Engine::Texture> texture;  ///< the source, while packing
  std::string name;
  std::string md5;
  std::string originalParent;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vector2 trimPos;
  Rect rectInAtlas;
  int resWidth = 0;
  int resHeight = 0;
  bool rotated = false;
  bool trimmed = false;
  Vector4 border;
  Vector2 pivot;
  bool temporaryTexture = false;
};

/// The atlas description that a UI bundle carries as its resource "cfg.asset". Written when the bundles are built;
/// the client only reads it.
class BundleCfg : public Engine::Asset {
 public:
  BundleCfg() = default;

  /// Fails on a repeated sprite name.
  void InitDic();
  /// None when no sprite has that name.
  Ref<SpriteInfo> GetSpriteInfoByName(const std::string& spriteName);
  /// Those with a name, in list order.
  std::vector<std::string> GetListOfSpriteNames() const;
  /// All names for an empty match; the one name that equals it in any case; else every name that holds each of its
  /// words, in any case.
  std::vector<std::string> GetListOfSprites(const std::string& match) const;
  /// The packing settings alone; it shares `childrenNames`.
  Ref<BundleCfg> Clone() const;
  std::string ToString() const;

  std::string atlasName;
  std::string mainTextureName;
  TextureCompressQuality textureQuality = TextureCompressQuality::low;
  EAtlasAlpha alphaType = EAtlasAlpha::Alpha;
  TextureCompressFormat textureFormat = TextureCompressFormat::HIGH_RGBA;
  bool alphaSplit = false;
  bool isIOS = false;
  bool dithering = false;
  bool forceSquareAtlas = false;
  std::string alphaTextureName;
  int atlasPadding = 0;
  bool alphaTrim = false;
  bool vantorPacking = false;
  bool allowRotation = false;
  Ref<List<Ref<SpriteInfo>>> sprites = New<List<Ref<SpriteInfo>>>();
  Ref<List<std::string>> childrenNames = New<List<std::string>>();

 private:
  std::unordered_map<std::string, Ref<SpriteInfo>> m_spritesDic;
  bool m_dicBuilt = false;
};

}  // namespace UI::UIRes
