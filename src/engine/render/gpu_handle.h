#pragma once

#include <atomic>
#include <cstdint>

#include "base/annotations.h"

namespace Engine {

/// Owns one object of the graphics driver. It may be dropped on any thread: the object is deleted by the next frame.
class NATIVE GpuHandle {
 public:
  enum class Kind : uint8_t { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Sampler, Program };

  explicit GpuHandle(Kind kind) : m_kind(kind) {}
  GpuHandle(const GpuHandle&) = delete;
  GpuHandle& operator=(const GpuHandle&) = delete;
  ~GpuHandle() { Reset(); }

  explicit operator bool() const { return m_name != 0 && m_context == s_context; }
  /// Makes the object on first use. Main thread only, and only while there is a graphics context.
  unsigned Get() { return *this ? m_name : Create(); }
  void Reset();

  /// Deletes the objects of the handles dropped so far.
  static void CollectGarbage();
  /// The context is gone, and its objects with it: every handle is empty from now on.
  static void ForgetAll();

 private:
  unsigned Create();

  static inline std::atomic<unsigned> s_context{0};

  unsigned m_name = 0;
  unsigned m_context = 0;
  Kind m_kind;
};

}  // namespace Engine
