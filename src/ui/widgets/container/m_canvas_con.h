#pragma once

#include <vector>

#include "ui/framework/core/g_update_ctrl.h"
#include "ui/widgets/container/m_render_layer.h"

namespace Engine {
class Canvas;
}
namespace UI::UICtrl {
class UIRaycaster;
}

namespace UI::MUI {

/// A render layer with a canvas and a raycaster of its own, so that what lies below it draws and takes hits as one
/// group. It hides by layer: `visible` is `layerVisible`, which passes down the render layers registered below it.
///
/// Preload list: widgets whose skins the container waits for. Each widget that shows its first applied skin leaves
/// the list; when the last one leaves, the container is shown and `onLoadedSources` runs once. A list that a template
/// brings is dropped at creation and the container stays shown; scripts that fill one with `AddPreload` decide
/// themselves when to hide the container.
class MCanvasCon : public MRenderLayer {
 public:
  MCanvasCon() : MRenderLayer(UiTypeEnmu::canvascon) {}

  PROPERTY virtual Ref<Engine::Canvas> uCanvas() const { return m_uCanvas.Lock(); }
  virtual void set_uCanvas(const Ref<Engine::Canvas>& value) { m_uCanvas = value; }
  PROPERTY Ref<UICtrl::UIRaycaster> raycaster() const { return m_raycaster.Lock(); }
  Ref<Engine::Canvas> GetAddCanvas() override;

  PROPERTY bool visible() const override { return layerVisible(); }
  void set_visible(bool value) override { set_layerVisible(value); }

  /// Run once when the preload list empties; kept only while the list has entries, since otherwise none would come.
  PROPERTY const Action& onLoadedSources() const { return m_onLoadedSources; }
  void set_onLoadedSources(const Action& value);
  PROPERTY std::vector<Ref<MUIDynLoadBase>> preloadNotes() const;
  void set_preloadNotes(const std::vector<Ref<MUIDynLoadBase>>& value);
  void AddPreload(const Ref<MUIDynLoadBase>& ui);
  /// Only takes the widget out, even when the list empties.
  void RemovePreload(const Ref<MUIDynLoadBase>& ui);
  /// A listed widget has shown: it leaves the list, and the last one reveals the container.
  void OnPreloaded(const Ref<MUIDynLoadBase>& ui);
  /// Whether no widget is still awaited.
  bool IsPreloaded() const;
  /// A handler for the UI timers: reveals a container that is still in use.
  void PreloadTimeOut(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);
  /// Drops the list and shows the container; `flg` also clears the time-out.
  void RevertVisible(bool flg);

 protected:
  using MRenderLayer::MRenderLayer;

  using MRenderLayer::OnPreloaded;
  void OnAwake() override;
  void DropReferences() override;
  void ForgetLoadedSources() { m_onLoadedSources = nullptr; }
  void OnWidgetPreloaded(MUIDynLoadBase& ui) override { OnPreloaded(Ref<MUIDynLoadBase>(&ui)); }

 private:
  STORED std::vector<Weak<MUIDynLoadBase>> m_preloadNotes;
  Action m_onLoadedSources;
  STORED Weak<Engine::Canvas> m_uCanvas;
  STORED Weak<UICtrl::UIRaycaster> m_raycaster;
};

/// A canvas container whose canvas sorts itself at the container's computed order.
class MRenderCon : public MCanvasCon {
 public:
  MRenderCon() : MCanvasCon(UiTypeEnmu::mrendercon) { SetCanBeQuickFound(true); }

  /// The canvas's own order, read and written directly; `sortOrder` stays.
  PROPERTY virtual int canvasSortOrder() const;
  virtual void set_canvasSortOrder(int value);
  void RefreshSelfRendererOrder() override;

 protected:
  using MCanvasCon::MCanvasCon;

  /// Switches the canvas's own sorting on.
  void OnAwake() override;
};

}  // namespace UI::MUI
