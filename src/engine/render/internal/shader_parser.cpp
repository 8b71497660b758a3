/*
 * Reads a shader's JSON into a `ShaderDefinition`. The text is first merged over its chain of
 * bases, then the properties are declared, and then each tier's passes are read, with their
 * includes pasted into one source. Bases and includes come from the caller's reader if it has
 * them, else from the built-in folder. JSON errors leave as `FormatError`, which the loader of
 * built-in shaders logs before it goes on to the next file.
 */
#include "engine/render/internal/shader_parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "base/error.h"
#include "base/text/text.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/internal/shader_definition.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {
namespace {

using nlohmann::json;
using Names = std::initializer_list<std::string_view>;

// Limits the depth of the JSON as well as the chains of bases and includes.
constexpr int kMaxNesting = 16;

// Each in the order of its enumeration's values.
const Names kBlendFactors = {"Zero",
                             "One",
                             "DstColor",
                             "SrcColor",
                             "OneMinusDstColor",
                             "SrcAlpha",
                             "OneMinusSrcColor",
                             "DstAlpha",
                             "OneMinusDstAlpha",
                             "SrcAlphaSaturate",
                             "OneMinusSrcAlpha"};
const Names kDepthTests = {"Off",     "Never",    "Less",         "Equal", "LessEqual",
                           "Greater", "NotEqual", "GreaterEqual", "Always"};
const Names kCullModes = {"Off", "Front", "Back"};

std::filesystem::path BuiltInFolder() { return std::filesystem::path(Application::contentPath()) / "shaders"; }

std::optional<std::string> ReadBuiltIn(const std::string& name) {
  // A bundled shader chooses the name, so it must not lead out of the folder.
  if (Text::Contains(name, "/")) return std::nullopt;
  // The shader folder comes first, so a file there hides one of the same name in `include`.
  for (const std::filesystem::path& path : {BuiltInFolder() / name, BuiltInFolder() / "include" / name}) {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) continue;
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  return std::nullopt;
}

/// Copying and merging JSON recurses, so its depth is limited.
json ParseJson(std::string_view text) {
  // The parser calls this as it reads, so text that is too deep is given up before its whole tree
  // is built. Returning true keeps the value.
  return json::parse(text, [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxNesting) throw FormatError("the shader is nested too deeply");
    return true;
  });
}

Ref<Texture> DefaultTexture(const std::string& name) {
  if (name == "white") return Texture2D::whiteTexture();
  if (name == "black") return Texture2D::blackTexture();
  if (name == "gray") return Texture2D::grayTexture();
  if (name == "bump") return Texture2D::normalTexture();
  if (name == "clear") return Texture2D::clearTexture();
  throw FormatError("'{}' is no default texture", name);
}

// Good for one shader, since `Parse` fills and hands out the same `m_shader`.
class Parser {
 public:
  explicit Parser(const Shader::FileReader& readFile) : m_readFile(readFile) {}

  std::shared_ptr<const ShaderDefinition> Parse(std::string_view text) {
    const json root = WithBase(ParseJson(text), 0);
    m_shader->names = root.at("names").get<std::vector<std::string>>();
    if (m_shader->names.empty()) throw FormatError("the shader has no name");
    // Properties must be declared before the tiers are read, because a pass's state may name one
    // and `ReadValue` rejects names it does not know.
    for (const auto& [name, value] : root.value("properties", json::object_t())) Declare(name, value);
    // Without "subShaders" the root itself serves as the only tier, so a simple shader can put
    // "passes" at the top level.
    for (const json& tier : root.value("subShaders", json::array_t{root})) m_shader->tiers.push_back(ReadTier(tier));
    return m_shader;
  }

 private:
  // The caller's reader may return nothing, which falls back to the built-in files. The nesting
  // limit is what ends a chain of bases that leads back to itself.
  std::string Read(const std::string& name, int nesting) const {
    if (nesting > kMaxNesting) throw FormatError("'{}' is nested too deeply", name);
    std::optional<std::string> text = m_readFile ? m_readFile(name) : std::nullopt;
    if (!text) text = ReadBuiltIn(name);
    if (!text) throw FormatError("the shader file '{}' is missing", name);
    return *text;
  }

