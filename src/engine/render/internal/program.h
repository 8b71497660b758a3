#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/view_uniforms.h"

namespace Engine {

/// One compiled variant of a pass, with its uniforms sorted by where their values come from.
class Program {
 public:
  struct Uniform {
    /// A property gets zeros where `values` is too short. An upload that would change nothing is left out.
    void Set(std::span<const Vector4> values);

    GLint location = -1;
    GLenum type = 0;
    int count = 1;
    /// The property that it reads, and its value when nothing holds that.
    int id = 0;
    Vector4 fallback;
    Vector4 last;  ///< GL starts every uniform at zero
  };

  /// Sampler i reads texture unit i.
  struct Sampler {
    GLenum type;
    int id;
    Uniform texelSize;
  };

  /// Throws `FormatError` with the compiler's message.
  explicit Program(const std::string& source);

  /// Drivers copy the whole bone array at each draw, so it has this size unless a mesh needs more.
  static constexpr int kFewBones = 48;
  /// How many bones one draw can have on this device.
  static int MaxBones();

  /// False once the context that it was made in is gone.
  bool isUsable() const { return static_cast<bool>(m_program); }

  /// `stamp` tells one set of values from another, so that each is uploaded once.
  void Use(const ViewUniforms& view, uint64_t stamp);

  std::vector<Uniform> properties;
  std::vector<Sampler> samplers;
  GLint model = -1;
  GLint bones = -1;
  Uniform objectLighting;
  Uniform lightmapScaleOffset;

 private:
  struct ViewUniform {
    Uniform uniform;
    size_t offset;
    size_t size;
  };

  void Link(const std::string& source);
  void FindUniforms();
  void Adopt(const std::string& name, Uniform uniform);

  GpuHandle m_program{GpuHandle::Kind::Program};
  std::vector<ViewUniform> m_viewUniforms;
  uint64_t m_viewStamp = 0;
};

}  // namespace Engine
