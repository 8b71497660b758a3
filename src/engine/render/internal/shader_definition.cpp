/*
 * Compiles the programs of a shader pass on demand and keeps one for each set of variant bits. The
 * set bits become `#define` lines in front of the pass's source.
 */
#include "engine/render/internal/shader_definition.h"

#include <algorithm>

#include "base/error.h"
#include "engine/platform/log.h"
#include "engine/render/internal/program.h"
#include "engine/render/internal/property_names.h"

namespace Engine {
namespace {

// The order of the names must match `VariantBit`; keywords follow from bit 6. Bits of 65 (64 + 1)
// define `SKINNED` and the first keyword.
std::string DefinesOf(uint32_t bits, const std::vector<int>& keywords) {
  std::vector<std::string> names = {"SKINNED", "INSTANCED", "SHADOWS", "LIGHTMAP", "REFLECTION_CUBE", "MANY_BONES"};
  for (int keyword : keywords) names.push_back(PropertyNames::Name(keyword));
  std::string defines;
  for (size_t bit = 0; bit < names.size(); ++bit) {
    if (bits >> bit & 1) defines += fmt::format("#define {} 1\n", names[bit]);
  }
  return defines;
}

}  // namespace

// These are defined here because the header only declares `Program`, and destroying a `unique_ptr`
// needs the whole type.
ShaderPass::ShaderPass() = default;
ShaderPass::ShaderPass(ShaderPass&&) = default;
ShaderPass::~ShaderPass() = default;

Program* ShaderPass::Variant(uint32_t bits, std::string_view shaderName) const {
  for (const auto& [knownBits, program] : m_variants) {
    // A null entry is a remembered failure and is returned as it is, so a broken variant is
    // neither compiled nor logged again. A program that is no longer usable is compiled anew
    // below.
    if (knownBits == bits && (!program || program->isUsable())) return program.get();
  }
  std::erase_if(m_variants, [bits](const auto& variant) { return variant.first == bits; });
  std::unique_ptr<Program> program;
  try {
    program = std::make_unique<Program>(DefinesOf(bits, keywords) + source);
  } catch (const FormatError& error) {
    Log::Error(fmt::format("Shader '{}' does not compile: {}", shaderName, error.what()));
  }
  return m_variants.emplace_back(bits, std::move(program)).second.get();
}

bool ShaderDefinition::Declares(int id) const { return std::ranges::find(properties, id) != properties.end(); }

}  // namespace Engine
