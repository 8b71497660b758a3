/*
 * Turns the draw calls of one view into GL state changes, uniform uploads and draws. The
 * constructor opens the target and completes the view's uniforms. `Draw` then takes each selected
 * pass through `Bind`, which finds the program variant, its values and its textures, applies the
 * draw's own state and sends the geometry. The last binding and both kinds of state are
 * remembered, so what stays the same between draws is not sent to GL again. Painters share one set
 * of GL helpers, and view stamps tell programs when a new view's uniforms are due.
 */
#include "engine/render/internal/painter.h"

#include <algorithm>

#include "engine/render/internal/property_names.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// Each in the order of its enumeration's values.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
// Entries 0 and 8 are both GL_ALWAYS. A depth test read from a property that nothing holds gives
// 0, so it lets everything pass.
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kCullFaces[] = {GL_NONE, GL_FRONT, GL_BACK};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};

/// Scripts choose some of these numbers, so one out of range takes the nearest entry.
template <size_t N, class Index>
GLenum Pick(const GLenum (&table)[N], Index index) {
  // For `kCullFaces`, 7 becomes 2 and gives GL_BACK, while -1 becomes 0 and gives GL_NONE.
  return table[std::clamp<int>(static_cast<int>(index), 0, N - 1)];
}

void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

/// What every painter uses and none owns.
struct Shared {
  /// Binds a framebuffer of its own the first time.
  void Prepare() {
    // The handle turns false again when its context is gone, so a new context gets its sampler set
    // up afresh.
    if (shadowSampler) return;
    const GLuint sampler = shadowSampler.Get();
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // GL's default minifying filter needs mipmaps, and a shadow map without them would be
    // incomplete. The compare function stays at its default, GL_LEQUAL.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    noShadow->Create();
  }

  GpuHandle shadowSampler{GpuHandle::Kind::Sampler};
  GpuHandle instanceBuffer{GpuHandle::Kind::Buffer};
  Ref<RenderTexture> noShadow = New<RenderTexture>(1, 1, 16, RenderTextureFormat::Depth);
  int shadowMapId = PropertyNames::Id("u_shadowMap");
  int reflectionCubeId = PropertyNames::Id("u_reflectionCube");
  int lightmapId = PropertyNames::Id("u_lightmap");
  int shadowMaskId = PropertyNames::Id("u_shadowMask");
};

Shared& TheShared() {
  // Never destroyed, so its GL handles are not released during static destruction, when the
  // context may already be gone.
  static Shared& shared = *new Shared;
  return shared;
}

// The first painter gets stamp 1. A new program holds 0, so its first `Use` uploads the view.
uint64_t g_lastViewStamp = 0;

Technique ErrorTechnique() {
  // The library of built-in shaders keeps it alive.
  const Shader* shader = Shader::Find("Hidden/Error").get();
  return {shader, shader ? &shader->definition().tiers.front() : nullptr};
}

bool IsSelected(const SubShader& tier, size_t index, int pass) {
  // A number from 0 up selects that one pass, and one beyond the last pass selects none. Otherwise
  // `kShadowPasses` takes the casters and `kColorPasses` the rest.
  if (pass >= 0) return index == static_cast<size_t>(pass);
  return tier.passes[index].shadowCaster == (pass == Painter::kShadowPasses);
}

uint32_t KeywordBits(const ShaderPass& pass, const Material& material) {
  uint32_t bits = 0;
  for (size_t i = 0; i < pass.keywords.size(); ++i) {
    const int keyword = pass.keywords[i];
    // The position in the pass's own list decides the bit: its third keyword sets
    // `kFirstKeywordVariant << 2`. Keywords that the pass does not list have no effect.
    if (material.HasKeyword(keyword) || Shader::HasGlobalKeyword(keyword)) bits |= kFirstKeywordVariant << i;
  }
  return bits;
}

/// Every bone's matrix has the handedness of the skeleton, so the first tells it.
bool IsMirrored(const DrawCall& draw) {
  // One front face serves all instances of a draw, so an instanced draw without bones counts as
  // not mirrored.
  if (draw.boneRows.empty()) return draw.instances.empty() && draw.matrix.isMirroring();
  return Matrix4x4(draw.boneRows[0], draw.boneRows[1], draw.boneRows[2], Vector4::zero).isMirroring();
}

