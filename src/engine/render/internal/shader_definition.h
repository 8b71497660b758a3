#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material/property_sheet.h"
#include "engine/render/pipeline/draw_call.h"

namespace Engine {

class Program;

enum class BlendFactor : uint8_t {
  Zero,
  One,
  DstColor,
  SrcColor,
  OneMinusDstColor,
  SrcAlpha,
  OneMinusSrcColor,
  DstAlpha,
  OneMinusDstAlpha,
  SrcAlphaSaturate,
  OneMinusSrcAlpha,
};

enum class CullMode : uint8_t { Off, Front, Back };

/// A number of a pass's state: fixed, or read from a property at each draw.
struct StateValue {
  template <class T>
  static constexpr StateValue Fixed(T value) {
    return {static_cast<int>(value)};
  }

  int fixed = 0;
  int property = 0;
};

/// A variant is these bits, which the renderer sets, and above them one bit for each keyword of the pass.
enum VariantBit : uint32_t {
  kSkinnedVariant = 1 << 0,
  kInstancedVariant = 1 << 1,
  kShadowsVariant = 1 << 2,
  kLightmapVariant = 1 << 3,
  kReflectionVariant = 1 << 4,
  kManyBonesVariant = 1 << 5,
  kFirstKeywordVariant = 1 << 6,
};

struct ShaderPass {
  static constexpr size_t kMaxKeywords = 26;

  ShaderPass();
  ShaderPass(ShaderPass&&);
  ~ShaderPass();

  /// Compiled on first use. Null when that fails, which is logged once under `shaderName`. Main thread only.
  Program* Variant(uint32_t bits, std::string_view shaderName) const;

  std::string source;  ///< with its includes and its fixed defines
  std::vector<int> keywords;
  bool lit = false;
  bool shadowCaster = false;

  /// Source and destination for colour, then for alpha.
  std::array<StateValue, 4> blend{StateValue::Fixed(BlendFactor::One), StateValue::Fixed(BlendFactor::Zero),
                                  StateValue::Fixed(BlendFactor::One), StateValue::Fixed(BlendFactor::Zero)};
  StateValue depthTest = StateValue::Fixed(CompareFunction::LessEqual);
  StateValue depthWrite = StateValue::Fixed(true);
  StateValue cull = StateValue::Fixed(CullMode::Back);
  std::array<bool, 4> colorMask{true, true, true, true};
  std::array<float, 2> depthOffset{};

 private:
  mutable std::vector<std::pair<uint32_t, std::unique_ptr<Program>>> m_variants;
};

struct SubShader {
  int lod = 0;
  int queue = RenderQueue::Geometry;
  std::map<std::string, std::string, std::less<>> tags;
  std::vector<ShaderPass> passes;
};

/// The contents of one `.shader` file.
struct ShaderDefinition {
  bool Declares(int id) const;

  std::vector<std::string> names;
  std::vector<int> properties;
  PropertySheet defaults;
  std::vector<SubShader> tiers;
};

}  // namespace Engine
