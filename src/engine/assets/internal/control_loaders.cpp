/*
 * Turns an atlas's JSON or a font's bytes into engine objects. An atlas is decoded in two steps:
 * the JSON is parsed and its references are listed at once, while the sprites are built in a
 * closure that needs a linker to find the texture. A font needs no linker, so its object is made
 * right away.
 */
#include "engine/assets/internal/control_loaders.h"

#include "engine/assets/internal/value_reader.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/controls/text/font.h"

namespace Engine {

Decoded DecodeAtlas(SourceFile& file) {
  Json json = ParseJsonObject(file.bytes);
  ExpectKeys(json, {"texture", "sprites"});
  // Must come before the next statement, which moves `json` into the closure.
  Decoded decoded{.references = ReferencesIn(json, file.path)};
  decoded.assemble = [json = std::move(json), name = file.name](const Linker& linker) {
    const auto texture = ValueReader(linker).Read<Ref<Texture>>(json.at("texture"));
    const auto atlas = New<SpriteAtlas>();
    atlas->set_name(name);
    // The atlas is the first object and its sprites follow.
    Objects objects{atlas};
    for (const auto& entry : ObjectAt(json, "sprites").items()) {
      objects.push_back(
          InContext(entry.key(), [&] { return ReadSprite(entry.value(), entry.key(), *texture, linker); }));
      atlas->Add(*Cast<Sprite>(objects.back()));
    }
    return objects;
  };
  return decoded;
}

Decoded DecodeFont(SourceFile& file) { return Finished(file, New<Font>(std::move(file.bytes))); }

Ref<Asset> ReadSprite(const Json& json, const std::string& name, Texture& texture, const Linker& linker) {
  ExpectKeys(json, {"rect", "pivot", "pixelsPerUnit", "border", "padding"});
  const ValueReader reader(linker);
  // Without "rect" a sprite covers the whole texture: one of 64 by 32 gives {0, 0, 64, 32}.
  const auto sprite = New<Sprite>(
      texture, reader.Read<Rect>(json.value("rect", Json{0, 0, texture.width(), texture.height()})),
      reader.Read<Vector2>(json.value("pivot", Json(0.5))), json.value("pixelsPerUnit", Sprite::DefaultPixelsPerUnit),
      reader.Read<Vector4>(json.value("border", Json(0))), reader.Read<Vector4>(json.value("padding", Json(0))));
  sprite->set_name(name);
  return sprite;
}

}  // namespace Engine