void SetInstanceAttributes(bool enabled) {
  for (GLuint i = 0; i < 5; ++i) {
    const GLuint attribute = kInstanceColorAttribute + i;
    if (!enabled) {
      glDisableVertexAttribArray(attribute);
      continue;
    }
    // The colour comes first, then the four vectors of the matrix at offsets 0, 16, 32 and 48.
    // This relies on the matrix being at the start of `DrawInstance`.
    const size_t offset = i == 0 ? offsetof(DrawInstance, color) : (i - 1) * sizeof(Vector4);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(attribute, 1);
  }
}

}  // namespace

Technique Technique::Of(const Material& material) {
  const Shader* shader = material.shader().get();
  const SubShader* tier = shader ? shader->ActiveTier() : nullptr;
  return tier ? Technique{shader, tier} : ErrorTechnique();
}

Painter::Painter(RenderTexture& target, const ViewState& view)
    : Painter(target, {0, 0, target.width(), target.height()}, view) {}

Painter::Painter(RenderTexture& target, const PixelRect& viewport, const ViewState& view)
    : m_target(&target),
      m_viewport(viewport),
      m_view(view),
      m_viewStamp(++g_lastViewStamp),
      m_canDraw(Gl::IsAvailable() && viewport.width > 0 && viewport.height > 0) {
  // An empty viewport ends here too, which keeps its size from being a divisor below.
  if (!m_canDraw) return;
  // Comes before `BeginDrawing`, because the framebuffer that it may bind would otherwise take the
  // place of the target's.
  TheShared().Prepare();
  // From here on this also decides whether `Clear` and `Draw` do anything and whether the
  // destructor calls `EndDrawing`.
  m_canDraw = target.BeginDrawing();
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // Stays on for the painter's whole life, since GL writes no depth while the test is off. Passes
  // that want no test use GL_ALWAYS instead.
  glEnable(GL_DEPTH_TEST);
  // glClear ignores the viewport but obeys the scissor, so this is what keeps `Clear` inside the
  // viewport.
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);
  GpuMesh::SetMissingChannelValues();
  const Vector2 size(viewport.width, viewport.height);
  // A viewport of 800 by 500 gives {800, 500, 0.00125, 0.002}.
  m_view.uniforms.viewport = {size.x, size.y, 1.f / size.x, 1.f / size.y};
  m_view.uniforms.time = {Time::time(), Time::deltaTime(), 0.f, 0.f};
}

Painter::~Painter() {
  if (m_canDraw && m_target) m_target->EndDrawing();
}

