#pragma once

#include <optional>
#include <string>

#include "base/annotations.h"
#include "base/any.h"
#include "base/math/geometry.h"
#include "base/math/quaternion.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {
class RectTransform;
class Sprite;
class Texture;
}  // namespace Engine
namespace UI::UIRes {
class ResData;
}
namespace UI::UIGUpdate {
class TimerHandler;
}

namespace UI::MUI {

/// The root of the widget classes: one component on one UI node (a node with a rect transform), wrapping that node for
/// the scripts. It gives the rectangle, position, rotation, scale and pivot as whole values and one axis at a time, the
/// order among siblings, the node's layer and active flag, hiding by layer, the creation hook and its repeatable form,
/// the typed look-up of skin resources that the skin-loading widgets answer, and the release and disposal of a widget
/// tree. The concrete widgets derive from `MUIBase` and below.
///
/// Creation: the engine runs `RunCreationHook` once, inside the call that first activates the node; `TryAwakeUI` runs
/// it again on request. Every step of the hook is therefore repeatable: it fills what is missing and recomputes what is
/// derived. A widget extends the hook or `OnAwake` by overriding them and calling the base first.
class MComp : public Engine::Component {
 public:
  /// The layer that the UI camera does not draw, where a widget hidden by layer is moved. The game's screen manager
  /// sets it; until then it is the layer named "UIHide".
  PROPERTY static int unVisibleLayer();
  static void set_unVisibleLayer(int layer);

  // ----- Creation

  /// Fills the widget's own references; see the class comment on repeatability.
  virtual void OnAwake();
  PROPERTY bool isAwake() const { return m_isAwake; }
  /// Runs the whole creation hook now, also on a widget that is awake already.
  void TryAwakeUI();
  /// The node's component of that type, added when it has none.
  virtual Ref<Engine::Component> GetAddComponent(const Type& type);
  template <class T>
  NATIVE Ref<T> GetAddComponent() {
    return Cast<T>(GetAddComponent(TypeOf<T>()));
  }

  // ----- Position. The single-axis setters write the whole value back with one part replaced.

  PROPERTY Engine::Vector3 pos() const;
  void set_pos(const Engine::Vector3& value);
  PROPERTY float posX() const { return pos().x; }
  void set_posX(float value);
  PROPERTY float posY() const { return pos().y; }
  void set_posY(float value);
  PROPERTY float posZ() const { return pos().z; }
  void set_posZ(float value);

  PROPERTY Engine::Vector3 localPosition() const;
  void set_localPosition(const Engine::Vector3& value);
  PROPERTY float localPositionX() const { return localPosition().x; }
  void set_localPositionX(float value);
  PROPERTY float localPositionY() const { return localPosition().y; }
  void set_localPositionY(float value);
  PROPERTY float localPositionZ() const { return localPosition().z; }
  void set_localPositionZ(float value);
  /// Puts the rectangle's lower-left corner at (vx, vy) of the parent's space; z stays.
  void SetLeftBottomLocalPosition(float vx, float vy);

  // ----- Rectangle

  /// The node's rect transform, added when it has none. The spelling is the scripts'.
  PROPERTY Engine::RectTransform& rectTransorm() const;
  /// In the node's own space.
  PROPERTY Engine::Rect rect() const;
  /// The drawn size, whatever the anchors.
  PROPERTY float rectWidth() const { return rect().width; }
  PROPERTY float rectHeight() const { return rect().height; }
  /// The size delta, which is the drawn size only where both anchors of an axis coincide.
  PROPERTY Engine::Vector2 size() const;
  void set_size(const Engine::Vector2& value);
  PROPERTY float width() const { return size().x; }
  void set_width(float value);
  PROPERTY float height() const { return size().y; }
  void set_height(float value);
  PROPERTY Engine::Vector2 rectMin() const { return rect().min(); }
  PROPERTY float rectMinX() const { return rect().xMin(); }
  PROPERTY float rectMinY() const { return rect().yMin(); }
  PROPERTY Engine::Vector2 rectMax() const { return rect().max(); }
  PROPERTY float rectMaxX() const { return rect().xMax(); }
  PROPERTY float rectMaxY() const { return rect().yMax(); }

  PROPERTY Engine::Vector2 anchorMin() const;
  void set_anchorMin(const Engine::Vector2& value);
  PROPERTY float anchorMinX() const { return anchorMin().x; }
  void set_anchorMinX(float value);
  PROPERTY float anchorMinY() const { return anchorMin().y; }
  void set_anchorMinY(float value);
  PROPERTY Engine::Vector2 anchorMax() const;
  void set_anchorMax(const Engine::Vector2& value);
  PROPERTY float anchorMaxX() const { return anchorMax().x; }
  void set_anchorMaxX(float value);
  PROPERTY float anchorMaxY() const { return anchorMax().y; }
  void set_anchorMaxY(float value);

