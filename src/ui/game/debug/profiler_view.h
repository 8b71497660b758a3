#pragma once

#include <array>
#include <string>

#include "base/any.h"
#include "base/ref.h"
#include "ui/game/debug/profiler_base.h"

class CustomTimer;

namespace Engine {
class Label;
class Node;
class ScrollRect;
}  // namespace Engine

namespace DebugUI {

enum class ProfilerType { None = -1, LuaMemory, LuaRunTime, Resource, Download, MonoPool, Net, Memory, Count };

/// The depth-check switch: while it runs the UI draws without writing depth, and leaving it turns depth writing on.
/// Either change refreshes the materials of the whole UI.
class NetProfiler final : public ProfilerBase {
 public:
  NetProfiler() { RefreshLbl(); }

  void Start() override;
  void Stop() override;

  /// "深度检测-True" or "深度检测-False", also on the text control "Text" under `button`, the tab's "Net".
  NATIVE void BindPage(const Ref<Engine::Node>& button) override;
  PROPERTY const std::string& Label() const { return m_Label; }
  const std::string& PageText() const override { return m_Label; }
  virtual void RefreshLbl();
  /// Refreshes the materials of the widgets under `node`, depth first.
  virtual void RefreshZTest(Engine::Node* node);

 private:
  void SetZWrite(bool on);

  std::string m_Label;
  Ref<Engine::Label> m_lblTab;
};

/// The profiler tab: seven profilers, of which the one last chosen runs and the others are stopped.
class ProfilerView final : public Object {
 public:
  ProfilerView();
  ~ProfilerView() override;

  /// Shows the tab on `root`: the buttons "LuaMemory", "LuaRunTime", "Resource", "Download", "Mono", "Net" and
  /// "Memory" choose the profiler, and the text control "PageText" (anywhere below it) shows the running one's page,
  /// looked at every 0.2 s of game time while the tab is shown. The pages "Lua", "LuaRunTime" and "Memory" under
  /// "Pages" hold their profilers' controls; while the report of a page with a count field shows, the content of the
  /// scroll view "Scroll View" is as high as the report, the field and 30 more. Missing ones are left out.
  NATIVE void Bind(const Ref<Engine::Node>& root);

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
  void BindButton(const Ref<Engine::Node>& root, std::string_view name, void (ProfilerView::*click)());
  void RefreshPage(const Ref<CustomTimer>& timer, const Any& parameter);
  void FitContent(const ProfilerBase& running);

  std::array<Ref<ProfilerBase>, static_cast<size_t>(ProfilerType::Count)> m_ProfilerList;
  bool m_bShown = false;
  ProfilerType m_running = ProfilerType::None;
  Ref<Engine::Node> m_Root;
  Ref<Engine::Label> m_PageLabel;
  Ref<Engine::ScrollRect> m_Scroll_Content;
  Ref<CustomTimer> m_RefreshTimer;
};

}  // namespace DebugUI