void Painter::Clear(bool depth, std::optional<Color> color) {
  if (!m_canDraw) return;
  // glClear obeys the colour mask and the scissor, so those left by the last draw must go first.
  Apply(DrawState{GL_CW, {true, true, true, true}, {}, m_viewport});
  glDepthMask(GL_TRUE);
  // The depth mask was just set behind the back of `m_passState`, so that is dropped. The binding
  // must go as well: an equal one would make `Bind` return early, and the next pass's depth mask
  // would never be applied.
  m_passState.reset();
  ForgetValues();
  if (color) glClearColor(color->r, color->g, color->b, color->a);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void Painter::Draw(const DrawCall& draw, const Technique& technique, int pass, int subMeshCount) {
  if (!m_canDraw || !technique.tier) return;
  GpuMesh& mesh = draw.mesh->gpu();
  GpuMesh::Range range = mesh.RangeOf(draw.subMesh);
  // Only the first range's start and primitive are kept, so the indices of the sub-meshes must
  // follow one another. Ranges of 36 and 12 indices become one draw of 48.
  for (int i = 1; i < subMeshCount; ++i) range.indexCount += mesh.RangeOf(draw.subMesh + i).indexCount;
  if (range.indexCount == 0) return;

  for (size_t index = 0; index < technique.tier->passes.size(); ++index) {
    if (!IsSelected(*technique.tier, index, pass)) continue;
    const ShaderPass& selected = technique.tier->passes[index];
    if (!Bind(BindingOf(draw, selected), *technique.shader)) {
      const Technique error = ErrorTechnique();
      // The error shader's colour passes replace this pass and those after it. Comparing the tiers
      // ends the recursion when the error shader itself has no usable program.
      if (error.tier != technique.tier) Draw(draw, error, kColorPasses, subMeshCount);
      return;
    }
    Apply(DrawStateOf(draw, selected));
    SetObjectUniforms(draw);
    DrawGeometry(draw, mesh, range);
  }
}

Painter::Binding Painter::BindingOf(const DrawCall& draw, const ShaderPass& pass) const {
  Binding binding{&pass, draw.material, draw.properties, draw.mainTexture};
  // Part of the binding because it changes the depth test, which is applied only when the binding
  // changes.
  binding.ignoreDepth = draw.ignoreDepth;
  if (!draw.boneRows.empty()) binding.variant |= kSkinnedVariant;
  // Each bone takes three rows, so 48 bones make 144 rows and still fit the small array, while 49
  // bones make 147 and need the large one.
  if (draw.boneRows.size() > Program::kFewBones * 3) binding.variant |= kManyBonesVariant;
  if (!draw.instances.empty()) binding.variant |= kInstancedVariant;
  // An unlit pass keeps a null lightmap and none of the lighting bits, so draws that differ only
  // in lighting share its binding.
  if (!pass.lit) return binding;

  if (m_view.shadowMap && draw.receiveShadows) binding.variant |= kShadowsVariant;
  if (m_view.reflectionCube) binding.variant |= kReflectionVariant;
  if (draw.lightmap && draw.lightmap->lightmapColor) {
    binding.lightmap = draw.lightmap;
    binding.variant |= kLightmapVariant;
  }
  return binding;
}

bool Painter::Bind(const Binding& binding, const Shader& shader) {
  // Materials and sheets are compared by address, so changed values or keywords go unnoticed until
  // `ForgetValues`. A variant that could not be had is remembered too and is not asked for again
  // while the binding stays.
  if (binding == m_binding) return m_program != nullptr;
  // Must be set before the lookups below, since `FindNumbers` and `FindTexture` read their sheets
  // from it.
  m_binding = binding;
  m_program = binding.pass->Variant(binding.variant | KeywordBits(*binding.pass, *binding.material), shader.name());
  if (!m_program) return false;

  const ShaderDefinition& definition = shader.definition();
  m_program->Use(m_view.uniforms, m_viewStamp);
  for (Program::Uniform& uniform : m_program->properties) {
    // Four vectors, so that a matrix can be filled from it too; the last three are zero.
    const Vector4 fallback[4] = {uniform.fallback};
    const std::span<const Vector4> numbers = FindNumbers(uniform.id, definition);
    uniform.Set(numbers.empty() ? fallback : numbers);
  }
  int unit = 0;
  // Counts units in the order of `samplers`, which is how `Program::Adopt` numbered them.
  for (Program::Sampler& sampler : m_program->samplers)
    BindTexture(unit++, sampler, FindTexture(sampler.id, definition));
  PassState state = PassStateOf(*binding.pass, definition);
  if (binding.ignoreDepth) state.depthTest = GL_ALWAYS;
  Apply(state);
  return true;
}

std::span<const Vector4> Painter::FindNumbers(int id, const ShaderDefinition& shader) const {
  // The first sheet that holds the property wins: the draw's own, the material's, the globals,
  // then the shader's defaults.
  const PropertySheet* sheets[] = {m_binding.properties, m_binding.material, &Shader::globals(), &shader.defaults};
  for (const PropertySheet* sheet : sheets) {
    if (!sheet) continue;
    if (const std::span<const Vector4> numbers = sheet->FindNumbers(id); !numbers.empty()) return numbers;
  }
  return {};
}

Texture* Painter::FindTexture(int id, const ShaderDefinition& shader) const {
  const Shared& shared = TheShared();
  // The view's textures are returned even when null, without a look at the sheets, and
  // `BindTexture` then puts in a substitute.
  if (id == shared.shadowMapId) return m_view.shadowMap;
  if (id == shared.reflectionCubeId) return m_view.reflectionCube;
  if (m_binding.lightmap && id == shared.lightmapId) return m_binding.lightmap->lightmapColor.get();
  if (m_binding.lightmap && id == shared.shadowMaskId) return m_binding.lightmap->shadowMask.get();
  if (m_binding.mainTexture && id == PropertyNames::kMainTexture) return m_binding.mainTexture;

  // The default comes before the globals: a global "_MainTex" meant for one shader must not paint every plain material.
  const PropertySheet* sheets[] = {m_binding.properties, m_binding.material, &shader.defaults, &Shader::globals()};
  for (const PropertySheet* sheet : sheets) {
    if (Texture* texture = sheet ? sheet->FindTexture(id) : nullptr) return texture;
  }
  return nullptr;
}

void Painter::BindTexture(int unit, Program::Sampler& sampler, Texture* texture) {
  const bool compares = sampler.type == GL_SAMPLER_2D_SHADOW;
  const bool wantsCube = sampler.type == GL_SAMPLER_CUBE;
  // A sampler object overrides the texture's own filtering and wrapping. Binding 0 removes the
  // shadow sampler that an earlier program may have left on this unit.
  glBindSampler(unit, compares ? TheShared().shadowSampler.Get() : 0);

  // Reading the texture that is being drawn to is undefined.
  const bool fits = texture && m_target != texture && (texture->kind() == Texture::Kind::Cube) == wantsCube &&
                    (!compares || texture->kind() == Texture::Kind::Depth);
  // A texture that does not fit or cannot be bound is replaced by one of the sampler's type. For
  // plain 2D samplers, no texture at all gives `whiteTexture` and an unusable one `clearTexture`.
  if (fits && texture->BindToUnit(unit)) {
    const Vector2 size(texture->width(), texture->height());
    // A texture of 256 by 128 gives {1/256, 1/128, 256, 128}. Substitutes leave the earlier size
    // in place.
    sampler.texelSize.Set(std::array{Vector4(1.f / size.x, 1.f / size.y, size.x, size.y)});
  } else if (compares) {
    TheShared().noShadow->BindToUnit(unit);
  } else if (wantsCube) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  } else {
    (texture ? Texture2D::clearTexture() : Texture2D::whiteTexture())->BindToUnit(unit);
  }
}

