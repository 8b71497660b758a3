/*
 * Makes driver objects on demand and puts off their deletion: dropping a handle only queues its
 * name under a lock, and `CollectGarbage` deletes what is queued. Each name carries the number of
 * the context it was made in, so raising that number empties all older handles at once.
 */
#include "engine/render/gpu_handle.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/internal/gl.h"
#include "engine/render/pipeline/render_stats.h"

namespace Engine {
namespace {

struct Garbage {
  std::mutex mutex;
  std::vector<std::pair<GpuHandle::Kind, GLuint>> objects;
};

Garbage& TheGarbage() {
  // Never destroyed, so that handles dropped during static destruction still find the mutex and
  // the list.
  static Garbage& garbage = *new Garbage;
  return garbage;
}

void Delete(GpuHandle::Kind kind, GLuint name) {
  using enum GpuHandle::Kind;
  switch (kind) {
    case Texture:
      return glDeleteTextures(1, &name);
    case Buffer:
      return glDeleteBuffers(1, &name);
    case VertexArray:
      return glDeleteVertexArrays(1, &name);
    case Framebuffer:
      return glDeleteFramebuffers(1, &name);
    case Renderbuffer:
      return glDeleteRenderbuffers(1, &name);
    case Sampler:
      return glDeleteSamplers(1, &name);
    case Program:
      return glDeleteProgram(name);
  }
}

}  // namespace

unsigned GpuHandle::Create() {
  m_context = s_context;
  switch (m_kind) {
    case Kind::Texture:
      glGenTextures(1, &m_name);
      RenderStats::CountTextureCreation();
      break;
    case Kind::Buffer:
      glGenBuffers(1, &m_name);
      break;
    case Kind::VertexArray:
      glGenVertexArrays(1, &m_name);
      break;
    case Kind::Framebuffer:
      glGenFramebuffers(1, &m_name);
      break;
    case Kind::Renderbuffer:
      glGenRenderbuffers(1, &m_name);
      RenderStats::CountTextureCreation();
      break;
    case Kind::Sampler:
      glGenSamplers(1, &m_name);
      break;
    case Kind::Program:
      m_name = glCreateProgram();
      break;
  }
  return m_name;
}

void GpuHandle::Reset() {
  if (!m_name) return;
  Garbage& garbage = TheGarbage();
  const std::lock_guard lock(garbage.mutex);
  // Tested under the lock that `ForgetAll` also holds while it clears the queue and raises the
  // number. A name from a lost context thus cannot enter the queue afterwards, where it might
  // delete a new object that was given the same name.
  if (*this) garbage.objects.emplace_back(m_kind, m_name);
  m_name = 0;
}

void GpuHandle::CollectGarbage() {
  Garbage& garbage = TheGarbage();
  const std::lock_guard lock(garbage.mutex);
  for (const auto& [kind, name] : garbage.objects) Delete(kind, name);
  garbage.objects.clear();
}

void GpuHandle::ForgetAll() {
  const std::lock_guard lock(TheGarbage().mutex);
  TheGarbage().objects.clear();
  ++s_context;
}

}  // namespace Engine
