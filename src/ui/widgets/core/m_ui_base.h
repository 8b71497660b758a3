#pragma once

#include "base/any.h"
#include "ui/widgets/core/m_comp.h"
#include "ui/widgets/core/ui_type_enmu.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace UI::MUI {

/// The first widget proper. It gives every widget a type code, a free slot for the scripts, its links in the widget
/// tree (logical parent, parent panel, parent render layer and the one root canvas), hiding by alpha with a canvas
/// group added only when needed, interaction switches, a disable switch that passes down the widget tree, ordering and
/// placement next to another widget, look-up of named children, and cloning.
///
/// Links: the logical parent is the widget on the node's direct parent; a plain node between two widgets breaks the
/// chain. Every link is weak and reads as none once its widget is gone. The parent panel and parent render layer are
/// cached when first found and are not re-derived when the node moves: `mParent` follows a move at its next read, the
/// other two keep their value until refreshed. A clone starts with its source's cached links, remapped where they
/// point inside the cloned tree.
///
/// Hiding: by layer (`layerVisible`, which also stops pointer hits) and by alpha (`alphaVisible`, the node stays active
/// and laid out but transparent and inert) are independent.
class MUIBase : public MComp {
 public:
  /// A widget of no type of its own, as scripts and templates may put on a plain UI node.
  MUIBase() = default;

  // ----- Type and user data

  PROPERTY int uiType() const { return m_uiType; }
  PROPERTY UiTypeEnmu uiTypeEnmu() const { return static_cast<UiTypeEnmu>(uiType()); }
  /// For the scripts; the widget never reads it, clones start without it, and it is let go when the widget is
  /// destroyed, since a script's value often holds the widget in turn.
  PROPERTY const Any& uiUserData() const { return m_uiUserData; }
  void set_uiUserData(const Any& value) { m_uiUserData = value; }

  // ----- Links in the widget tree

  /// The widget on the node's parent, or none. Setting it moves the node under that widget's node (a root for none),
  /// keeping the world position.
  PROPERTY Ref<MUIBase> mParent();
  void set_mParent(const Ref<MUIBase>& parent) { SetMParent(parent, true); }
  /// As `mParent`, keeping the world position or else the local values.
  void SetMParent(const Ref<MUIBase>& parent, bool worldPositionStays);
  void RefreshMParent();

  /// The nearest panel above, found through the logical parents and then kept. A panel answers itself and a layer
  /// answers none, which ends the search there.
  PROPERTY virtual Ref<MUIBase> mParentPanel();
  /// The nearest render layer above, never the widget itself. Found when first read and then kept; the setter stores
  /// what it is given.
  PROPERTY Ref<MUIBase> parentRender();
  void set_parentRender(const Ref<MUIBase>& value) { m_parentRender = value; }
  Ref<MUIBase> FindParentRender();
  void RefreshParentRender();
  /// The root canvas, shared by all widgets: the canvas on the asking widget's node or its nearest ancestor, found
  /// again only once the one found is gone.
  PROPERTY Ref<MUIBase> uiRoot();
  /// The UI camera widget and its engine camera, as the screen manager knows them.
  PROPERTY Ref<MUIBase> uiMCamera() const;
  PROPERTY Ref<Engine::Camera> uiUCamera() const;

  /// Run by the creation hook; render layers register with their parent render layer here.
  virtual void TryRegisterToParent();
  /// Whether the widget wants to be found quickly through its render layer.
  virtual bool needRegisterQuickFind();
  /// Registers the widget with its parent render layer when it wants to be found quickly.
  virtual void TryRegisterQuickFind();
  /// What the packer runs on every widget of a template, parents first, so that templates carry their links.
  virtual void OnEditorExport();
  /// The widget on the child node of that name or path; with `bSearchChild`, when there is none, the first match in
  /// each child's tree in turn. None for an empty name, no match, or a match without a widget.
  virtual Ref<MUIBase> FindChild(const std::string& childName, bool bSearchChild);

  // ----- Visibility and interaction