Painter::PassState Painter::PassStateOf(const ShaderPass& pass, const ShaderDefinition& shader) const {
  const auto read = [&](const StateValue& value) {
    // Id 0 belongs to no property, so it marks a value written directly in the shader.
    if (!value.property) return value.fixed;
    const std::span<const Vector4> numbers = FindNumbers(value.property, shader);
    return numbers.empty() ? 0 : Math::ToInt(numbers[0].x);
  };
  PassState state;
  for (size_t i = 0; i < 4; ++i) state.blend[i] = Pick(kBlendFactors, read(pass.blend[i]));
  state.depthTest = Pick(kComparisons, read(pass.depthTest));
  state.cullFace = Pick(kCullFaces, read(pass.cull));
  state.depthWrite = read(pass.depthWrite) != 0;
  // Casters are pushed away from the sun, so that a lit surface does not shadow itself.
  state.depthOffset = pass.shadowCaster ? std::array{1.5f, 2.f} : pass.depthOffset;
  return state;
}

Painter::DrawState Painter::DrawStateOf(const DrawCall& draw, const ShaderPass& pass) const {
  // Mirroring and inverted culling each flip the winding, so both together cancel out and give
  // GL_CW again.
  const GLenum frontFace = IsMirrored(draw) != m_view.invertCulling ? GL_CCW : GL_CW;
  return {frontFace, draw.writeColor ? pass.colorMask : std::array<bool, 4>{}, draw.stencil, ScissorOf(draw)};
}

PixelRect Painter::ScissorOf(const DrawCall& draw) const {
  if (!draw.clip) return m_viewport;
  const Matrix4x4 toClipSpace = m_view.uniforms.viewProjection * draw.matrix;
  // Starts inside out, so that each corner can only widen the box. A rotated rectangle gets the
  // upright box around its four corners.
  Vector2 low = Vector2::one;
  Vector2 high = -Vector2::one;
  for (float x : {draw.clip->xMin(), draw.clip->xMax()}) {
    for (float y : {draw.clip->yMin(), draw.clip->yMax()}) {
      const Vector2 corner(toClipSpace.MultiplyPoint({x, y, 0.f}));
      low = Vector2::Min(corner, low);
      high = Vector2::Max(corner, high);
    }
  }
  const auto pixel = [](float at, int size) { return Math::RoundToInt(Math::InverseLerp(-1.f, 1.f, at) * size); };
  // In a viewport 200 wide, corners at -0.5 and 0.5 become pixels 50 and 150, hence a width of
  // 100. Rounding the edges rather than the width lets adjoining rectangles meet without a gap.
  const int x = pixel(low.x, m_viewport.width);
  const int y = pixel(low.y, m_viewport.height);
  return {m_viewport.x + x, m_viewport.y + y, std::max(pixel(high.x, m_viewport.width) - x, 0),
          std::max(pixel(high.y, m_viewport.height) - y, 0)};
}

