/*
 * Decoders for what gives surfaces their look: textures, cubemaps, shaders and materials. Pixels
 * and shader text are processed at once, and files that these need, such as cube faces and shader
 * includes, are read directly instead of being listed as references. Whatever needs the linker
 * waits for assembly: the remaining texture settings, sprites, and the whole of a material after
 * its JSON is parsed.
 */
#include "engine/assets/internal/look_loaders.h"

#include "engine/assets/bitmap.h"
#include "engine/assets/internal/control_loaders.h"
#include "engine/assets/internal/value_reader.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/cubemap.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {

namespace {

constexpr size_t kCubeFaces = 6;

// The shape of the JSON value chooses the kind of property. [1, 0, 0] is a colour but [1, 0, 0, 1]
// is a vector. The last branch takes all that is left, so the test for "@" has to come before it.
void SetMaterialValue(Material& material, const std::string& name, const Json& value, const ValueReader& reader) {
  if (value.is_number()) {
    material.SetFloat(name, value.get<float>());
  } else if (value.is_object()) {
    ExpectKeys(value, {"texture", "scale", "offset"});
    material.SetTexture(name, reader.Read<Ref<Texture>>(value.value("texture", Json())));
    material.SetTextureScale(name, reader.Read<Vector2>(value.value("scale", Json(1))));
    material.SetTextureOffset(name, reader.Read<Vector2>(value.value("offset", Json(0))));
  } else if (value.is_string() && value.get_ref<const std::string&>().starts_with('@')) {
    material.SetTexture(name, reader.Read<Ref<Texture>>(value));
  } else if (value.is_array() && value.size() != 3) {
    material.SetVector(name, reader.Read<Vector4>(value));
  } else {
    material.SetColor(name, reader.Read<Color>(value));
  }
}

}  // namespace

Decoded DecodeTexture(SourceFile& file) {
  Json sprite = file.settings.value("sprite", Json());
  // Mipmaps are on by default, but off for a sprite; an explicit setting overrides both.
  const Ref<Texture2D> texture = Bitmap::Decode(file.bytes).ToTexture(file.settings.value("mipmaps", sprite.is_null()));
  // Set before the settings are filled in during assembly, so that they have the last word.
  if (!sprite.is_null()) texture->set_wrapMode(TextureWrapMode::Clamp);
  texture->set_name(file.name);
  // These two keys are dealt with here. What remains is applied to the texture as it stands, so
  // they must be gone by then.
  file.settings.erase("mipmaps");
  file.settings.erase("sprite");
  return {[texture, sprite = std::move(sprite), settings = std::move(file.settings)](const Linker& linker) {
    ValueReader(linker).Fill(*texture, settings);
    // The texture comes first in both cases, which makes it the main object of the file.
    if (sprite.is_null()) return Objects{texture};
    return Objects{texture, ReadSprite(sprite, texture->name(), *texture, linker)};
  }};
}

Decoded DecodeCubemap(SourceFile& file) {
  const Json json = ParseJsonObject(file.bytes);
  ExpectKeys(json, {"faces"});
  const std::vector<std::string> faces = json.at("faces");
  if (faces.size() != kCubeFaces) throw FormatError("a cube has {} faces", kCubeFaces);

  Ref<Cubemap> cube;
  for (size_t face = 0; face < kCubeFaces; ++face) {
    InContext(faces[face], [&] {
      const Bitmap bitmap = Bitmap::Decode(file.files.Read(ResolvePath(file.path, faces[face])));
      // The first face sets the size of the cube, so it cannot be made before one image is
      // decoded.
      if (!cube) cube = New<Cubemap>(bitmap.width);
      // The texture in between serves only to get at the pixels, so it is made without mipmaps.
      // The position in the list is used as the face's number.
      cube->SetPixels32(static_cast<CubemapFace>(face), bitmap.ToTexture(false)->GetPixels32());
    });
  }
  return Finished(file, cube);
}

Decoded DecodeShader(SourceFile& file) {
  CheckJsonDepth(Text::AsText(file.bytes));
  const Ref<Shader> shader =
      Shader::Parse(Text::AsText(file.bytes), [&](const std::string& name) -> std::optional<std::string> {
        // Names are resolved from the path of the shader file itself. One that is not found is
        // reported to the parser as nothing.
        const std::string path = ResolvePath(file.path, name);
        if (!file.files.Has(path)) return std::nullopt;
        return std::string(Text::AsText(file.files.Read(path)));
      });
  // It keeps the name that it declares.
  return {[shader](const Linker&) { return Objects{shader}; }};
}

Decoded DecodeMaterial(SourceFile& file) { return FromJson(file, ReadMaterial); }

Ref<Asset> ReadMaterial(const Json& json, const Linker& linker) {
  ExpectKeys(json, {"shader", "values", "keywords", "tags", "queue"});
  const ValueReader reader(linker);
  // The shader is read first because the material is built from it. A file that names none gets
  // "Standard".
  const auto material = New<Material>(reader.Read<Ref<Shader>>(json.value("shader", Json("Standard"))));
  for (const auto& value : ObjectAt(json, "values").items()) {
    InContext(value.key(), [&] { SetMaterialValue(*material, value.key(), value.value(), reader); });
  }
  for (const Json& keyword : ArrayAt(json, "keywords")) material->EnableKeyword(keyword.get<std::string>());
  for (const auto& [tag, value] : ObjectAt(json, "tags").items())
    material->SetOverrideTag(tag, value.get<std::string>());
  material->set_renderQueue(json.value("queue", -1));
  return material;
}

}  // namespace Engine
