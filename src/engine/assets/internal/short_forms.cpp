/*
 * Turns the compact spellings of colours, rotations, curves and gradients into values, and
 * supplies shaders, simple meshes and materials that are written in place. Both entry points
 * choose by the exact type asked for. An empty optional means that the form is not theirs and the
 * caller should go on with its general reading, while a form that is theirs but malformed throws.
 */
#include "engine/assets/internal/short_forms.h"

#include "base/math/curve.h"
#include "base/math/gradient.h"
#include "base/math/quaternion.h"
#include "engine/assets/internal/look_loaders.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/primitives.h"

namespace Engine {

namespace {

std::vector<float> ReadNumbers(const Json& json, size_t least, size_t most) {
  if (!json.is_array() || json.size() < least || json.size() > most) {
    throw FormatError("expected {} to {} numbers, got {}", least, most, json.dump());
  }
  return json;
}

/// "#rrggbb", "#rrggbbaa", or three or four numbers.
Color ReadColor(const Json& json) {
  if (!json.is_string()) {
    const std::vector<float> c = ReadNumbers(json, 3, 4);
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.f};
  }
  const std::string& text = json.get_ref<const std::string&>();
  // Text without "#" and text that `FromHex` turns down both end as empty bytes, so the one size
  // check below refuses them. "#ff8000" gives 255, 128, 0 and, with no fourth byte, an alpha of
  // 255.
  const auto c = text.starts_with('#') ? Text::FromHex(text.substr(1)).value_or(Bytes()) : Bytes();
  if (c.size() != 3 && c.size() != 4) throw FormatError("\"{}\" is no colour", text);
  return Color32(c[0], c[1], c[2], c.size() == 4 ? c[3] : 255);
}

/// Three Euler angles, or the four parts.
Quaternion ReadRotation(const Json& json) {
  const std::vector<float> n = ReadNumbers(json, 3, 4);
  return n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]).normalized();
}

/// A constant, or keys as [time, value] or [time, value, slope in, slope out]. Keys without slopes join up straight.
AnimationCurve ReadCurve(const Json& json) {
  if (json.is_number()) return AnimationCurve::Constant(0.f, 1.f, json.get<float>());
  std::vector<Keyframe> keys;
  for (const Json& key : json) {
    std::vector<float> n = ReadNumbers(key, 2, 4);
    // Pads missing slopes with 0. The loop below replaces them only for keys of two numbers, so
    // [time, value, slope in] keeps a slope out of 0.
    n.resize(4);
    keys.emplace_back(n[0], n[1], n[2], n[3]);
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    const float slope = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    // Two keys at the same time divide by zero; their slopes on that side stay as they are.
    // Otherwise [0, 1] and [2, 5] give (5 - 1) / (2 - 0) = 2, which becomes the first key's slope
    // out and the second's slope in.
    if (!std::isfinite(slope)) continue;
    if (json[i - 1].size() == 2) keys[i - 1].outTangent = slope;
    if (json[i].size() == 2) keys[i].inTangent = slope;
  }
  return AnimationCurve(std::move(keys));
}

/// Keys as [time, colour].
Gradient ReadGradient(const Json& json) {
  Gradient gradient;
  for (const Json& key : json) {
    const float time = key.at(0);
    const Color color = ReadColor(key.at(1));
    gradient.colorKeys.emplace_back(color, time);
    // Each key feeds both lists, so a colour without alpha still adds an alpha key of 1.
    gradient.alphaKeys.emplace_back(color.a, time);
  }
  return gradient;
}

}  // namespace

std::optional<Any> ReadShortForm(const Json& json, const Type& type) {
  if (json.is_object()) return std::nullopt;
  if (&type == &TypeOf<Color>()) return Any::Of(ReadColor(json));
  if (&type == &TypeOf<Color32>()) return Any::Of(Color32(ReadColor(json)));
  if (&type == &TypeOf<Quaternion>()) return Any::Of(ReadRotation(json));
  if (&type == &TypeOf<AnimationCurve>()) return Any::Of(ReadCurve(json));
  if (&type == &TypeOf<Gradient>()) return Any::Of(ReadGradient(json));
  return std::nullopt;
}

std::optional<Any> ReadAssetInPlace(const Json& json, const Type& type, const Linker& linker) {
  if (&type == &TypeOf<Material>() && json.is_object()) return ReadMaterial(json, linker);
  if (&type == &TypeOf<Shader>()) {
    const Ref<Shader> shader = linker.FindShader(json.get<std::string>());
    if (!shader) linker.Warn("there is no shader " + json.dump());
    // An unknown shader is an answer too: the optional holds an empty reference, so the caller
    // stops here with a warning instead of taking the name for a node.
    return shader;
  }
  if (&type == &TypeOf<Mesh>()) {
    if (const auto shape = ParseEnum<PrimitiveType>(json.get<std::string>())) return Primitives::CreateMesh(*shape);
  }
  return std::nullopt;
}

}  // namespace Engine
