/*
 * Keeps the flag that tells whether there is a context, and asks the driver about its limits and
 * extensions.
 */
#include "engine/render/internal/gl.h"

namespace Engine::Gl {
namespace {

bool g_available = false;

}  // namespace

bool IsAvailable() { return g_available; }

void SetAvailable(bool available) { g_available = available; }

bool HasExtension(std::string_view name) {
  for (int i = 0, count = Limit(GL_NUM_EXTENSIONS); i < count; ++i) {
    if (name == reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i))) return true;
  }
  return false;
}

int Limit(GLenum name) {
  // Stays zero if the query fails, as GL then writes nothing.
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

}  // namespace Engine::Gl