  // The deepest base is read first and each shader is laid over the one it builds on. By the rules
  // of a JSON merge patch, objects merge key by key, a null removes a key, and arrays are replaced
  // whole. A shader with its own "passes" thus keeps none of its base's.
  json WithBase(json patch, int nesting) const {
    if (!patch.contains("base")) return patch;
    json merged = WithBase(ParseJson(Read(patch["base"].get<std::string>(), nesting)), nesting + 1);
    merged.merge_patch(patch);
    return merged;
  }

  void Declare(const std::string& name, const json& value) {
    const int id = m_shader->properties.emplace_back(PropertyNames::Id(name));
    // A string is the name of a default texture; anything else must be a number or an array of
    // numbers.
    if (value.is_string()) return m_shader->defaults.SetTexture(id, DefaultTexture(value.get<std::string>()));
    std::vector<float> numbers = value.is_array() ? value.get<std::vector<float>>() : std::vector{value.get<float>()};
    // Missing components become 0 and extra ones are dropped: 0.5 turns into (0.5, 0, 0, 0), and
    // [1, 1, 1] gets a w of 0.
    numbers.resize(4);
    m_shader->defaults.SetVector(id, {numbers[0], numbers[1], numbers[2], numbers[3]});
  }

  SubShader ReadTier(const json& from) const {
    SubShader tier;
    tier.lod = Math::ToInt(from.value("lod", 0.0));
    tier.queue = std::clamp(Math::ToInt(from.value<double>("queue", tier.queue)), 0, RenderQueue::Last);
    for (const auto& [tag, value] : from.value("tags", json::object_t())) tier.tags[tag] = value.get<std::string>();

    const json everyPass = from.value("everyPass", json::object());
    // Each pass is a copy, as it is changed below while the tier's JSON stays constant.
    for (json pass : from.at("passes").get<json::array_t>()) {
      json::array_t defines = pass.value("defines", json::array_t());
      for (const json& define : everyPass.value("defines", json::array_t())) defines.push_back(define);
      // Keys of "everyPass" win over the pass's own, arrays included. The defines are therefore
      // joined beforehand and put back afterwards: "A" in the pass and "B" in "everyPass" give
      // both, where the update alone would leave "B".
      pass.update(everyPass);
      pass["defines"] = defines;
      tier.passes.push_back(ReadPass(pass));
    }
    return tier;
  }

  ShaderPass ReadPass(const json& from) const {
    ShaderPass pass;
    // The defines go first so that they hold in the source and its includes. `ReadTier` has set
    // the key, even if to an empty array.
    for (const json& define : from.at("defines"))
      pass.source += fmt::format("#define {} 1\n", define.get<std::string>());
    // One set for the whole pass, so a file reached along several paths is pasted once.
    std::set<std::string> included;
    Include(from.at("source").get<std::string>(), 0, included, pass.source);
    for (const json& keyword : from.value("keywords", json::array_t())) {
      pass.keywords.push_back(PropertyNames::Id(keyword.get<std::string>()));
    }
    // The renderer's 6 bits and 26 keywords fill the 32 bits of a variant.
    if (pass.keywords.size() > ShaderPass::kMaxKeywords) throw FormatError("a pass has too many keywords");
    pass.lit = from.value("lit", false);
    pass.shadowCaster = from.value("shadowCaster", false);
    ReadState(from, pass);
    return pass;
  }

