/*
 * Keeps one scene object's overhead items by key and draws them all at a single point above its
 * head. Added wipes what an earlier use of the pooled component left, the Add calls fill the list,
 * and each draw maps the head point once and hands the same anchor to every item. A plate also
 * records where and in which draw it was placed, so that the manager can compare plates afterwards
 * and pass back a height through Lift.
 */
#include "ui/game/head_info/head_info_component.h"

#include "base/ask_for_memory.h"
#include "base/type.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/dyn_ui_items.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/game/head_info/head_info_manager.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/graphic/m_text.h"
#include "world/objects/player_object.h"

namespace HeadInfo {

using UI::DynDraw::DynItemBase;

void HeadInfoComponent::Added() {
  m_itemDatas.clear();
  m_ownerKind = {};
  m_plate = {};
}

void HeadInfoComponent::Removed() {
  const Ref<HeadInfoComponent> self = this;  // leaving the manager's list may drop the last reference
  // By index, on a copy of each entry: recycling runs the items' own code.
  for (size_t i = 0; i < m_itemDatas.size(); ++i) {
    const Ref<DynItemBase> item = m_itemDatas[i].second;
    HeadItemBase::RecycleHeadItem(item);
  }
  m_itemDatas.clear();
  m_ownerKind = {};
  m_plate = {};
  HeadInfoManager::Instance().RemoveCom(self);
  // Comes last: once recovered, the component may be handed out for another owner.
  Recovery(self);
}

Ref<DynItemBase> HeadInfoComponent::GetItem(const std::string& key) const {
  for (const auto& [held, item] : m_itemDatas) {
    if (held == key) return item;
  }
  return nullptr;
}

Ref<DynItemBase> HeadInfoComponent::File(const std::string& key, Ref<DynItemBase> item) {
  // The key is not looked up here, so callers ask GetItem first. Appending keeps the order of
  // adding, which is the order of drawing.
  m_itemDatas.emplace_back(key, item);
  return item;
}

Ref<DynItemBase> HeadInfoComponent::AddItem(const std::string& key, const std::string& value, const Type& type) {
  if (Ref<DynItemBase> held = GetItem(key)) return held;
  return File(key, HeadItemBase::CreateHeadItem(type, value));
}

Ref<DynItemBase> HeadInfoComponent::AddText(const std::string& key, const std::string& text) {
  return AddItem<UI::DynDraw::DynTxtUiItem>(key, text);
}

Ref<DynItemBase> HeadInfoComponent::AddImage(const std::string& key, const std::string& imgUrl) {
  return AddItem<UI::DynDraw::DynImgUiItem>(key, imgUrl);
}

Ref<DynItemBase> HeadInfoComponent::AddImage9P(const std::string& key, const std::string& imgUrl) {
  return AddItem<UI::DynDraw::DynImg9PUiItem>(key, imgUrl);
}

Ref<DynItemBase> HeadInfoComponent::AddEffect(const std::string& key, const std::string& effectUrl) {
  return AddItem<HeadDynEftDwItem>(key, effectUrl);
}

Ref<DynItemBase> HeadInfoComponent::AddPlayerItem(const std::string& key) {
  return AddItem<UI::DynDraw::DynPlayerItem>(key, {});
}

void HeadInfoComponent::SetShow(bool isShow) {
  for (size_t i = 0; i < m_itemDatas.size(); ++i) {
    const Ref<DynItemBase> item = m_itemDatas[i].second;
    item->set_IsShow(isShow);
  }
}

void HeadInfoComponent::SetParent(const std::string& key, bool isDefault) {
  const Ref<DynItemBase> item = GetItem(key);
  if (!item) return;
  const Ref<UI::MUI::MText> text = HeadItemBase::TxtBase();
  const Ref<UI::MUI::MUIBase> parent = isDefault ? (text ? text->mParent() : nullptr) : HeadItemBase::BottomTextCon();
  // The world position is kept across the move; the next draw then sets the local position in the
  // new parent's space.
  item->SetParent(parent, true);
}

void HeadInfoComponent::DrawerHeadItem(const Ref<UI::MUI::MDrawer>& drawer, const Ref<UI::MUI::MUIBase>& mc) {
  if (m_itemDatas.empty() || !GIU::screenMgr) return;
  ScenePointMapping mapping;
  GIU::screenMgr->TakeScenePointMapping(mapping, mc, nullptr);
  DrawerHeadItem(drawer, mapping);
}

void HeadInfoComponent::DrawerHeadItem(const Ref<UI::MUI::MDrawer>& drawer, const ScenePointMapping& mapping,
                                       uint64_t draw) {
  if (m_itemDatas.empty()) return;
  // This reference keeps the owner alive while the raw pointers below are in use. The casts run
  // only when the owner differs from the cached one; without an owner the cached object is null
  // and nothing is drawn.
  const Ref<Logic::Component::ComponentObject> holder = Owner();
  if (holder.get() != m_ownerKind.owner) {
    const Ref<SceneObject> object = Cast<SceneObject>(holder);
    m_ownerKind = {holder.get(), object.get(), Cast<PlayerObject>(object) != nullptr};
  }
  SceneObject* owner = m_ownerKind.object;
  if (!owner) return;
  const Vector3 head = m_ownerKind.isPlayer ? owner->GetHeadPosition(true) : owner->GetHeadPosition2(true);
  const Vector2 anchor = mapping.Map(head);
  if (m_plate.isPlate) {
    m_plate.drawn = draw;
    // Stored without the lift, so that Lift starts from the same base each time: anchor height 100
    // with lift 30 draws at 130, and a new lift of 10 moves the items to 110, not 140.
    m_plate.anchor = anchor;
    // As `HeadInfoManager::GetLogicObjectToCarmeraDis` measures it.
    m_plate.distance = mapping.seeing() ? Vector3::Distance(owner->GetPosition(), mapping.eye()) : 0.f;
  }
  // With the lift of the last draw; the manager changes it once every head is placed.
  const float y = anchor.y + m_plate.lift;
  for (size_t i = 0; i < m_itemDatas.size(); ++i) {
    const Ref<DynItemBase> item = m_itemDatas[i].second;
    item->DrawItem(drawer, anchor.x, y);
  }
}

void HeadInfoComponent::Lift(float lift) {
  if (lift == m_plate.lift) return;
  m_plate.lift = lift;
  const Vector2 at = m_plate.anchor + Vector2(0.f, lift);
  // Items that move a widget do not read the drawer, so an empty reference is enough for them.
  const Ref<UI::MUI::MDrawer> none;
  for (size_t i = 0; i < m_itemDatas.size(); ++i) {
    const Ref<DynItemBase> item = m_itemDatas[i].second;
    // A drawn item would write its quads once more, and step its animation.
    if (!Cast<UI::DynDraw::DynDwItemBase>(item)) item->DrawItem(none, at.x, at.y);
  }
}

// The four edges are relative to the anchor: left -50 and right 50 at an anchor x of 200 span 150
// to 250.
void HeadInfoComponent::SetPlate(float left, float right, float bottom, float top) {
  m_plate.left = left;
  m_plate.right = right;
  m_plate.bottom = bottom;
  m_plate.top = top;
  m_plate.isPlate = true;
  HeadInfoManager::Instance().AddPlate(this);
}

void HeadInfoComponent::AskAhead(int step) const {
  if (step == 0) {
    AskForMemory(m_itemDatas.data(), m_itemDatas.size() * sizeof(m_itemDatas[0]));
    // A prefetch of a null address does not fault, so the owner needs no check; object does,
    // because a method is called on it and it is null until a draw has found the owner.
    __builtin_prefetch(m_ownerKind.owner);
    if (m_ownerKind.object) m_ownerKind.object->AskForHead();
    return;
  }
  // Walking the list reads only the pairs that step 0 asked for; get() takes the pointer without
  // touching the item, whose first 192 bytes are what this step requests.
  for (const auto& [key, item] : m_itemDatas) {
    // The item's own fields, its widget's among them, lie in its first lines.
    AskForMemory(item.get(), 3 * 64);
  }
}

}  // namespace HeadInfo
