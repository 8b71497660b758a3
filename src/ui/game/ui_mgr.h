#pragma once

#include <string>

#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Node;
}
namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

/// UI helpers for scripts: cloning templates, the focused widget and layer names.
class UIMgr : public CoreSingleton<UIMgr> {
 public:
  /// Sends the framework's log lines to the program's log.
  void Init();

  /// Loads the UI configuration; its bundle must be registered first.
  virtual void ParseUiCfg();
  /// A copy of the template, or of its descendant of that name, under `parent`, keeping the template's rectangle.
  /// Under another parent than the template's, the copy's render layers join the render layers above them there.
  /// The widget on the copy's root; none when the copy failed or its root has no widget.
  virtual Ref<UI::MUI::MUIBase> CLoneUI(const Ref<Engine::Node>& template_, const Ref<Engine::Node>& parent,
                                        const std::string& cloneChildName);
  /// The widget on what the event system has selected; none when nothing is, or it has no widget.
  virtual Ref<UI::MUI::MUIBase> GetCurFocuseMUI();
  /// Whether the focused widget is an input field (of any kind); false when nothing is selected.
  virtual bool IsFocuseInput();
  /// -1 for a name that is no layer.
  virtual int NameToLayer(const std::string& layerName);
  /// The bit of that layer; a name that is no layer gives bit 31.
  virtual int NameToLayerMask(const std::string& layerName);

 private:
  friend CoreSingleton;
  static void ReRegisterRenderLayers(Engine::Node& clone);
  UIMgr() = default;
};