  void ReadState(const json& from, ShaderPass& pass) const {
    if (const auto blend = from.find("blend"); blend != from.end()) {
      if (blend->size() != 2 && blend->size() != 4) throw FormatError("'blend' takes two or four factors");
      // Two factors serve for both colour and alpha, since the index runs 0, 1, 0, 1. Four are
      // taken as they stand.
      for (size_t i = 0; i < 4; ++i) pass.blend[i] = ReadValue(blend->at(i % blend->size()), kBlendFactors);
    }
    if (from.contains("depthTest")) pass.depthTest = ReadValue(from["depthTest"], kDepthTests);
    // With no names to match, a string here can only be a declared property.
    if (from.contains("depthWrite")) pass.depthWrite = ReadValue(from["depthWrite"], {});
    if (from.contains("cull")) pass.cull = ReadValue(from["cull"], kCullModes);
    const std::string channels = from.value("colorMask", "RGBA");
    // A channel is written if its letter occurs anywhere in the string: "RGB" leaves alpha
    // untouched.
    for (size_t i = 0; i < 4; ++i) pass.colorMask[i] = channels.find("RGBA"[i]) != channels.npos;
    pass.depthOffset = from.value("depthOffset", pass.depthOffset);
  }

  // Booleans and numbers are taken as fixed values. A string is looked up among the state names
  // first, so these win over a property of the same name; its place in the list is the value, as
  // "LessEqual" gives 4.
  StateValue ReadValue(const json& value, Names names) const {
    if (value.is_boolean()) return StateValue::Fixed(value.get<bool>());
    if (value.is_number()) return StateValue::Fixed(Math::ToInt(value.get<double>()));
    const std::string name = value.get<std::string>();
    if (const auto found = std::ranges::find(names, name); found != names.end()) {
      return StateValue::Fixed(found - names.begin());
    }
    const int id = PropertyNames::Id(name);
    if (!m_shader->Declares(id)) throw FormatError("'{}' is neither a state nor a declared property", name);
    // Property ids start at 1, which leaves 0 to mark a fixed value.
    return {.property = id};
  }

  void Include(const std::string& name, int nesting, std::set<std::string>& included, std::string& source) const {
    constexpr std::string_view kDirective = "#include";
    // Entering the name before the file is read also ends includes that form a circle.
    if (!included.insert(name).second) return;
    for (const std::string& line : Text::SplitLines(Read(name, nesting))) {
      const std::string_view trimmed = Text::Trim(line);
      if (trimmed.starts_with(kDirective)) {
        // Strips blanks and quotes from the name. Lines are matched before any preprocessing, so
        // an include within an `#if` is pasted too.
        Include(std::string(Text::Trim(trimmed.substr(kDirective.size()), " \t\"")), nesting + 1, included, source);
      } else {
        source.append(line).append("\n");
      }
    }
  }

  // Only a reference, so the reader must outlive the parser.
  const Shader::FileReader& m_readFile;
  std::shared_ptr<ShaderDefinition> m_shader = std::make_shared<ShaderDefinition>();
};

}  // namespace

// Callers need to catch only one type for malformed JSON and for a malformed shader.
std::shared_ptr<const ShaderDefinition> ParseShader(std::string_view text, const Shader::FileReader& readFile) {
  try {
    return Parser(readFile).Parse(text);
  } catch (const json::exception& error) {
    throw FormatError("{}", error.what());
  }
}

std::vector<std::shared_ptr<const ShaderDefinition>> ParseBuiltInShaders() {
  std::vector<std::shared_ptr<const ShaderDefinition>> shaders;
  std::error_code missing;
  // If the folder cannot be opened, the error code is set and the loop does not run; the message
  // after it reports that.
  for (const auto& file : std::filesystem::directory_iterator(BuiltInFolder(), missing)) {
    if (file.path().extension() != ".shader") continue;
    try {
      // With no reader, bases and includes can come only from the built-in folder.
      shaders.push_back(ParseShader(ReadBuiltIn(file.path().filename()).value_or(""), nullptr));
    } catch (const FormatError& error) {
      Log::Error(fmt::format("Cannot read the shader {}: {}", file.path().string(), error.what()));
    }
  }
  if (missing) Log::Error(fmt::format("The built-in shaders are missing from {}", BuiltInFolder().string()));
  return shaders;
}

}  // namespace Engine
