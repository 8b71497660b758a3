/*
 * Keeps a container's canvas and raycaster and its list of awaited widgets, and reveals the
 * container when the waiting ends. Widgets enter the list through `AddPreload` and leave through
 * `OnPreloaded`; the last one out, or the time-out, leads to `RevertVisible`, which empties the
 * list, shows the container and runs the callback. `MRenderCon` adds the link from the computed
 * sort order to the canvas.
 */
#include "ui/widgets/container/m_canvas_con.h"

#include <algorithm>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/core/ui_util.h"

namespace UI::MUI {

// ----- MCanvasCon

Ref<Engine::Canvas> MCanvasCon::GetAddCanvas() { return uCanvas(); }

void MCanvasCon::OnAwake() {
  // A template's list is let go at once: the container stays shown, as the screens built on it expect.
  if (!UIUtil::MUI_EDITOR && !m_preloadNotes.empty()) {
    set_alphaVisible(false);
    RevertVisible(false);
  }
  MRenderLayer::OnAwake();
  if (!m_uCanvas) m_uCanvas = GetAddComponent<Engine::Canvas>();
  if (!m_raycaster) m_raycaster = GetAddComponent<UICtrl::UIRaycaster>();
}

void MCanvasCon::set_onLoadedSources(const Action& value) {
  // Null is ignored too, so it does not clear a waiting callback. The list has to be filled before
  // the callback is set.
  if (value && !m_preloadNotes.empty()) m_onLoadedSources = value;
}

std::vector<Ref<MUIDynLoadBase>> MCanvasCon::preloadNotes() const {
  std::vector<Ref<MUIDynLoadBase>> notes;
  for (const Weak<MUIDynLoadBase>& note : m_preloadNotes) notes.push_back(note.Lock());
  return notes;
}

void MCanvasCon::set_preloadNotes(const std::vector<Ref<MUIDynLoadBase>>& value) {
  m_preloadNotes.assign(value.begin(), value.end());
}

void MCanvasCon::AddPreload(const Ref<MUIDynLoadBase>& ui) {
  // A null entry could never report itself as shown, so it would keep the list from emptying
  // through `OnPreloaded`.
  if (!ui) return;
  const bool known = std::ranges::any_of(m_preloadNotes, [&ui](const auto& note) { return note.Lock() == ui; });
  if (!known) m_preloadNotes.emplace_back(ui);
}

void MCanvasCon::RemovePreload(const Ref<MUIDynLoadBase>& ui) {
  std::erase_if(m_preloadNotes, [&ui](const auto& note) { return note.Lock() == ui; });
}

void MCanvasCon::OnPreloaded(const Ref<MUIDynLoadBase>& ui) {
  if (!ui || m_preloadNotes.empty() || UIUtil::MUI_EDITOR) return;
  const auto found = std::ranges::find_if(m_preloadNotes, [&ui](const auto& note) { return note.Lock() == ui; });
  if (found == m_preloadNotes.end()) return;
  // With two widgets listed, the first report only shortens the list and the second reveals the
  // container. A repeated report finds no entry and stops above.
  m_preloadNotes.erase(found);
  if (m_preloadNotes.empty()) RevertVisible(true);
}

bool MCanvasCon::IsPreloaded() const { return m_preloadNotes.empty(); }

void MCanvasCon::PreloadTimeOut(const Ref<UIGUpdate::TimerHandler>& /*timer*/, const Any& /*paramList*/) {
  // False leaves the timer alone while its own handler runs. The list is emptied all the same, so
  // a widget that shows later causes no second reveal.
  if (!isReleased()) RevertVisible(false);
}

void MCanvasCon::RevertVisible(bool flg) {
  m_preloadNotes.clear();
  if (flg && IU::gUpdateMgr) IU::gUpdateMgr->ClearUpdateTimerFunc({this, &MCanvasCon::PreloadTimeOut});
  set_alphaVisible(true);
  // One-shot: cleared before it runs, since it may set a new one.
  if (const Action loaded = std::exchange(m_onLoadedSources, nullptr)) loaded();
}

void MCanvasCon::DropReferences() {
  m_onLoadedSources = nullptr;
  m_preloadNotes.clear();
  MRenderLayer::DropReferences();
}

// ----- MRenderCon

void MRenderCon::OnAwake() {
  MCanvasCon::OnAwake();
  if (const Ref<Engine::Canvas> canvas = uCanvas()) canvas->overrideSorting = true;
}

int MRenderCon::canvasSortOrder() const { return uCanvas()->sortingOrder; }

void MRenderCon::set_canvasSortOrder(int value) { uCanvas()->sortingOrder = value; }

void MRenderCon::RefreshSelfRendererOrder() {
  MCanvasCon::RefreshSelfRendererOrder();
  // Replaces a value written through `set_canvasSortOrder`, which lasts only until the next order
  // refresh.
  if (const Ref<Engine::Canvas> canvas = uCanvas()) canvas->sortingOrder = sortOrder();
}

}  // namespace UI::MUI
