#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace Engine::Gl {

/// Whether there is a context to draw with. Without one everything but the drawing itself still works.
bool IsAvailable();
void SetAvailable(bool available);

bool HasExtension(std::string_view name);
int Limit(GLenum name);

/// Textures are filled through this unit, which no shader reads, so an upload between two draws disturbs neither.
inline constexpr GLenum kUploadUnit = GL_TEXTURE31;

}  // namespace Engine::Gl
