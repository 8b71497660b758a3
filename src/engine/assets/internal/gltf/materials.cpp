/*
 * Makes "Standard" materials from glTF ones and keeps them for reuse. `For` imports a material
 * when a primitive first asks for it, and `Import` sets its colours, surface and alpha mode and
 * passes its textures to `SetTexture`. That either records a reference to an image file of the
 * bundle or decodes the image into a texture, shared by image and sampler. `AppendTo` lists what
 * exists so far, so it belongs after the last call of `For`.
 */
#include "engine/assets/internal/gltf/materials.h"

#include "engine/assets/bitmap.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine::Gltf {

namespace {

// What the "Standard" shader's values mean.
constexpr int kModeCutout = 1;
constexpr int kModeFade = 2;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;
constexpr int kCullOff = 0;
constexpr int kCutoutQueue = 2450;
constexpr int kTransparentQueue = 3000;

// Any other mode, such as "OPAQUE", leaves the new material as the shader sets it up.
void SetAlphaMode(Material& material, const tinygltf::Material& source) {
  if (source.alphaMode == "MASK") {
    material.SetInt("_Mode", kModeCutout);
    material.SetFloat("_Cutoff", static_cast<float>(source.alphaCutoff));
    material.EnableKeyword("_ALPHATEST_ON");
    material.SetOverrideTag("RenderType", "TransparentCutout");
    material.set_renderQueue(kCutoutQueue);
  } else if (source.alphaMode == "BLEND") {
    material.SetInt("_Mode", kModeFade);
    // The surface counts by its alpha and what lies behind by the rest: at alpha 0.25, three
    // quarters of the background remain.
    material.SetInt("_SrcBlend", kBlendSrcAlpha);
    material.SetInt("_DstBlend", kBlendOneMinusSrcAlpha);
    // A see-through surface must not hide what is drawn behind it later.
    material.SetInt("_ZWrite", 0);
    material.EnableKeyword("_ALPHABLEND_ON");
    material.SetOverrideTag("RenderType", "Transparent");
    material.set_renderQueue(kTransparentQueue);
  }
}

TextureWrapMode WrapModeOf(int wrap) {
  if (wrap == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) return TextureWrapMode::Clamp;
  // A value that is not recognised repeats, which is also glTF's default.
  return wrap == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? TextureWrapMode::Mirror : TextureWrapMode::Repeat;
}

Ref<Texture> ImportTexture(const Bitmap& bitmap, const tinygltf::Sampler& sampler) {
  // Only the two filters without mipmaps turn them off, so a sampler that names no filter gets
  // them.
  const bool mipmaps =
      sampler.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST && sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
  const Ref<Texture> texture = bitmap.ToTexture(mipmaps);
  if (sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR) texture->set_filterMode(FilterMode::Trilinear);
  // Comes second so that it wins: one filter mode serves for both shrinking and enlarging.
  if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->set_filterMode(FilterMode::Point);
  texture->set_wrapMode(WrapModeOf(sampler.wrapS));
  texture->set_wrapModeV(WrapModeOf(sampler.wrapT));
  return texture;
}

}  // namespace

Ref<Material> Materials::For(const tinygltf::Primitive& primitive) {
  // Every negative index becomes -1, so primitives without a material share a single default.
  const int index = std::max(primitive.material, -1);
  Ref<Material>& material = m_materials[index];
  if (!material && index < 0) {
    material = New<Material>(Shader::Find("Standard"));
    material->set_name("Default");
  } else if (!material) {
    const tinygltf::Material& source = At(m_document.model().materials, index, "material");
    material = Import(source);
    material->set_name(NameOr(source.name, "Material", index));
  }
  // Runs for materials made earlier too, since a later primitive may be the first with colours.
  if (primitive.attributes.contains("COLOR_0")) material->EnableKeyword("VERTEX_COLORS");
  return material;
}

// Textures of shared images are left out, because they belong to the bundle. The default material,
// at -1, comes first.
void Materials::AppendTo(Objects& objects) const {
  for (const auto& [index, material] : m_materials) objects.push_back(material);
  for (const auto& [key, texture] : m_textures) objects.push_back(texture);
}

Ref<Material> Materials::Import(const tinygltf::Material& source) {
  const auto material = New<Material>(Shader::Find("Standard"));
  const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
  material->SetVector("_Color", ConvertColor(VectorOr(surface.baseColorFactor, Vector4::one)));
  SetTexture(*material, "_MainTex", surface.baseColorTexture.index);
  // The shader has no map for these two, and with a map the factors are only its upper limits.
  if (surface.metallicRoughnessTexture.index < 0) {
    material->SetFloat("_Metallic", static_cast<float>(surface.metallicFactor));
    // Smoothness is the opposite of roughness: 0.3 becomes 0.7.
    material->SetFloat("_Glossiness", 1.f - static_cast<float>(surface.roughnessFactor));
  }
  if (source.normalTexture.index >= 0) {
    material->EnableKeyword("_NORMALMAP");
    SetTexture(*material, "_BumpMap", source.normalTexture.index);
  }
  // The factor multiplies the map, so with a black factor the map would add nothing and is not
  // loaded.
  if (const Vector4 emission = VectorOr(source.emissiveFactor, {0.f, 0.f, 0.f, 1.f}); Xyz(emission) != Vector3::zero) {
    material->EnableKeyword("_EMISSION");
    material->SetVector("_EmissionColor", ConvertColor(emission));
    SetTexture(*material, "_EmissionMap", source.emissiveTexture.index);
  }
  if (source.doubleSided) material->SetInt("_Cull", kCullOff);
  SetAlphaMode(*material, source);
  return material;
}

void Materials::SetTexture(Material& material, const std::string& slot, int index) {
  if (index < 0) return;
  const tinygltf::Model& model = m_document.model();
  const tinygltf::Texture& source = At(model.textures, index, "texture");
  const tinygltf::Image& image = At(model.images, source.source, "image");
  // Fetched before the choice below, so that a missing image throws in both cases.
  const std::span<const uint8_t> bytes = m_document.BytesOf(image);

  const std::string reference = "@/" + image.uri;
  // The reference is used only if parsing it gives back exactly the image's path. A path that the
  // syntax reads differently is decoded here like an embedded image.
  if (const auto parsed = AssetReference::Parse(reference, ""); parsed && parsed->path == image.uri) {
    // The slot stays unset; filling it is left to the user of `sharedImages()`.
    return m_sharedImages.push_back({&material, slot, reference});
  }

  // Filter and wrap modes are set on the texture itself, so one image with two samplers needs two
  // textures.
  Ref<Texture>& texture = m_textures[{source.source, source.sampler}];
  if (!texture) {
    const std::string name = NameOr(image.name, "Image", source.source);
    const Bitmap bitmap = InContext(name, [&] { return Bitmap::Decode(bytes); });
    // The size of the pixels is known only after decoding.
    m_document.Charge(bitmap.pixels.size());
    texture =
        ImportTexture(bitmap, source.sampler < 0 ? tinygltf::Sampler() : At(model.samplers, source.sampler, "sampler"));
    texture->set_name(name);
  }
  material.SetTexture(slot, texture);
}

}  // namespace Engine::Gltf