void Painter::Apply(const PassState& state) {
  // An empty optional equals no state, so the first call after construction or `Clear` sets
  // everything.
  if (std::exchange(m_passState, state) == state) return;
  // These factors replace the destination with the source, which is what GL does with blending
  // off.
  SetEnabled(GL_BLEND, state.blend != std::array<GLenum, 4>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO});
  glBlendFuncSeparate(state.blend[0], state.blend[1], state.blend[2], state.blend[3]);
  glDepthFunc(state.depthTest);
  glDepthMask(state.depthWrite);
  SetEnabled(GL_CULL_FACE, state.cullFace != GL_NONE);
  if (state.cullFace != GL_NONE) glCullFace(state.cullFace);
  SetEnabled(GL_POLYGON_OFFSET_FILL, state.depthOffset != std::array<float, 2>{});
  glPolygonOffset(state.depthOffset[0], state.depthOffset[1]);
}

void Painter::Apply(const DrawState& state) {
  if (std::exchange(m_drawState, state) == state) return;
  glFrontFace(state.frontFace);
  glColorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
  SetEnabled(GL_STENCIL_TEST, state.stencil != StencilState());
  glStencilFunc(Pick(kComparisons, state.stencil.compare), state.stencil.reference, 0xFF);
  // The stencil value changes only where both the stencil and the depth test pass.
  glStencilOp(GL_KEEP, GL_KEEP, Pick(kStencilOps, state.stencil.pass));
  glScissor(state.scissor.x, state.scissor.y, state.scissor.width, state.scissor.height);
}

void Painter::SetObjectUniforms(const DrawCall& draw) {
  if (m_program->model >= 0) glUniformMatrix4fv(m_program->model, 1, GL_FALSE, draw.matrix.m);
  if (m_program->bones >= 0 && !draw.boneRows.empty()) {
    // Rows beyond what the shader's array can hold on this device are left out.
    const int rows = std::min(static_cast<int>(draw.boneRows.size()), Program::MaxBones() * 3);
    glUniform4fv(m_program->bones, rows, &draw.boneRows[0].x);
  }
  // The layer picks one bit of the mask: layer 5 reads bit 5. Keeping its low five bits holds the
  // shift below 32, where it is defined.
  const bool inSun = m_view.sunMask >> (draw.layer & 31) & 1;
  const bool hasMask = m_binding.lightmap && m_binding.lightmap->shadowMask;
  m_program->objectLighting.Set(std::array{Vector4(inSun, hasMask, 0.f, 0.f)});
  m_program->lightmapScaleOffset.Set({&draw.lightmapScaleOffset, 1});
}

void Painter::DrawGeometry(const DrawCall& draw, GpuMesh& mesh, const GpuMesh::Range& range) {
  const int instances = static_cast<int>(draw.instances.size());
  mesh.Bind();
  if (instances > 0) {
    // The attribute pointers refer to the buffer bound at that moment and are stored in the bound
    // vertex array, so the mesh and this buffer must both be bound before `SetInstanceAttributes`.
    glBindBuffer(GL_ARRAY_BUFFER, TheShared().instanceBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER, draw.instances.size_bytes(), draw.instances.data(), GL_STREAM_DRAW);
    SetInstanceAttributes(true);
  }
  const double start = RenderStats::StartDriverDraw();
  mesh.Draw(range, instances);
  RenderStats::FinishDriverDraw(start);
  // The vertex array belongs to the mesh and would carry these attributes into its next draw
  // without instances.
  if (instances > 0) SetInstanceAttributes(false);
  // 36 indices drawn with 10 instances count as 120 triangles. Other primitives count as a draw
  // with none.
  const double triangles = range.primitive == GL_TRIANGLES ? range.indexCount / 3 : 0;
  RenderStats::CountDraw(Math::ToInt(triangles * std::max(instances, 1)));
}

}  // namespace Engine
