#pragma once

#include <array>
#include <string>

#include "base/ref.h"
#include "ui/game/debug/profiler_base.h"

namespace Engine {
class Node;
}

namespace DebugUI {

enum class ProfilerType { None = -1, LuaMemory, LuaRunTime, Resource, Download, MonoPool, Net, Memory, Count };

/// The depth-check switch: while it runs the UI draws without writing depth, and leaving it turns depth writing on.
/// Either change refreshes the materials of the whole UI.
class NetProfiler final : public ProfilerBase {
 public:
  NetProfiler() { RefreshLbl(); }

  void Start() override;
  void Stop() override;

  /// "深度检测-True" or "深度检测-False".
  PROPERTY const std::string& Label() const { return m_Label; }
  virtual void RefreshLbl();
  /// Refreshes the materials of the widgets under `node`, depth first.
  virtual void RefreshZTest(Engine::Node* node);

 private:
  void SetZWrite(bool on);

  std::string m_Label;
};

/// The profiler tab: seven profilers, of which the one last chosen runs and the others are stopped.
class ProfilerView final : public Object {
 public:
  ProfilerView();

  void Show();
  void Hide();
  PROPERTY bool IsShown() const { return m_bShown; }

  void ChangeType(ProfilerType type);
  void OnLuaMemoryClick() { ChangeType(ProfilerType::LuaMemory); }
  void OnLuaRunTimeClick() { ChangeType(ProfilerType::LuaRunTime); }
  void OnResourceClick() { ChangeType(ProfilerType::Resource); }
  void OnDownloadClick() { ChangeType(ProfilerType::Download); }
  void OnMonoClick() { ChangeType(ProfilerType::MonoPool); }
  void OnNetClick() { ChangeType(ProfilerType::Net); }
  void OnMemoryClick() { ChangeType(ProfilerType::Memory); }

  /// Absent for `None` and `Count`.
  Ref<ProfilerBase> Profiler(ProfilerType type) const;

 private:
  std::array<Ref<ProfilerBase>, static_cast<size_t>(ProfilerType::Count)> m_ProfilerList;
  bool m_bShown = false;
};

}  // namespace DebugUI
