/*
 * Keeps the faces of a cube texture in memory until `Upload` can hand them to GL, then lets go of
 * them. Faces set before there is a context simply wait.
 */
#include "engine/render/texture/cubemap.h"

#include <algorithm>

#include "base/error.h"
#include "engine/render/internal/gl.h"

namespace Engine {

Cubemap::Cubemap(int size) : Texture(Kind::Cube, size, size, true) {
  set_filterMode(FilterMode::Trilinear);
  set_wrapMode(TextureWrapMode::Clamp);
}

void Cubemap::SetPixels32(CubemapFace face, const std::vector<Color32>& colors) {
  const int size = width();
  if (std::ssize(colors) != size * size) throw InvalidArgument("{} colours for a face of side {}", colors.size(), size);
  // GL wants the faces of a cube, unlike every other texture, from the top row down.
  std::vector<Color32>& pending = m_pendingFaces.at(static_cast<size_t>(face));
  pending.clear();
  for (int row = size; row > 0; --row) {
    // With a side of 2, colours 0 1 2 3 are stored as 2 3 0 1.
    pending.insert(pending.end(), colors.begin() + (row - 1) * size, colors.begin() + row * size);
  }
}

void Cubemap::Upload() {
  const bool isNew = !m_storage;
  if (std::ranges::all_of(m_pendingFaces, &std::vector<Color32>::empty) || !Gl::IsAvailable()) return;
  BindStorage(GL_RGBA8);
  for (int face = 0; face < 6; ++face) {
    std::vector<Color32> pixels = std::move(m_pendingFaces[face]);
    // New storage gets all six faces, the unset ones filled by the resize below; later uploads
    // touch only the faces set since.
    if (pixels.empty() && !isNew) continue;
    pixels.resize(static_cast<size_t>(width()) * width());
    glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, 0, 0, width(), width(), GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
  }
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

}  // namespace Engine