  PROPERTY Engine::Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Engine::Vector2& value);
  PROPERTY float anchoredPositionX() const { return anchoredPosition().x; }
  void set_anchoredPositionX(float value);
  PROPERTY float anchoredPositionY() const { return anchoredPosition().y; }
  void set_anchoredPositionY(float value);
  /// Puts the rectangle's lower-left corner at (vx, vy) measured from the anchors.
  void SetLeftBottomAnchoredPosition(float vx, float vy);

  /// The corners' distances from the anchors.
  PROPERTY Engine::Vector2 offsetMin() const;
  void set_offsetMin(const Engine::Vector2& value);
  PROPERTY float offsetMinX() const { return offsetMin().x; }
  void set_offsetMinX(float value);
  PROPERTY float offsetMinY() const { return offsetMin().y; }
  void set_offsetMinY(float value);
  PROPERTY Engine::Vector2 offsetMax() const;
  void set_offsetMax(const Engine::Vector2& value);
  PROPERTY float offsetMaxX() const { return offsetMax().x; }
  void set_offsetMaxX(float value);
  PROPERTY float offsetMaxY() const { return offsetMax().y; }
  void set_offsetMaxY(float value);
  /// Left and bottom are the lower corner's offsets as they are; right and top are the upper corner's, negated, so
  /// that a positive margin always moves the edge inwards.
  PROPERTY float offsetLeft() const { return offsetMinX(); }
  void set_offsetLeft(float value) { set_offsetMinX(value); }
  PROPERTY float offsetBottom() const { return offsetMinY(); }
  void set_offsetBottom(float value) { set_offsetMinY(value); }
  PROPERTY float offsetRight() const { return -offsetMaxX(); }
  void set_offsetRight(float value) { set_offsetMaxX(-value); }
  PROPERTY float offsetTop() const { return -offsetMaxY(); }
  void set_offsetTop(float value) { set_offsetMaxY(-value); }

  // ----- Rotation and scale

  PROPERTY Engine::Quaternion rotation() const;
  void set_rotation(const Engine::Quaternion& value);
  PROPERTY float rotationX() const { return rotation().x; }
  void set_rotationX(float value);
  PROPERTY float rotationY() const { return rotation().y; }
  void set_rotationY(float value);
  PROPERTY float rotationZ() const { return rotation().z; }
  void set_rotationZ(float value);
  PROPERTY float rotationW() const { return rotation().w; }
  void set_rotationW(float value);

  PROPERTY Engine::Quaternion localRotation() const;
  void set_localRotation(const Engine::Quaternion& value);
  PROPERTY float localRotationX() const { return localRotation().x; }
  void set_localRotationX(float value);
  PROPERTY float localRotationY() const { return localRotation().y; }
  void set_localRotationY(float value);
  PROPERTY float localRotationZ() const { return localRotation().z; }
  void set_localRotationZ(float value);
  PROPERTY float localRotationW() const { return localRotation().w; }
  void set_localRotationW(float value);

