#pragma once

#include "base/delegate.h"
#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

using SceneBlockLoadEnd = Action;

/// The scripts' way to load a block file without loading its scene.
class SceneBlockLoader final : public CoreSingleton<SceneBlockLoader> {
 public:
  /// Called once the file has been read. A missing or malformed one never calls it.
  static inline SceneBlockLoadEnd m_BlockLoadEnd;

  /// Withdraws a load that is under way.
  void Load(const std::string& sceneName);
  /// Asks for the file again when `m_NeedBlockReLoad` is set.
  void Update();
  std::string GetLaodInfo() const;

  void OnBlockEnd(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer);
  void OnDynBlockEnd(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer);
  void CheckEnd();

  bool m_NeedBlockReLoad = false;

 private:
  friend CoreSingleton;
  SceneBlockLoader() = default;

  void Request();
  void OnFileRead(const std::string& name, const Ref<Memory::MemoryBuffer>& buffer, const Any& attachParam);

  std::string m_LevelBlockFileName;
  bool m_IsBlockLoaded = false;
  bool m_IsDynBlockLoaded = false;
  float m_StartTime = 0.f;
  float m_EndTime = 0.f;
};
