/*
 * Finds the sprites of an atlas description by exact name or by a search text. The exact lookup
 * uses a dictionary built from `sprites` when first needed, while the lists of names read
 * `sprites` anew each time. After a change to `sprites`, `InitDic` must run again before
 * `GetSpriteInfoByName` can see it.
 */
#include "ui/framework/core/res/bundle_cfg.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/error.h"
#include "base/text/text.h"
#include "engine/render/texture/texture.h"

namespace UI::UIRes {

namespace {

std::string Describe(const Vector2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string Describe(const Vector4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
std::string Describe(const Rect& r) {
  return fmt::format("(x:{}, y:{}, width:{}, height:{})", r.x, r.y, r.width, r.height);
}

}  // namespace

void SpriteInfo::SetRect(int left, int bottom, int w, int h) {
  x = left;
  y = bottom;
  width = w;
  height = h;
}

std::string SpriteInfo::ToString() const {
  return fmt::format("name:{},width:{},height:{},pivot:{},border:{},trimPos:{},uvRectInAtlas:{}", name, width, height,
                     Describe(pivot), Describe(border), Describe(trimPos), Describe(rectInAtlas));
}

void BundleCfg::InitDic() {
  m_spritesDic.clear();
  for (int i = 0; i < sprites->Count(); ++i) {
    const Ref<SpriteInfo> sprite = (*sprites)[i];
    if (!sprite) continue;
    // `emplace` adds nothing when the name is taken. An empty name counts like any other here, so
    // two sprites without a name fail too.
    if (!m_spritesDic.emplace(sprite->name, sprite).second) {
      throw FormatError("the atlas {} has two sprites named \"{}\"", atlasName, sprite->name);
    }
  }
  // Set only once the whole list is in. If the first build throws, the next lookup builds and
  // throws again instead of searching half a dictionary.
  m_dicBuilt = true;
}

Ref<SpriteInfo> BundleCfg::GetSpriteInfoByName(const std::string& spriteName) {
  if (!m_dicBuilt) InitDic();
  const auto found = m_spritesDic.find(spriteName);
  return found == m_spritesDic.end() ? nullptr : found->second;
}

std::vector<std::string> BundleCfg::GetListOfSpriteNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < sprites->Count(); ++i) {
    if ((*sprites)[i] && !(*sprites)[i]->name.empty()) names.push_back((*sprites)[i]->name);
  }
  return names;
}

std::vector<std::string> BundleCfg::GetListOfSprites(const std::string& match) const {
  std::vector<std::string> names = GetListOfSpriteNames();
  if (match.empty()) return names;
  const std::string lowerMatch = Text::ToLower(match);
  for (const std::string& spriteName : names) {
    // A whole name wins over the word search: with "icon" and "icon_big" in the atlas, "Icon"
    // gives "icon" alone. Of names that differ only in case, the first in the list is given.
    if (Text::ToLower(spriteName) == lowerMatch) return {spriteName};
  }
  std::vector<std::string> words;
  for (size_t start = 0; start < lowerMatch.size();) {
    // Without another space `find` gives `npos`, which `min` turns into the end of the text. "big
    // red" gives "big" (0 to 3) and "red" (5 to 8); at the second space `start` equals `space`, so
    // no empty word is added.
    const size_t space = std::min(lowerMatch.find(' ', start), lowerMatch.size());
    if (space > start) words.push_back(lowerMatch.substr(start, space - start));
    start = space + 1;
  }
  // The order of the words does not matter: "red ic" keeps "Icon_Red". A match of spaces alone has
  // no words, so every name stays.
  std::erase_if(names, [&](const std::string& spriteName) {
    const std::string lower = Text::ToLower(spriteName);
    return !std::all_of(words.begin(), words.end(),
                        [&](const std::string& word) { return lower.find(word) != std::string::npos; });
  });
  return names;
}

Ref<BundleCfg> BundleCfg::Clone() const {
  const Ref<BundleCfg> copy = New<BundleCfg>();
  copy->atlasName = atlasName;
  copy->childrenNames = childrenNames;
  copy->textureQuality = textureQuality;
  copy->alphaType = alphaType;
  copy->textureFormat = textureFormat;
  copy->atlasPadding = atlasPadding;
  copy->alphaTrim = alphaTrim;
  copy->vantorPacking = vantorPacking;
  copy->allowRotation = allowRotation;
  return copy;
}

std::string BundleCfg::ToString() const {
  return fmt::format(
      "format:{},alphaSplit:{},alphaTextureName:{},atlasPadding:{},alphaTrim:{},forceSquare:{},vantorPacking:{},"
      "spritesCount:{}",
      EnumName(textureFormat), alphaSplit ? "True" : "False", alphaTextureName, atlasPadding,
      alphaTrim ? "True" : "False", forceSquareAtlas ? "True" : "False", vantorPacking ? "True" : "False",
      sprites->Count());
}

}  // namespace UI::UIRes
