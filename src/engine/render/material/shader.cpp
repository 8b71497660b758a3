/*
 * Finds shaders by name, makes them from shared definitions, and picks the tier to draw with. Find
 * prefers live parsed shaders and otherwise makes a built-in one on demand. Global keywords,
 * global values and the global LOD limit are kept here for the whole process. The library's mutex
 * covers only its maps.
 */
#include "engine/render/material/shader.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/platform/log.h"
#include "engine/render/internal/program.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/internal/shader_definition.h"
#include "engine/render/internal/shader_parser.h"

namespace Engine {
namespace {

// Several names may share one definition. Parsed shaders are held weakly, so the library does not
// keep them alive, and in a multimap, because live ones may have the same name.
struct Library {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const ShaderDefinition>, std::less<>> builtInDefinitions;
  std::map<std::string, Ref<Shader>, std::less<>> builtIn;
  std::multimap<std::string, Weak<Shader>, std::less<>> parsed;
};

Library& TheLibrary() {
  // A static is initialised once even when threads race, so the built-in shaders are parsed on
  // first use and later callers find them ready.
  static Library& library = *[] {
    auto* made = new Library;
    for (const auto& definition : ParseBuiltInShaders()) {
      for (const std::string& name : definition->names) made->builtInDefinitions[name] = definition;
    }
    return made;
  }();
  return library;
}

std::vector<int>& GlobalKeywords() {
  static auto& keywords = *new std::vector<int>;
  return keywords;
}

int g_maximumLod = 600;

}  // namespace

Shader::Shader(std::string_view name, std::shared_ptr<const ShaderDefinition> definition)
    : m_definition(std::move(definition)) {
  set_name(name);
}

Ref<Shader> Shader::Find(std::string_view name) {
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  for (auto [entry, end] = library.parsed.equal_range(name); entry != end; ++entry) {
    // Equal keys stay in the order they were added, so the oldest shader still alive wins.
    if (Ref<Shader> shader = entry->second.Lock()) return shader;
  }
  const auto known = library.builtInDefinitions.find(name);
  if (known == library.builtInDefinitions.end()) return nullptr;
  // Made on first use, and again when a script has destroyed it.
  Ref<Shader>& shader = library.builtIn[known->first];
  // The key is the name, so two names of one definition give two shaders that share it.
  if (!shader) shader = New<Shader>(known->first, known->second);
  return shader;
}

Ref<Shader> Shader::Parse(std::string_view json, const FileReader& readFile) {
  // Parsing comes before the lock, so a slow `readFile`, or one that calls Find, does not block on
  // the library. If it throws, the library is unchanged.
  const std::shared_ptr<const ShaderDefinition> definition = ParseShader(json, readFile);
  Ref<Shader> shader = New<Shader>(definition->names.front(), definition);
  Library& library = TheLibrary();
  const std::lock_guard lock(library.mutex);
  // Dropping dead entries at each parse keeps the map from growing with shaders that are gone.
  std::erase_if(library.parsed, [](const auto& entry) { return !entry.second; });
  library.parsed.emplace(definition->names.front(), shader);
  return shader;
}

int Shader::PropertyToID(std::string_view name) { return PropertyNames::Id(name); }

bool Shader::isSupported() const {
  const Log::Hold hold;
  const SubShader* tier = ActiveTier();
  const auto compiles = [this](const ShaderPass& pass) { return pass.Variant(0, name()) != nullptr; };
  // Without a GL device nothing can be compiled, so an allowed tier is enough.
  return tier && (!Gl::IsAvailable() || std::ranges::all_of(tier->passes, compiles));
}

int Shader::globalMaximumLOD() { return g_maximumLod; }

void Shader::set_globalMaximumLOD(int value) { g_maximumLod = value; }

void Shader::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) GlobalKeywords().push_back(PropertyToID(keyword));
}

void Shader::DisableKeyword(std::string_view keyword) { std::erase(GlobalKeywords(), PropertyToID(keyword)); }

bool Shader::IsKeywordEnabled(std::string_view keyword) { return HasGlobalKeyword(PropertyToID(keyword)); }

bool Shader::HasGlobalKeyword(int id) { return std::ranges::count(GlobalKeywords(), id) > 0; }

PropertySheet& Shader::globals() {
  static auto& globals = *new PropertySheet;
  return globals;
}

const SubShader* Shader::ActiveTier() const {
  for (const SubShader& tier : m_definition->tiers) {
    if (Allows(tier)) return &tier;
  }
  return nullptr;
}

const SubShader* Shader::TierWithTag(std::string_view tag, std::string_view value) const {
  for (const SubShader& tier : m_definition->tiers) {
    const auto entry = tier.tags.find(tag);
    // A tier with the right tag but too high a LOD does not end the search; a later one may still
    // fit.
    if (entry != tier.tags.end() && entry->second == value && Allows(tier)) return &tier;
  }
  return nullptr;
}

bool Shader::Allows(const SubShader& tier) const {
  // A shader's own limit can only tighten the global one. With 300 against a global 600, a tier of
  // 400 is refused; with 800, a tier of 700 still is.
  return tier.lod <= g_maximumLod && (m_maximumLod < 0 || tier.lod <= m_maximumLod);
}

}  // namespace Engine