  /// True only while the flag is set and the node is active. Setting it keeps a quirk that templates rely on: the
  /// node is activated by the flag as it was before the change, so a first show of an inactive hidden widget only
  /// sets the flag, and hiding an inactive widget activates it at alpha 0.
  PROPERTY bool alphaVisible() const override;
  void set_alphaVisible(bool value) override;
  /// Clamped to 0..1.
  PROPERTY float alpha() const { return mAlpha; }
  void set_alpha(float value);
  PROPERTY bool interactable() const { return m_interactable; }
  void set_interactable(bool value);
  PROPERTY std::optional<std::string> interactableStr() const { return ConvertBoolToStr(interactable()); }
  void set_interactableStr(const std::optional<std::string>& value) { set_interactable(ConvertStrToBool(value)); }
  /// Whether the widget takes pointer hits. Showing by layer sets it true, whatever was set before.
  PROPERTY bool blocksRaycasts() const { return m_blocksRaycasts; }
  void set_blocksRaycasts(bool value);
  PROPERTY std::optional<std::string> blocksRaycastsStr() const { return ConvertBoolToStr(blocksRaycasts()); }
  void set_blocksRaycastsStr(const std::optional<std::string>& value) { set_blocksRaycasts(ConvertStrToBool(value)); }
  /// Brings the canvas group in line with the flag, alpha and switches. A widget that never left the defaults has no
  /// group; once it has one, the group stays.
  void RefreshCanvasGroupPro();
  /// The canvas group in use, if any.
  PROPERTY Ref<Engine::CanvasGroup> canvasGroup() const { return m_canvasGroup.Lock(); }
  /// The node's canvas, added when it has none.
  virtual Ref<Engine::Canvas> GetAddCanvas();

  /// A disabled widget's component is off, and so are the child widgets below it, down to any that already had the
  /// value; plain nodes are not passed through.
  PROPERTY bool disable() const { return m_disable; }
  void set_disable(bool value);
  virtual void UpdateDisable();

  // ----- Pointer

  /// The mouse position in the widget's own rectangle space (from its pivot), seen by the UI camera.
  PROPERTY Engine::Vector2 mouseUIPosition();
  /// Whether the mouse lies over the widget's rectangle.
  PROPERTY bool isMouseInUIRect();

  // ----- Order and placement next to another widget; both must share the logical parent.

  /// Directly after `u` among the siblings, drawn over it.
  void SetAboveUI(const Ref<MUIBase>& u);
  /// Directly before `u`, drawn under it.
  void SetBelowUI(const Ref<MUIBase>& u);
  /// Moves the widget so that its pivot lands on `ui`'s, measured through the local positions up to the parent
  /// panel (rotation and scale on the way are ignored). Nothing without a logical parent.
  void SetPivotToUi(const Ref<MUIBase>& ui);
  /// Takes `ui`'s anchors, pivot and size, then places itself as `SetPivotToUi` does.
  void CopyPosProFrom(const Ref<MUIBase>& ui);
  /// The sum of the local positions of `ui` and its logical parents, stopping before `parentUi` or at a widget
  /// without a logical parent (whose own position is then not counted).
  static Engine::Vector3 CalcUiToParentDis(const Ref<MUIBase>& ui, const Ref<MUIBase>& parentUi);

  // ----- Cloning

  /// A copy of the widget's tree under `parent`, with the source's rectangle, renamed when a name is given. The copy
  /// holds what the widgets' stored fields hold (flags, alpha, canvas group, the visible layer, cached links), not
  /// whether it is awake or released, and not the user data. None when nothing was cloned.
  Ref<MUIBase> CloneUI(const Ref<Engine::Node>& parent, const std::string& cloneName = {});
  Ref<MUIBase> CloneUI(const Ref<MUIBase>& parentMUI, const std::string& cloneName = {});

 protected:
  explicit MUIBase(UiTypeEnmu type) : m_uiType(static_cast<int>(type)) {}

  /// After the base hook, registers with the parent render layer.
  void RunCreationHook() override;
  /// A node that wakes while inactive counts as hidden by alpha.
  void OnAwake() override;
  /// A widget hidden by layer stops taking pointer hits.
  void OnFinalLayerVisibleChange() override;
  void DropReferences() override;

  /// Render layers answer true, which is what `FindParentRender` looks for.
  virtual bool IsRenderLayer() const { return false; }
  /// Canvases answer true, which is what `uiRoot` looks for.
  virtual bool IsCanvas() const { return false; }
  /// Render layers keep the list of the widgets below them that want to be found quickly.
  virtual void RegisterQuickFind(MUIBase& /*widget*/) {}
  /// Containers that want to be found quickly through their render layer say so at construction.
  void SetCanBeQuickFound(bool value) { m_canBeQuickFound = value; }
  /// Forgets the cached logical parent and parent render layer, so that an exported template keeps neither.
  void ForgetTreeLinks();

 private:
  STORED int m_uiType = 0;
  Any m_uiUserData;
  STORED bool m_alphaVisible = true;
  STORED Weak<Engine::CanvasGroup> m_canvasGroup;
  STORED float mAlpha = 1.f;
  STORED bool m_interactable = true;
  STORED bool m_blocksRaycasts = true;
  STORED bool m_disable = false;
  STORED bool m_canBeQuickFound = false;
  STORED Weak<MUIBase> m_mParent;
  STORED Weak<MUIBase> m_parentPanel;
  STORED Weak<MUIBase> m_parentRender;
};

}  // namespace UI::MUI