  /// Degrees.
  PROPERTY Engine::Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Engine::Vector3& value);
  PROPERTY float localEulerAnglesX() const { return localEulerAngles().x; }
  void set_localEulerAnglesX(float value);
  PROPERTY float localEulerAnglesY() const { return localEulerAngles().y; }
  void set_localEulerAnglesY(float value);
  PROPERTY float localEulerAnglesZ() const { return localEulerAngles().z; }
  void set_localEulerAnglesZ(float value);

  /// The local scale.
  PROPERTY Engine::Vector3 scale() const;
  void set_scale(const Engine::Vector3& value);
  PROPERTY float scaleX() const { return scale().x; }
  void set_scaleX(float value);
  PROPERTY float scaleY() const { return scale().y; }
  void set_scaleY(float value);
  PROPERTY float scaleZ() const { return scale().z; }
  void set_scaleZ(float value);
  /// Reads x; writes all three.
  PROPERTY float scaleXYZ() const { return scale().x; }
  void set_scaleXYZ(float value) { SetXYZScale(value); }
  virtual void SetXYZScale(float value);

  PROPERTY Engine::Vector2 pivot() const;
  void set_pivot(const Engine::Vector2& value);
  PROPERTY float pivotX() const { return pivot().x; }
  void set_pivotX(float value);
  PROPERTY float pivotY() const { return pivot().y; }
  void set_pivotY(float value);

  // ----- Showing

  /// Alpha visibility, which `MUIBase` gives its meaning; here it always reads true and ignores writes.
  PROPERTY virtual bool visible() const { return alphaVisible(); }
  virtual void set_visible(bool value) { set_alphaVisible(value); }
  PROPERTY virtual bool alphaVisible() const { return true; }
  virtual void set_alphaVisible(bool /*value*/) {}
  /// The node's own active flag.
  PROPERTY bool gameObjActive() const;
  virtual void set_gameObjActive(bool value);
  /// The node's engine layer, as it is.
  PROPERTY int layer() const;
  void set_layer(int value);

  /// Hiding by layer: a hidden widget's node moves to `unVisibleLayer` and stays active and laid out. Only the node
  /// itself moves; the render-order containers pass the change down their subtree.
  PROPERTY bool layerVisible() const { return m_layerVisible; }
  void set_layerVisible(bool value);
  /// Applies `CalcFinalLayerVisible` when it changed: the layer, then `OnFinalLayerVisibleChange`.
  virtual void RefreshFinalLayerVisible();
  /// The widget's own flag here; containers also ask their parent render layer.
  virtual bool CalcFinalLayerVisible();
  /// The layer visibility last applied, without computing it.
  virtual bool GetFinalLayerVisible() const;
  /// The layer the widget was last shown on, or the invisible one.
  virtual void CalcLayerNum();
  /// The layer the widget shows on: the node's layer when it was last awoken, never the invisible layer.
  PROPERTY int visibleLayer() const { return m_visibleLayer; }

  // ----- Order among siblings; later siblings draw over earlier ones.

  void SetAsFirstSibling();
  void SetAsLastSibling();
  void SetSiblingIndex(int index);
  int GetSiblingIndex() const;

  // ----- Skins. Widgets that load skins answer these; the base has none.

  /// The shown skin's object of that type (or a named part of it): these forward to the four-argument form.
  virtual Ref<Object> GetSkinResObj(const Type& type, const std::string& resName = {}, const std::string& ext = {});
  virtual Ref<Object> GetSkinResObj(const Type& type, const Ref<UIRes::ResData>& resData, const std::string& resName,
                                    const std::string& ext);
  template <class T>
  NATIVE Ref<T> GetSkinResObj(const std::string& resName = {}, const std::string& ext = {}) {
    return Cast<T>(GetSkinResObj(TypeOf<T>(), resName, ext));
  }
  /// `GetSkinResObj` of a sprite.
  Ref<Engine::Sprite> GetSkinImage(const std::string& resName = {}, const std::string& ext = {});
  Ref<Engine::Sprite> GetSkinImage(const Ref<UIRes::ResData>& resData, const std::string& resName,
                                   const std::string& ext);
  /// By a full url (bundle, "/", name, ".", extension), from the UI's resources; loads nothing.
  Ref<Engine::Sprite> GetImageByPath(const std::string& path);
  Ref<Engine::Node> GetGameObjByPath(const std::string& path);
  /// The main texture of the skin (of `resData` when given); none here.
  virtual Ref<Engine::Texture> GetMainTexture(const Ref<UIRes::ResData>& resData = nullptr);

  // ----- Flags as texts, release and disposal

  /// The text forms of the widgets' flags: "1" and "true" are true, anything else false; true reads as "true" and
  /// false as no text.
  virtual bool ConvertStrToBool(const std::optional<std::string>& text) const;
  virtual std::optional<std::string> ConvertBoolToStr(bool value) const;
  /// Destroys the component at the end of the frame; nothing for none.
  virtual void TryDestroyComp(const Ref<Engine::Component>& comp);
  /// `TryDestroyComp` as a UI timer callback: the component comes as the timer's value; anything else is ignored.
  virtual void LaterDestroyComp(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);

  /// Marks the widget released: it stays usable, but callers stop feeding it. Widgets extend it with the clean-up of
  /// their own state.
  virtual void Release();
  PROPERTY bool isReleased() const { return m_isReleased; }
  /// Releases the widget on the node, then each child's tree, from the last child to the first. Nothing for none.
  static void TryReleaseUI(const Ref<Engine::Node>& node);
  /// Releases the whole tree, then destroys the node.
  virtual void Dispose();

 protected:
  /// The creation hook: `OnAwake`, then the widget counts as awake. Widgets add steps after the base's.
  virtual void RunCreationHook();
  /// The final layer visibility has changed.
  virtual void OnFinalLayerVisibleChange();
  /// After a change of `layerVisible` was applied.
  virtual void AfterSetLayerVisible();

 private:
  void OnCreate() final { RunCreationHook(); }

  mutable Weak<Engine::RectTransform> m_rect;
  bool m_isAwake = false;
  bool m_isReleased = false;
  STORED int m_visibleLayer = Engine::Layers::UI;  // until the node's own is recorded
  STORED bool m_layerVisible = true;
  STORED bool m_finalLayerVisible = true;
};

}  // namespace UI::MUI
