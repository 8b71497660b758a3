/*
 * Compiles one source into a linked program and sorts its active uniforms into samplers, view
 * fields, per-object values and properties. `Use` makes the program current and uploads the view's
 * fields once per stamp; the painter fills the other groups afterwards. glUniform calls act on the
 * current program, so `Uniform::Set` is valid only after `Use`. It remembers the last single
 * vector that it sent, so such a uniform must not be written any other way.
 */
#include "engine/render/internal/program.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/error.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/pipeline/render_stats.h"

namespace Engine {
namespace {

struct ViewField {
  std::string_view name;
  size_t offset;
  size_t size;
};

// The member's name is also the shader's: `time` fills "u_time". A uniform whose name matches no
// member here ends up among the properties.
#define VIEW_FIELD(name) \
  ViewField { "u_" #name, offsetof(ViewUniforms, name), sizeof(ViewUniforms::name) }
constexpr ViewField kViewFields[] = {
    VIEW_FIELD(view),           VIEW_FIELD(projection),     VIEW_FIELD(viewProjection), VIEW_FIELD(shadowMatrix),
    VIEW_FIELD(cameraPosition), VIEW_FIELD(time),           VIEW_FIELD(viewport),       VIEW_FIELD(fogColor),
    VIEW_FIELD(fogFactors),     VIEW_FIELD(sunDirection),   VIEW_FIELD(sunColor),       VIEW_FIELD(shadowFactors),
    VIEW_FIELD(ambientSky),     VIEW_FIELD(ambientEquator), VIEW_FIELD(ambientGround),  VIEW_FIELD(reflectionFactors),
    VIEW_FIELD(blitTaps),
};
#undef VIEW_FIELD

// The version directive must be the very first line, so nothing may precede it in the string. The
// braces are filled by `fmt::format`, and the last pair takes the shader source.
constexpr const char* kPreamble = R"(#version 300 es
#define {} 1
#define FEW_BONES {}
#define MAX_BONES {}
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DShadow;
{})";

void CompileStage(GLuint program, GLenum stage, const std::string& source) {
  const std::string text = fmt::format(kPreamble, stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", Program::kFewBones,
                                       Program::MaxBones(), source);
  const char* characters = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // it lives on with the program

  // Checked only after the shader has been attached and marked for deletion, so that throwing
  // leaves no shader object behind.
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  char message[2048] = "";
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  throw FormatError("{}", message);
}

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE; }

}  // namespace

void Program::Uniform::Set(std::span<const Vector4> values) {
  // A uniform that the program does not have keeps location -1 and is skipped.
  if (location < 0 || values.empty()) return;
  // Counted in vectors: two matrices need 8, an array of ten vec4 needs 10, anything else 1.
  const size_t needed = type == GL_FLOAT_MAT4 ? 4 * count : type == GL_FLOAT_VEC4 ? count : 1;
  // Only properties have an id other than 0, so view and object uniforms are never padded.
  if (values.size() < needed && id != 0) {
    // Otherwise the end of the array would keep what the last material put there.
    static auto& padded = *new std::vector<Vector4>;
    padded.assign(values.begin(), values.end());
    padded.resize(needed);
    values = padded;
  }
  const float* numbers = &values[0].x;
  const int available = static_cast<int>(values.size());
  if (type == GL_FLOAT_MAT4) return glUniformMatrix4fv(location, std::min(count, available / 4), GL_FALSE, numbers);
  if (type == GL_FLOAT_VEC4 && count > 1) return glUniform4fv(location, std::min(count, available), numbers);

  // Arrays and matrices have returned above and are uploaded every time. `last` starts at zero, as
  // GL does, so a first value of zero is skipped correctly.
  if (std::exchange(last, values[0]).Equals(values[0])) return;
  switch (type) {
    case GL_FLOAT:
      return glUniform1fv(location, 1, numbers);
    case GL_FLOAT_VEC2:
      return glUniform2fv(location, 1, numbers);
    case GL_FLOAT_VEC3:
      return glUniform3fv(location, 1, numbers);
    case GL_FLOAT_VEC4:
      return glUniform4fv(location, 1, numbers);
    case GL_INT:
    case GL_BOOL:
      return glUniform1i(location, Math::ToInt(numbers[0]));
  }
}

