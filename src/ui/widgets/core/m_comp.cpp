#include "ui/widgets/core/m_comp.h"

#include <limits>

#include "engine/controls/graphics/sprite.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/layers.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::MUI {

namespace {

std::optional<int> g_unVisibleLayer;

template <class V, class F>
V With(V value, F V::*part, F replacement) {
  value.*part = replacement;
  return value;
}

}  // namespace

int MComp::unVisibleLayer() {
  if (!g_unVisibleLayer) g_unVisibleLayer = Engine::Layers::Find("UIHide");
  return *g_unVisibleLayer;
}

void MComp::set_unVisibleLayer(int layer) { g_unVisibleLayer = layer; }

// ----- Creation

void MComp::RunCreationHook() {
  OnAwake();
  m_isAwake = true;
}

void MComp::OnAwake() {
  // A node that is hidden when it wakes must not make the invisible layer its place to show on: it keeps the layer
  // it was last shown on, which clones copy.
  if (node().layer() != unVisibleLayer()) m_visibleLayer = node().layer();
  rectTransorm();
}

void MComp::TryAwakeUI() { RunCreationHook(); }

Ref<Engine::Component> MComp::GetAddComponent(const Type& type) {
  Ref<Engine::Component> found = node().GetComponent(type);
  return found ? found : node().AddComponent(type);
}

// ----- Position

Engine::Vector3 MComp::pos() const { return node().position(); }
void MComp::set_pos(const Engine::Vector3& value) { node().set_position(value); }
void MComp::set_posX(float value) { set_pos(With(pos(), &Engine::Vector3::x, value)); }
void MComp::set_posY(float value) { set_pos(With(pos(), &Engine::Vector3::y, value)); }
void MComp::set_posZ(float value) { set_pos(With(pos(), &Engine::Vector3::z, value)); }

Engine::Vector3 MComp::localPosition() const { return node().localPosition(); }
void MComp::set_localPosition(const Engine::Vector3& value) { node().set_localPosition(value); }
void MComp::set_localPositionX(float value) { set_localPosition(With(localPosition(), &Engine::Vector3::x, value)); }
void MComp::set_localPositionY(float value) { set_localPosition(With(localPosition(), &Engine::Vector3::y, value)); }
void MComp::set_localPositionZ(float value) { set_localPosition(With(localPosition(), &Engine::Vector3::z, value)); }

void MComp::SetLeftBottomLocalPosition(float vx, float vy) {
  set_localPosition({vx - rectMinX(), vy - rectMinY(), localPositionZ()});
}

// ----- Rectangle

Engine::RectTransform& MComp::rectTransorm() const {
  // Looked up when first needed: the rect transform may come after the widget on a node that is being built.
  if (Ref<Engine::RectTransform> known = m_rect.Lock()) return *known;
  Engine::RectTransform& found = Engine::RectTransform::Of(node());
  m_rect = &found;
  return found;
}

Engine::Rect MComp::rect() const { return rectTransorm().rect(); }
Engine::Vector2 MComp::size() const { return rectTransorm().sizeDelta(); }
void MComp::set_size(const Engine::Vector2& value) { rectTransorm().set_sizeDelta(value); }
void MComp::set_width(float value) { set_size(With(size(), &Engine::Vector2::x, value)); }
void MComp::set_height(float value) { set_size(With(size(), &Engine::Vector2::y, value)); }

Engine::Vector2 MComp::anchorMin() const { return rectTransorm().anchorMin(); }
void MComp::set_anchorMin(const Engine::Vector2& value) { rectTransorm().set_anchorMin(value); }
void MComp::set_anchorMinX(float value) { set_anchorMin(With(anchorMin(), &Engine::Vector2::x, value)); }
void MComp::set_anchorMinY(float value) { set_anchorMin(With(anchorMin(), &Engine::Vector2::y, value)); }
Engine::Vector2 MComp::anchorMax() const { return rectTransorm().anchorMax(); }
void MComp::set_anchorMax(const Engine::Vector2& value) { rectTransorm().set_anchorMax(value); }
void MComp::set_anchorMaxX(float value) { set_anchorMax(With(anchorMax(), &Engine::Vector2::x, value)); }
void MComp::set_anchorMaxY(float value) { set_anchorMax(With(anchorMax(), &Engine::Vector2::y, value)); }

