#pragma once

#include <fmt/core.h>

#include "engine/render/material/shader.h"

/// A shader from its JSON. The source "plain.glsl" places vertices as usual, has `v_uv`, and gives each pixel the value
/// of `color`, after `declarations`.
inline Ref<Engine::Shader> ParseTestShader(std::string_view json, std::string_view declarations,
                                           std::string_view color) {
  const std::string source = fmt::format(R"(
    #include "common.glsl"
    VARYING vec2 v_uv;
    #ifdef VERTEX
    void main() {{ v_uv = a_uv; gl_Position = ClipPosition(WorldPosition(ObjectToWorld())); }}
    #else
    {}
    void main() {{ o_color = {}; }}
    #endif)",
                                         declarations, color);
  return Engine::Shader::Parse(
      json, [&](const std::string& name) { return name == "plain.glsl" ? std::optional(source) : std::nullopt; });
}

inline constexpr std::string_view kOnePlainPass = R"({"names": ["Test"], "passes": [{"source": "plain.glsl"}]})";
