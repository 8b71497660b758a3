#pragma once

#include "engine/assets/internal/gltf/document.h"
#include "engine/render/material/material.h"

namespace Engine::Gltf {

/// Makes a model's materials, on the "Standard" shader, and the textures of its embedded images, each on first use.
class Materials {
 public:
  /// A slot for an image that is a file of the bundle. Its texture is the bundle's own, shared with other users.
  struct SharedImage {
    Ref<Material> material;
    std::string slot;
    std::string reference;
  };

  explicit Materials(Document& document) : m_document(document) {}

  Ref<Material> For(const tinygltf::Primitive& primitive);
  void AppendTo(Objects& objects) const;
  const std::vector<SharedImage>& sharedImages() const { return m_sharedImages; }

 private:
  Ref<Material> Import(const tinygltf::Material& source);
  void SetTexture(Material& material, const std::string& slot, int index);

  Document& m_document;
  std::map<int, Ref<Material>> m_materials;
  std::map<std::pair<int, int>, Ref<Texture>> m_textures;  ///< by image and sampler
  std::vector<SharedImage> m_sharedImages;
};

}  // namespace Engine::Gltf
