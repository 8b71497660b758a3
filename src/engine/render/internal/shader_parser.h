#pragma once

#include "engine/render/material/shader.h"

namespace Engine {

/// Throws `FormatError`. The result has at least one name.
std::shared_ptr<const ShaderDefinition> ParseShader(std::string_view json, const Shader::FileReader& readFile);

/// Every shader that ships with the program. A malformed one is logged and left out.
std::vector<std::shared_ptr<const ShaderDefinition>> ParseBuiltInShaders();

}  // namespace Engine
