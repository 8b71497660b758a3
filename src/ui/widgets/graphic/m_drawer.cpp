/*
 * Draws batches of textured quads, either straight through one drawer or collected from many
 * contributors by a group. `MDrawer` hands each quad to the `UDrawer` on its node between a clear
 * and a repaint. `MDrawerGroup` files pooled quad records under a flag and a painter, and marks
 * the flag dirty on each change. The first dirty flag books one late pass, which rebuilds the
 * drawer of each waiting flag from all its painters. Records and their lists come from shared
 * pools and must go back before their painter or flag is erased.
 */
#include "ui/widgets/graphic/m_drawer.h"

#include <algorithm>
#include <array>

#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"

namespace UI::MUI {

using UControl::DrawerData;
using UControl::DrawerItem;
using UControl::UDrawer;

// ----- MDrawer

UDrawer& MDrawer::Drawer() const {
  // For calls that need a drawer to answer. `ClearData` and `Repaint` do nothing without one, so a
  // release works on a node that has none.
  const Ref<UDrawer> drawer = uDrawer();
  if (!drawer) throw NullReference("{} has no drawer", node().name());
  return *drawer;
}

int MDrawer::itemNumWhenClear() const { return Drawer().itemNumWhenClear(); }

void MDrawer::set_itemNumWhenClear(int value) { Drawer().set_itemNumWhenClear(value); }

Ref<DrawerItem> MDrawer::GetNextItem() { return Drawer().GetNextItem(); }

void MDrawer::ClearData() {
  if (const Ref<UDrawer> drawer = uDrawer()) drawer->ClearData();
}

void MDrawer::Repaint() {
  if (const Ref<UDrawer> drawer = uDrawer()) drawer->Repaint();
}

void MDrawer::StartDraw() { ClearData(); }

void MDrawer::EndDraw() { Repaint(); }

void MDrawer::DrawCacheItems() {}

void MDrawer::AddItem(const Ref<DrawerData>& drawerData) {
  if (!drawerData) return;
  const Ref<UIRes::SpriteData> sprite = drawerData->spriteData();
  if (!sprite) return;
  sprite->sprite();  // takes the picture from its bundle once that has loaded
  const UControl::Pt4& at = drawerData->pt4Pos();
  GetNextItem()->SetData(sprite->uvOuter(), at[0], at[1], at[2], at[3]);
}

void MDrawer::AddItem(const Ref<UIRes::SpriteData>& spriteData, float posX, float posY, float angle) {
  // Unlike the overload for records, a sprite that is not ready adds no quad at all.
  if (!spriteData || !spriteData->isReady() || !spriteData->sprite()) return;
  UControl::Pt4 at{};
  UIUtil::CalPosArray({posX, posY}, spriteData->pivot(), spriteData->rectWidth(), spriteData->rectHeight(), angle, at);
  GetNextItem()->SetData(spriteData->uvOuter(), at[0], at[1], at[2], at[3]);
}

void MDrawer::AddItem(const Ref<List<Vector2>>& posList, const Ref<List<Vector2>>& uvList) {
  AddItem(posList, uvList, Vector2::zero);
}

void MDrawer::AddItem(const Ref<List<Vector2>>& posList, const Ref<List<Vector2>>& uvList, const Vector2& offPos) {
  if (!posList || !uvList) return;
  // Corners that do not fill a quad are ignored: 10 positions and 8 coordinates give min(10, 8) /
  // 4 = 2 quads, read from offsets 0 and 4.
  const int quads = std::min(posList->Count(), uvList->Count()) / 4;
  for (int quad = 0; quad < quads; ++quad) GetNextItem()->SetData(uvList->items(), posList->items(), offPos, quad * 4);
}

void MDrawer::OnAwake() {
  MRawImage::OnAwake();
  // A reference already stored wins over the component on the node.
  if (!m_uDrawer) m_uDrawer = node().GetComponent<UDrawer>();
}

void MDrawer::OnSkinLoaded() {
  // The typed null picks the pointer overload. Listeners run before the kept content is drawn, so
  // what they change is already in place for it.
  DispatchEvent(UiEvent::UiEvtEnum::SkinLoaded, Ref<Engine::PointerEventData>());
  DrawCacheItems();
}

void MDrawer::Release() {
  // The quads are cleared before the base class releases its part.
  ClearData();
  if (const Ref<UDrawer> drawer = uDrawer()) drawer->Release();
  MRawImage::Release();
}

// ----- MDrawerGroup

MDrawerGroup::Key::Key(const Any& value) : m_isObject(value.kind() == Any::Kind::Object) {
  if (m_isObject) {
    // An object goes only into the weak reference and `m_value` stays empty, so the key does not
    // keep the object alive.
    m_object = value.object();
  } else {
    m_value = value;
  }
}

bool MDrawerGroup::Key::Is(const Any& value) const {
  if (!m_isObject) return m_value == value;
  // The value must hold a live object; otherwise a key whose object is gone would lock to null and
  // match a null object.
  return value.kind() == Any::Kind::Object && value.object() && m_object.Lock() == value.object();
}

bool MDrawerGroup::Key::Is(const Key& other) const {
  if (m_isObject != other.m_isObject) return false;
  // A key whose object is gone equals no key, not even another gone one.
  return m_isObject ? !Gone() && m_object == other.m_object : m_value == other.m_value;
}

// One pool for all groups, made on first use.
UICtrl::ObjPool::ObjCon<MDrawerGroup::PainterList>& MDrawerGroup::m_ddList() {
  static UICtrl::ObjPool::ObjCon<PainterList> pool(128);
  return pool;
}

// The result points into `m_flags` and holds only until a flag is added or erased.
MDrawerGroup::Flag* MDrawerGroup::FindFlag(const Any& drawerFlag) {
  const auto found = std::ranges::find_if(m_flags, [&](const Flag& flag) { return flag.key.Is(drawerFlag); });
  return found == m_flags.end() ? nullptr : &*found;
}

void MDrawerGroup::GiveBack(Painter& painter) {
  if (!painter.list) return;
  // The records go back first, because clearing the list drops the references to them.
  for (const Ref<DrawerData>& record : painter.list->items()) DrawerData::RecoverItem(record);
  painter.list->Clear();
  m_ddList().RecycleObj(std::move(painter.list));
}

void MDrawerGroup::AddDrawerData(const Any& drawerFlag, const Any& painter, const Ref<UIRes::SpriteData>& sd,
                                 const Vector2& pos1, const Vector2& pos2, const Vector2& pos3, const Vector2& pos4) {
  if (IsNone(drawerFlag) || IsNone(painter) || isReleased()) return;
  Flag* flag = FindFlag(drawerFlag);
  if (!flag) flag = &m_flags.emplace_back(Flag{Key(drawerFlag), {}, {}});
  auto own = std::ranges::find_if(flag->painters, [&](const Painter& entry) { return entry.key.Is(painter); });
  if (own == flag->painters.end()) {
    flag->painters.push_back({Key(painter), m_ddList().GetObj()});
    // The push may move the painters to new storage, which would leave the earlier iterator
    // dangling.
    own = flag->painters.end() - 1;
  }
  // Quads add up over calls. To replace its quads, a painter calls `ClearDrawerData` first and
  // then adds the new ones.
  own->list->Add(DrawerData::GetItem()->SetData(sd, pos1, pos2, pos3, pos4));
  SetFlagDirty(drawerFlag);
}

void MDrawerGroup::ClearDrawerData(const Any& drawerFlag, const Any& painter) {
  if (IsNone(drawerFlag) || IsNone(painter) || isReleased()) return;
  Flag* flag = FindFlag(drawerFlag);
  if (!flag) return;
  const auto own = std::ranges::find_if(flag->painters, [&](const Painter& entry) { return entry.key.Is(painter); });
  if (own == flag->painters.end()) return;
  GiveBack(*own);
  flag->painters.erase(own);
  // The flag and its clone stay, so the next pass redraws the mesh without this painter, down to
  // an empty one if it was the last.
  SetFlagDirty(drawerFlag);
}

void MDrawerGroup::SetFlagDirty(const Any& drawerFlag) {
  if (IsNone(drawerFlag)) return;
  // A flag waits only once: five quads added under it before the pass lead to one redraw.
  if (std::ranges::any_of(m_dirtyDrawers, [&](const Key& waiting) { return waiting.Is(drawerFlag); })) return;
  m_dirtyDrawers.emplace_back(drawerFlag);
  // Only the first waiting flag books the pass: marking A and then B gives sizes 1 and 2, so one
  // callback serves both. This relies on the pass emptying the list.
  if (m_dirtyDrawers.size() == 1 && IU::gUpdateMgr) IU::gUpdateMgr->DoLateFrameNext(RedrawCallback(), Any(), 0.f, true);
}

void MDrawerGroup::DoLateUpdate(const Ref<UIGUpdate::TimerHandler>& /*timer*/, const Any& /*paramList*/) {
  if (m_dirtyDrawers.empty() || isReleased()) return;
  // Keeps the group alive if something run by the drawing drops the last outside reference.
  const Ref<MDrawerGroup> self(this);
  // Taken out first: a flag marked while drawing (a skin that loads at once) waits for the next pass.
  const std::vector<Key> waiting = std::move(m_dirtyDrawers);
  // The size must start again from 0, or a flag marked from here on would book no new pass.
  m_dirtyDrawers.clear();
  for (const Key& key : waiting) {
    // Looked up again for each key, because drawing the previous flag may have changed `m_flags`.
    // A key whose object is gone finds nothing.
    const auto flag = std::ranges::find_if(m_flags, [&](const Flag& entry) { return entry.key.Is(key); });
    if (flag != m_flags.end()) Redraw(*flag);
    if (isReleased()) return;
  }
  // A flag whose object is gone draws nothing more.
  for (Flag& flag : m_flags) {
    // Checks all flags, not only the waiting ones, and returns their records before the erase
    // drops the lists.
    if (flag.key.Gone()) std::ranges::for_each(flag.painters, GiveBack);
  }
  std::erase_if(m_flags, [](const Flag& flag) { return flag.key.Gone(); });
}

void MDrawerGroup::Redraw(Flag& flag) {
  Ref<MDrawer> drawer = flag.drawer.Lock();
  if (!drawer) {
    const Ref<MDrawer> drawerTemplate = m_drawerTemplate.Lock();
    if (!drawerTemplate) {
      // Logged once per group, as this would otherwise repeat with each redraw. The flag keeps its
      // quads.
      if (!m_loggedNoTemplate) IU::Log(node().name() + " has no drawer to draw its images with");
      m_loggedNoTemplate = true;
      return;
    }
    drawer = Cast<MDrawer>(drawerTemplate->CloneUI(Ref<MUIBase>(this)));
    if (!drawer) return;
    // The template was switched off in `OnAwake`, so its clone has to be switched on.
    drawer->node().SetActive(true);
    drawer->set_visible(true);
    // Held weakly: if the clone is destroyed, the next redraw makes a new one.
    flag.drawer = drawer;
  }
  // A painter that is gone draws nothing more.
  for (Painter& painter : flag.painters) {
    if (painter.key.Gone()) GiveBack(painter);
  }
  std::erase_if(flag.painters, [](const Painter& painter) { return painter.key.Gone(); });
  // The whole mesh is rebuilt, with painters in the order they first added a quad.
  drawer->StartDraw();
  // By index: a skin that loads at once may let listeners add to this flag.
  for (size_t p = 0; p < flag.painters.size(); ++p) {
    // A reference of its own, since `flag.painters` may grow and move its entries while this list
    // is drawn.
    const Ref<PainterList> list = flag.painters[p].list;
    if (!list) continue;
    for (int i = 0; i < list->Count(); ++i) {
      const Ref<DrawerData> record = list->items()[static_cast<size_t>(i)];
      const Ref<UIRes::SpriteData> sprite = record->spriteData();
      // The first sprite gives its picture to a clone that has neither skin nor texture. Later
      // sprites do not change it, so the sprites under one flag must share a texture.
      if (sprite && drawer->uiSkin().value_or("").empty() && !drawer->texture()) drawer->set_uiSkin(sprite->resUrl());
      drawer->AddItem(record);
    }
  }
  drawer->EndDraw();
}

// Null for an unknown flag, one not drawn yet, or one whose clone has been destroyed.
Ref<MDrawer> MDrawerGroup::DrawerOf(const Any& drawerFlag) {
  const Flag* flag = FindFlag(drawerFlag);
  return flag ? flag->drawer.Lock() : nullptr;
}

void MDrawerGroup::OnAwake() {
  MCon::OnAwake();
  if (!m_drawerTemplate) m_drawerTemplate = node().GetComponentInChildren<MDrawer>(true);
  // The template serves only to be cloned and must not show itself.
  if (const Ref<MDrawer> drawerTemplate = m_drawerTemplate.Lock()) drawerTemplate->node().SetActive(false);
}

void MDrawerGroup::Release() {
  // Cancels a booked pass. The callback is built anew with the same object and method as when it
  // was booked.
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearLateTimerFunc(RedrawCallback());
  MCon::Release();
}

void MDrawerGroup::DropReferences() {
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearLateTimerFunc(RedrawCallback());
  // The records belong to pools shared with other groups, so they are returned before the flags
  // are cleared.
  for (Flag& flag : m_flags) std::ranges::for_each(flag.painters, GiveBack);
  m_flags.clear();
  m_dirtyDrawers.clear();
  MCon::DropReferences();
}

}  // namespace UI::MUI
