/*
 * Builds a text report of the memory that assets take, with a list of the largest. On each timer
 * tick OnUpdate blanks the list and counters, measures four asset kinds, turns the counters from
 * bytes to mebibytes and writes the text, and the steps depend on that order. MeasureKind feeds
 * both its kind's counter and CalculateSizeSort, which keeps the list sorted as it goes. Only the
 * first m_iSaveMaxNode entries of m_ltSort are in use.
 */
#include "ui/game/debug/memory_profiler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/profiler.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/texture.h"
#include "ui/game/debug/internal/profiler_page.h"

namespace DebugUI {
namespace {

// Rounds down, so 1.5 MiB gives 1. OnUpdate converts whole sums: three assets of 400 KiB give 1
// together, but would give 0 each.
int64_t Mebibytes(int64_t bytes) { return bytes >> 20; }

}  // namespace

// Reads m_iSaveMaxNode, so the class must declare that member before m_ltSort.
MemoryProfiler::MemoryProfiler() : m_ltSort(m_iSaveMaxNode) {}

MemoryProfiler::~MemoryProfiler() { CustomTimerController::Instance().RemoveListener(m_Timer); }

void MemoryProfiler::BindPage(const Ref<Engine::Node>& page) {
  if (m_bStart) ListenToPage(false);
  m_RootNode = page;
  m_InputField_MaxCount = Page::Part<Engine::InputField>(page, "InputField_MaxCount");
  Page::ShowNumber(m_InputField_MaxCount, m_iSaveMaxNode);
  Page::Show(m_RootNode, m_bStart);
  if (m_bStart) ListenToPage(true);
}

Ref<Engine::InputField> MemoryProfiler::CountField() const { return m_InputField_MaxCount; }

void MemoryProfiler::Start() {
  m_bStart = true;
  Page::Show(m_RootNode, true);
  // A second Start keeps the running timer. Stop sets it to null, so that this test lets the next
  // Start make a new one.
  if (!m_Timer)
    m_Timer = CustomTimerController::Instance().AddListener({this, &MemoryProfiler::OnTimer}, {}, kReportSeconds);
  ListenToPage(true);
}

void MemoryProfiler::Stop() {
  m_bStart = false;
  Page::Show(m_RootNode, false);
  CustomTimerController::Instance().RemoveListener(m_Timer);
  m_Timer = nullptr;
  m_StringBuffer.clear();
  ListenToPage(false);
}

void MemoryProfiler::ListenToPage(bool listen) {
  Page::ListenToField(m_InputField_MaxCount, this, &MemoryProfiler::OnMaxCountChanged, listen);
}

void MemoryProfiler::OnMaxCountChanged(const std::string& text) {
  const std::optional<int> count = ParseCount(text, "MemoryProfiler", kMaxListed);
  if (!count) return;
  m_iSaveMaxNode = *count;
  // The list grows but does not shrink. After a change from 20 to 5, entries 5 to 19 keep old
  // rows, and ResetReport blanks them before a raised count uses them again.
  if (m_ltSort.size() < static_cast<size_t>(m_iSaveMaxNode)) m_ltSort.resize(m_iSaveMaxNode);
}

// Expects the entries in use in falling order of size, blank ones being 0. With 9, 5 and 2 listed,
// a 6 takes the place of the 5 and the 2 falls off, giving 9, 6, 5. The strict comparison leaves
// equal sizes in the order they were found and keeps assets of size 0 out.
void MemoryProfiler::CalculateSizeSort(int64_t size, const std::string& name, const std::string& kind) {
  const auto list = m_ltSort.begin();
  const auto end = list + m_iSaveMaxNode;
  const auto place = std::find_if(list, end, [size](const MemorySortData& entry) { return entry.size < size; });
  if (place == end) return;
  // The smallest entry falls off the end; the rest move down one place.
  std::move_backward(place, end - 1, end);
  *place = {name, size, kind};
}

void MemoryProfiler::OnTimer(const Ref<CustomTimer>& /*timer*/, const Any& /*parameter*/) { OnUpdate(); }

void MemoryProfiler::OnUpdate() {
  ResetReport();
  MeasureKind(TypeOf<Engine::Texture>(), "Texture", m_lTextureCount);
  MeasureKind(TypeOf<Engine::Mesh>(), "Mesh", m_lMeshCount);
  MeasureKind(TypeOf<Engine::AnimationClip>(), "AnimationClip", m_lAnimationCount);
  MeasureKind(TypeOf<Engine::AudioClip>(), "AudioClip", m_lAudioCount);
  for (int64_t* counter : {&m_lTextureCount, &m_lMonoCount, &m_lMeshCount, &m_lAnimationCount, &m_lAudioCount}) {
    *counter = Mebibytes(*counter);
  }
  WriteReport();
}

void MemoryProfiler::ResetReport() {
  std::fill_n(m_ltSort.begin(), m_iSaveMaxNode, MemorySortData{"", 0, ""});
  m_lTextureCount = m_lMonoCount = m_lMeshCount = m_lAnimationCount = m_lAudioCount = 0;
}

void MemoryProfiler::MeasureKind(const Type& kind, const std::string& kindName, int64_t& counter) {
  for (const Ref<Engine::Asset>& asset : Engine::Asset::FindAll(kind)) {
    const int64_t size = asset->byteSize();
    CalculateSizeSort(size, asset->name(), kindName);
    counter += size;
  }
}

void MemoryProfiler::WriteReport() {
  m_StringBuffer.clear();
  // The program has one heap, the scripts' included: "User" and "Heap" show the same figures as "Total" and
  // "Reserved". No asset kind feeds "Mono".
  const int64_t allocated = Mebibytes(Engine::Profiler::totalAllocatedMemory());
  const int64_t reserved = Mebibytes(Engine::Profiler::totalReservedMemory());
  fmt::format_to(
      std::back_inserter(m_StringBuffer),
      "Total:{}M\r\nUser:{}M\r\nHeap:{}M\r\nReserved:{}M\r\nTexture:{}M\r\nMono:{}M\r\nMesh:{}M\r\nAnimation:{}M"
      "\r\nAudio:{}M",
      allocated, allocated, reserved, reserved, m_lTextureCount, m_lMonoCount, m_lMeshCount, m_lAnimationCount,
      m_lAudioCount);
  // With fewer assets than the count, the blank entries still print, as rows with no name and 0
  // bytes.
  for (int i = 0; i < m_iSaveMaxNode; ++i) {
    const MemorySortData& entry = m_ltSort[i];
    fmt::format_to(std::back_inserter(m_StringBuffer), "\r\n{} :{}\t{}\t{}Byte ", i, entry.type, entry.name,
                   entry.size);
  }
}

}  // namespace DebugUI