Engine::Vector2 MComp::anchoredPosition() const { return rectTransorm().anchoredPosition(); }
void MComp::set_anchoredPosition(const Engine::Vector2& value) { rectTransorm().set_anchoredPosition(value); }
void MComp::set_anchoredPositionX(float value) {
  set_anchoredPosition(With(anchoredPosition(), &Engine::Vector2::x, value));
}
void MComp::set_anchoredPositionY(float value) {
  set_anchoredPosition(With(anchoredPosition(), &Engine::Vector2::y, value));
}
void MComp::SetLeftBottomAnchoredPosition(float vx, float vy) {
  set_anchoredPosition({vx - rectMinX(), vy - rectMinY()});
}

Engine::Vector2 MComp::offsetMin() const { return rectTransorm().offsetMin(); }
void MComp::set_offsetMin(const Engine::Vector2& value) { rectTransorm().set_offsetMin(value); }
void MComp::set_offsetMinX(float value) { set_offsetMin(With(offsetMin(), &Engine::Vector2::x, value)); }
void MComp::set_offsetMinY(float value) { set_offsetMin(With(offsetMin(), &Engine::Vector2::y, value)); }
Engine::Vector2 MComp::offsetMax() const { return rectTransorm().offsetMax(); }
void MComp::set_offsetMax(const Engine::Vector2& value) { rectTransorm().set_offsetMax(value); }
void MComp::set_offsetMaxX(float value) { set_offsetMax(With(offsetMax(), &Engine::Vector2::x, value)); }
void MComp::set_offsetMaxY(float value) { set_offsetMax(With(offsetMax(), &Engine::Vector2::y, value)); }

// ----- Rotation and scale

Engine::Quaternion MComp::rotation() const { return node().rotation(); }
void MComp::set_rotation(const Engine::Quaternion& value) { node().set_rotation(value); }
void MComp::set_rotationX(float value) { set_rotation(With(rotation(), &Engine::Quaternion::x, value)); }
void MComp::set_rotationY(float value) { set_rotation(With(rotation(), &Engine::Quaternion::y, value)); }
void MComp::set_rotationZ(float value) { set_rotation(With(rotation(), &Engine::Quaternion::z, value)); }
void MComp::set_rotationW(float value) { set_rotation(With(rotation(), &Engine::Quaternion::w, value)); }

Engine::Quaternion MComp::localRotation() const { return node().localRotation(); }
void MComp::set_localRotation(const Engine::Quaternion& value) { node().set_localRotation(value); }
void MComp::set_localRotationX(float value) { set_localRotation(With(localRotation(), &Engine::Quaternion::x, value)); }
void MComp::set_localRotationY(float value) { set_localRotation(With(localRotation(), &Engine::Quaternion::y, value)); }
void MComp::set_localRotationZ(float value) { set_localRotation(With(localRotation(), &Engine::Quaternion::z, value)); }
void MComp::set_localRotationW(float value) { set_localRotation(With(localRotation(), &Engine::Quaternion::w, value)); }

Engine::Vector3 MComp::localEulerAngles() const { return node().localEulerAngles(); }
void MComp::set_localEulerAngles(const Engine::Vector3& value) { node().set_localEulerAngles(value); }
void MComp::set_localEulerAnglesX(float value) {
  set_localEulerAngles(With(localEulerAngles(), &Engine::Vector3::x, value));
}
void MComp::set_localEulerAnglesY(float value) {
  set_localEulerAngles(With(localEulerAngles(), &Engine::Vector3::y, value));
}
void MComp::set_localEulerAnglesZ(float value) {
  set_localEulerAngles(With(localEulerAngles(), &Engine::Vector3::z, value));
}

Engine::Vector3 MComp::scale() const { return node().localScale(); }
void MComp::set_scale(const Engine::Vector3& value) { node().set_localScale(value); }
void MComp::set_scaleX(float value) { set_scale(With(scale(), &Engine::Vector3::x, value)); }
void MComp::set_scaleY(float value) { set_scale(With(scale(), &Engine::Vector3::y, value)); }
void MComp::set_scaleZ(float value) { set_scale(With(scale(), &Engine::Vector3::z, value)); }
void MComp::SetXYZScale(float value) { set_scale({value, value, value}); }

Engine::Vector2 MComp::pivot() const { return rectTransorm().pivot(); }
void MComp::set_pivot(const Engine::Vector2& value) { rectTransorm().set_pivot(value); }
void MComp::set_pivotX(float value) { set_pivot(With(pivot(), &Engine::Vector2::x, value)); }
void MComp::set_pivotY(float value) { set_pivot(With(pivot(), &Engine::Vector2::y, value)); }

