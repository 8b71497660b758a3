#pragma once

#include "script/bridge/lua_value.h"

/// A Lua state with the standard libraries and every wrapped type as a global. Main thread only.
class NATIVE LuaEnv final : public Object {
 public:
  /// Gives the source text of a module, or nothing when it does not have it.
  using Loader = Delegate<std::optional<Bytes>(const std::string& name)>;

  LuaEnv();
  ~LuaEnv() override;

  /// `require` asks the loaders in order, after the preload table. It searches no file and loads no native module.
  void AddLoader(Loader loader);

  /// Runs source text and gives its first result. Throws `LuaError`.
  Any DoString(std::string_view source, const std::string& chunkName = "chunk");
  Ref<LuaTable> Global() const;
  Ref<LuaTable> NewTable() const;

  /// Lets go of the Lua values that workers have dropped.
  void Tick();
  void FullCollect();
  /// In bytes.
  int64_t memory() const;

  /// Removes the patches, makes every reference into the state inert and closes it. When a script is running, the
  /// closing waits until it returns.
  void Dispose();

 private:
  Ref<Lua::State> m_state;
};
