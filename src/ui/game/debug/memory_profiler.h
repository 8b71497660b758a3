#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/frame/custom_timer.h"
#include "ui/game/debug/profiler_base.h"

namespace DebugUI {

/// One entry of the largest-asset list.
struct MemorySortData {
  std::string name;
  int64_t size = -1;
  std::string type;
};

/// The memory page of the profiler tab: twice a second, while it runs, it sums the textures, meshes, animation clips
/// and sounds in memory by kind and lists the largest of them, largest first. Main thread only.
class MemoryProfiler final : public ProfilerBase {
 public:
  static constexpr float kReportSeconds = 0.5f;
  /// The longest largest-asset list: each report walks and writes all of it.
  static constexpr int kMaxListed = 1000;

  MemoryProfiler();
  ~MemoryProfiler() override;
  MemoryProfiler(const MemoryProfiler&) = delete;
  MemoryProfiler& operator=(const MemoryProfiler&) = delete;

  /// Its count field; the page shows and the field is heard while it runs.
  NATIVE void BindPage(const Ref<Engine::Node>& page) override;
  NATIVE Ref<Engine::InputField> CountField() const override;
  void Start() override;
  void Stop() override;

  /// The length of the largest-asset list, as the count field gives it. Text that is not a whole number from 0 to
  /// `kMaxListed` is refused with an error and changes nothing.
  void OnMaxCountChanged(const std::string& text);
  PROPERTY int MaxCount() const { return m_iSaveMaxNode; }

  /// Puts an asset into the largest-asset list when it is larger than one there, moving the smaller ones down.
  void CalculateSizeSort(int64_t size, const std::string& name, const std::string& kind);
  /// Takes a new report.
  void OnUpdate();

  PROPERTY const std::string& Text() const { return m_StringBuffer; }
  const std::string& PageText() const override { return Text(); }
  /// The first `MaxCount` entries are the list.
  NATIVE const std::vector<MemorySortData>& Sorted() const { return m_ltSort; }

 private:
  void OnTimer(const Ref<CustomTimer>& timer, const Any& parameter);
  void ListenToPage(bool listen);
  void ResetReport();
  void MeasureKind(const Type& kind, const std::string& kindName, int64_t& counter);
  void WriteReport();

  Ref<Engine::Node> m_RootNode;
  Ref<Engine::InputField> m_InputField_MaxCount;
  int m_iSaveMaxNode = 10;
  std::vector<MemorySortData> m_ltSort;
  int64_t m_lTextureCount = 0;
  int64_t m_lMonoCount = 0;
  int64_t m_lMeshCount = 0;
  int64_t m_lAnimationCount = 0;
  int64_t m_lAudioCount = 0;
  Ref<CustomTimer> m_Timer;
  std::string m_StringBuffer;
};

}  // namespace DebugUI