Program::Program(const std::string& source) {
  RenderStats::CountCompilation();
  Link(source);
  FindUniforms();
}

int Program::MaxBones() {
  constexpr int kVectorsForTheRest = 40;
  // Three vectors per bone: a limit of 256 gives (256 - 40) / 3 = 72 bones, and 1024 gives 328,
  // cut to 256. The limit is read once, at the first call.
  static const int bones = std::min((Gl::Limit(GL_MAX_VERTEX_UNIFORM_VECTORS) - kVectorsForTheRest) / 3, 256);
  return bones;
}

void Program::Use(const ViewUniforms& view, uint64_t stamp) {
  glUseProgram(m_program.Get());
  if (std::exchange(m_viewStamp, stamp) == stamp) return;
  for (auto& [uniform, offset, size] : m_viewUniforms) {
    Vector4 values[4];
    // `values` has room for one matrix, so no field in `kViewFields` may be larger.
    std::memcpy(values, reinterpret_cast<const std::byte*>(&view) + offset, size);
    uniform.Set(values);
  }
}

void Program::Link(const std::string& source) {
  const GLuint program = m_program.Get();
  CompileStage(program, GL_VERTEX_SHADER, source);
  CompileStage(program, GL_FRAGMENT_SHADER, source);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return;
  char message[2048] = "";
  glGetProgramInfoLog(program, sizeof message, nullptr, message);
  throw FormatError("{}", message);
}

void Program::FindUniforms() {
  const GLuint program = m_program.Get();
  // `Adopt` sets sampler units with glUniform1i, which needs the program to be current.
  glUseProgram(program);
  GLint total = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &total);
  for (GLint i = 0; i < total; ++i) {
    char name[256] = "";
    Uniform uniform;
    glGetActiveUniform(program, i, sizeof name, nullptr, &uniform.count, &uniform.type, name);
    uniform.location = glGetUniformLocation(program, name);
    // GL reports an array as "u_bones[0]"; cutting at the bracket leaves "u_bones".
    Adopt(std::string(name, std::strcspn(name, "[")), uniform);
  }
  // A texture's size follows whatever its sampler is given, so it is no property of its own.
  for (Sampler& sampler : samplers) {
    const int id = PropertyNames::Id(PropertyNames::Name(sampler.id) + std::string(PropertyNames::kTexelSizeSuffix));
    const auto found = std::ranges::find(properties, id, &Uniform::id);
    if (found == properties.end()) continue;
    sampler.texelSize = *found;
    properties.erase(found);
  }
}

void Program::Adopt(const std::string& name, Uniform uniform) {
  if (IsSampler(uniform.type)) {
    // The unit is the sampler's index in `samplers`, so it must be set before the sampler is
    // added. It stays with the program and needs no further upload.
    glUniform1i(uniform.location, static_cast<GLint>(samplers.size()));
    samplers.push_back({uniform.type, PropertyNames::Id(name), {}});
  } else if (name == "u_model") {
    model = uniform.location;
  } else if (name == "u_bones") {
    bones = uniform.location;
  } else if (name == "u_objectLighting") {
    objectLighting = uniform;
  } else if (name == "u_lightmapScaleOffset") {
    lightmapScaleOffset = uniform;
  } else if (const auto* field = std::ranges::find(kViewFields, name, &ViewField::name);
             field != std::end(kViewFields)) {
    m_viewUniforms.push_back({uniform, field->offset, field->size});
  } else {
    uniform.id = PropertyNames::Id(name);
    // Without this a texture whose scale and offset nobody has set would get a scale of zero.
    if (name.ends_with(PropertyNames::kScaleOffsetSuffix)) uniform.fallback = kNoScaleOffset;
    properties.push_back(uniform);
  }
}

}  // namespace Engine