// ----- Showing

bool MComp::gameObjActive() const { return node().activeSelf(); }

void MComp::set_gameObjActive(bool value) {
  if (node().activeSelf() != value) node().SetActive(value);
}

int MComp::layer() const { return node().layer(); }
void MComp::set_layer(int value) { node().set_layer(value); }

void MComp::set_layerVisible(bool value) {
  if (m_layerVisible == value) return;
  m_layerVisible = value;
  RefreshFinalLayerVisible();
  AfterSetLayerVisible();
}

void MComp::RefreshFinalLayerVisible() {
  const bool visible = CalcFinalLayerVisible();
  if (visible == m_finalLayerVisible) return;
  m_finalLayerVisible = visible;
  CalcLayerNum();
  OnFinalLayerVisibleChange();
}

bool MComp::CalcFinalLayerVisible() { return m_layerVisible; }

bool MComp::GetFinalLayerVisible() const { return m_finalLayerVisible; }

void MComp::CalcLayerNum() {
  // Hidden before its creation hook has recorded a layer: the one it leaves is the one to come back to.
  if (!m_finalLayerVisible && !m_isAwake && layer() != unVisibleLayer()) m_visibleLayer = layer();
  set_layer(m_finalLayerVisible ? m_visibleLayer : unVisibleLayer());
}

// Empty here, for the widgets to fill.
void MComp::OnFinalLayerVisibleChange() {}
void MComp::AfterSetLayerVisible() {}

// ----- Order among siblings

void MComp::SetAsFirstSibling() { node().set_siblingIndex(0); }
void MComp::SetAsLastSibling() { node().set_siblingIndex(std::numeric_limits<int>::max()); }  // clamped to the last
void MComp::SetSiblingIndex(int index) { node().set_siblingIndex(index); }
int MComp::GetSiblingIndex() const { return node().siblingIndex(); }

// ----- Skins

Ref<Object> MComp::GetSkinResObj(const Type& type, const std::string& resName, const std::string& ext) {
  return GetSkinResObj(type, nullptr, resName, ext);
}

Ref<Object> MComp::GetSkinResObj(const Type& /*type*/, const Ref<UIRes::ResData>& /*resData*/,
                                 const std::string& /*resName*/, const std::string& /*ext*/) {
  return nullptr;
}

Ref<Engine::Sprite> MComp::GetSkinImage(const std::string& resName, const std::string& ext) {
  return GetSkinResObj<Engine::Sprite>(resName, ext);
}

Ref<Engine::Sprite> MComp::GetSkinImage(const Ref<UIRes::ResData>& resData, const std::string& resName,
                                        const std::string& ext) {
  return Cast<Engine::Sprite>(GetSkinResObj(TypeOf<Engine::Sprite>(), resData, resName, ext));
}

Ref<Engine::Sprite> MComp::GetImageByPath(const std::string& path) { return IU::resMgr->GetImageByPath(path); }
Ref<Engine::Node> MComp::GetGameObjByPath(const std::string& path) { return IU::resMgr->GetGameObjByPath(path); }

Ref<Engine::Texture> MComp::GetMainTexture(const Ref<UIRes::ResData>& /*resData*/) { return nullptr; }

// ----- Flags as texts, release and disposal

bool MComp::ConvertStrToBool(const std::optional<std::string>& text) const { return UIUtil::ConvertStrToBool(text); }
std::optional<std::string> MComp::ConvertBoolToStr(bool value) const { return UIUtil::ConvertBoolToStr(value); }

void MComp::TryDestroyComp(const Ref<Engine::Component>& comp) {
  if (comp) comp->Destroy();
}

void MComp::LaterDestroyComp(const Ref<UIGUpdate::TimerHandler>& /*timer*/, const Any& paramList) {
  TryDestroyComp(paramList.AsObject<Engine::Component>());
}

void MComp::Release() { m_isReleased = true; }

void MComp::TryReleaseUI(const Ref<Engine::Node>& node) {
  if (!node) return;
  if (const Ref<MUIBase> widget = node->GetComponent<MUIBase>()) widget->Release();
  // A release may take children away: walk by index from the end and hold each child.
  for (int i = node->childCount() - 1; i >= 0; --i) {
    if (i >= node->childCount()) continue;
    TryReleaseUI(&node->GetChild(i));
  }
}

void MComp::Dispose() {
  const Ref<Engine::Node> own = &node();
  TryReleaseUI(own);
  own->Destroy();
}

}  // namespace UI::MUI
