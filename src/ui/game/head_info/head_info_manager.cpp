#include "ui/game/head_info/head_info_manager.h"

#include <algorithm>
#include <cmath>

#include "base/ask_for_memory.h"
#include "core/frame/updater_manager.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "logic/object/logic_object_base.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_text.h"

using HeadInfo::HeadInfoComponent;
using HeadInfo::HeadItemBase;
using UI::DynDraw::DynItemBase;

void HeadInfoManager::Init() {
  Ref<UI::MUI::MUIBase> panel = m_panel.Lock();
  if (!panel && GIU::resMgr && GIU::panelCtrl) {
    const Ref<Engine::Node> prefab = Cast<Engine::Node>(GIU::resMgr->TryLoadPanelPrefab(kBundle, kPanel));
    panel = prefab ? GIU::panelCtrl->TryLoadFloatOrHeadInfoPanel(prefab) : nullptr;
    m_panel = panel;
  }
  if (panel) {
    TakeTemplates(*panel);
  } else {
    LogSystem::LogError(fmt::format("overhead information has no panel \"{}\" in \"{}\"", kPanel, kBundle));
  }
  m_compList->Clear();
  m_plates.clear();
  m_changedPlates->Clear();
  // The manager outlives the frame driver: its step joins this one and every driver made after it.
  if (!std::exchange(m_registered, true)) {
    Updater::UpdaterManager::RegisterStandingLateUpdater({this, &HeadInfoManager::LateUpdate}, "HeadInfoManager");
  }
}

void HeadInfoManager::TakeTemplates(UI::MUI::MUIBase& panel) {
  const Ref<UI::MUI::MDrawer> drawer = Cast<UI::MUI::MDrawer>(panel.FindChild("Drawer", true));
  if (drawer) drawer->set_itemNumWhenClear(kDrawerKeptItems);
  m_Drawer = drawer;
  HeadItemBase::set_ImgBase(Cast<UI::MUI::MImage>(panel.FindChild("HeadImg", true)));
  HeadItemBase::set_TxtBase(Cast<UI::MUI::MText>(panel.FindChild("HeadText", true)));
  HeadItemBase::set_BottomTextCon(panel.FindChild("BottomTextCon", true));
  HeadItemBase::set_PlayerHeadInfo(panel.FindChild("PlayerHeadInfo", true));
}

Ref<HeadInfoComponent> HeadInfoManager::GetAddHeadInfoComp(const Ref<LogicObjectBase>& obj) {
  if (!obj) return nullptr;
  if (Ref<HeadInfoComponent> held = obj->GetComponent<HeadInfoComponent>()) return held;
  const Ref<HeadInfoComponent> comp = obj->GetOrAddComponent<HeadInfoComponent>();
  m_compList->Add(comp);
  return comp;
}

Ref<DynItemBase> HeadInfoManager::CreateText(const Ref<LogicObjectBase>& obj, const std::string& key,
                                             const std::string& text) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddText(key, text) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateImage(const Ref<LogicObjectBase>& obj, const std::string& key,
                                              const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddImage(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateImage9P(const Ref<LogicObjectBase>& obj, const std::string& key,
                                                const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddImage9P(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreateEffect(const Ref<LogicObjectBase>& obj, const std::string& key,
                                               const std::string& url) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddEffect(key, url) : nullptr;
}

Ref<DynItemBase> HeadInfoManager::CreatePlayerItem(const Ref<LogicObjectBase>& obj, const std::string& key) {
  const Ref<HeadInfoComponent> comp = GetAddHeadInfoComp(obj);
  return comp ? comp->AddPlayerItem(key) : nullptr;
}

void HeadInfoManager::SetShowOrHide(const Ref<LogicObjectBase>& obj, bool isShow) {
  if (!obj) return;
  if (const Ref<HeadInfoComponent> comp = obj->GetComponent<HeadInfoComponent>()) comp->SetShow(isShow);
}

float HeadInfoManager::GetLogicObjectToCarmeraDis(const Ref<LogicObjectBase>& obj) {
  const Ref<Engine::Camera> camera = Engine::Camera::main();
  if (!obj || !camera) return 0.f;
  return Vector3::Distance(obj->GetPosition(), camera->node().position());
}

void HeadInfoManager::RemoveCom(const Ref<HeadInfoComponent>& com) {
  m_compList->Remove(com);
  if (com && com->m_plate.isPlate) std::erase(m_plates, com);
}

void HeadInfoManager::AddPlate(HeadInfoComponent* comp) {
  if (!comp || std::ranges::find(m_plates, comp, &Ref<HeadInfoComponent>::get) != m_plates.end()) return;
  m_plates.emplace_back(comp);
  m_changedPlates->items().reserve(m_plates.size());
  ReserveGrid();
}

void HeadInfoManager::KeepPlatesOutOf(const Ref<Engine::Node>& node) {
  m_controls.Add(node);
  ReserveGrid();
}

void HeadInfoManager::ReserveGrid() {
  // A control, larger than a plate, may lie in twice as many squares.
  constexpr size_t kControls = 16;
  const size_t count = m_plates.size() + kControls,
               entries = (m_plates.size() + 2 * kControls) * PlateGrid::kEntriesAPlate;
  m_controlBoxes.reserve(kControls);
  m_grid.boxes.reserve(count);
  m_grid.touched.reserve(std::min<size_t>(entries, PlateGrid::kSide * PlateGrid::kSide));
  m_grid.entries.reserve(entries);
}

namespace {

/// A crowd's components, their owners and their items lie apart on the heap, and drawing them waited on memory for
/// each in turn. They are asked for a few components ahead of the walk, which goes from the last to the first, in
/// steps that each read only what the step before asked for.
void AskAhead(const std::vector<Ref<HeadInfo::HeadInfoComponent>>& comps, int i) {
  constexpr int kAhead = 2;
  if (i >= 3 * kAhead) AskForMemory(comps[i - 3 * kAhead].get());
  if (i >= 2 * kAhead) {
    if (const HeadInfo::HeadInfoComponent* comp = comps[i - 2 * kAhead].get()) comp->AskAhead(0);
  }
  if (i >= kAhead) {
    if (const HeadInfo::HeadInfoComponent* comp = comps[i - kAhead].get()) comp->AskAhead(1);
  }
}

}  // namespace

void HeadInfoManager::LateUpdate() {
  const Ref<UI::MUI::MDrawer> drawer = m_Drawer.Lock();
  if (!drawer) return;
  drawer->StartDraw();
  HeadInfo::HeadDynEftDwItem::DrawersStart();
  if (!GIU::screenMgr) {
    m_changedPlates->Clear();
    return EndDraw(*drawer);
  }
  // One mapping of the main camera into the overhead canvas for every head this frame.
  GIU::screenMgr->TakeScenePointMapping(m_mapping, GIU::screenMgr->uiSceneRoot, nullptr);
  ++m_draws;
  // Last to first, by index, on a copy of each entry; one object's fault costs the others nothing.
  for (int i = m_compList->Count(); i-- > 0;) {
    if (i >= m_compList->Count()) continue;
    AskAhead(m_compList->items(), i);
    const Ref<HeadInfoComponent> comp = (*m_compList)[i];
    Engine::Guarded([&] { comp->DrawerHeadItem(drawer, m_mapping, m_draws); });
  }
  Unclutter();
  EndDraw(*drawer);
}

void HeadInfoManager::SortPlates() {
  const auto nearer = [](const Ref<HeadInfoComponent>& a, const Ref<HeadInfoComponent>& b) {
    return a->m_plate.distance < b->m_plate.distance;
  };
  const size_t count = m_plates.size();
  ptrdiff_t budget = 4 * static_cast<ptrdiff_t>(count);
  for (size_t i = 1; i < count; ++i) {
    const float distance = m_plates[i]->m_plate.distance;
    if (!(distance < m_plates[i - 1]->m_plate.distance)) continue;
    Ref<HeadInfoComponent> plate = std::move(m_plates[i]);
    size_t j = i;
    for (; j > 0 && distance < m_plates[j - 1]->m_plate.distance; --j) m_plates[j] = std::move(m_plates[j - 1]);
    m_plates[j] = std::move(plate);
    budget -= static_cast<ptrdiff_t>(i - j);
    if (budget < 0) {
      std::ranges::sort(m_plates, nearer);  // in place: a turn of the camera allocates nothing
      return;
    }
  }
}

void HeadInfoManager::Unclutter() {
  m_changedPlates->Clear();
  if (m_plates.empty()) return;
  SortPlates();
  PlateGrid& grid = m_grid;
  for (const int square : grid.touched) grid.first[square] = -1;
  grid.touched.clear();
  grid.boxes.clear();
  grid.entries.clear();
  // A box lies well within the grid unless it is far out of view; the squares at the grid's edges take all beyond it,
  // so two boxes that overlap always share a square.
  const auto square = [](float at) {
    const float index = std::floor(at / PlateGrid::kSquare) + PlateGrid::kSide / 2;
    if (!(index > 0.f)) return 0;  // no number at all goes there too
    return index < PlateGrid::kSide - 1 ? static_cast<int>(index) : PlateGrid::kSide - 1;
  };
  // A box that shows, in the squares from x0 to x1 and y0 to y1.
  const auto file = [&grid](const PlateGrid::Box& box, int x0, int x1, int y0, int y1) {
    const int index = static_cast<int>(grid.boxes.size());
    grid.boxes.push_back(box);
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        int& first = grid.first[x * PlateGrid::kSide + y];
        if (first < 0) grid.touched.push_back(x * PlateGrid::kSide + y);
        grid.entries.push_back({index, first});
        first = static_cast<int>(grid.entries.size()) - 1;
      }
    }
  };
  // The controls over the world come before the nearest plate: no plate shows through one.
  if (!m_controls.empty() && GIU::screenMgr && GIU::screenMgr->uiSceneRoot) {
    m_controls.Measure(GIU::screenMgr->uiSceneRoot->node(), m_controlBoxes);
    for (const Vector4& box : m_controlBoxes) {
      file({box.x, box.z, box.y, box.w}, square(box.x), square(box.z), square(box.y), square(box.w));
    }
  }
  const int controls = static_cast<int>(grid.boxes.size());
  // Whether a box meets any that shows, and how high the tops reach of those it meets: above every one of them with
  // no control among them, else infinity, as nothing lifts a plate clear of a control.
  struct Met {
    bool any = false;
    float top = -INFINITY;
  };
  const auto meet = [&](const PlateGrid::Box& box, int x0, int x1, int y0, int y1) {
    Met met;
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        for (int entry = grid.first[x * PlateGrid::kSide + y]; entry >= 0; entry = grid.entries[entry].next) {
          const int index = grid.entries[entry].box;
          const PlateGrid::Box& other = grid.boxes[index];
          if (box.left < other.right && other.left < box.right && box.bottom < other.top && other.bottom < box.top) {
            met.any = true;
            met.top = index < controls ? INFINITY : std::max(met.top, other.top);
            if (index < controls) return met;
          }
        }
      }
    }
    return met;
  };
  for (const Ref<HeadInfoComponent>& comp : m_plates) {
    HeadInfoComponent::Plate& plate = comp->m_plate;
    // Not drawn in this draw: made since the last, or no longer drawn at all.
    if (plate.drawn != m_draws) continue;
    PlateGrid::Box box{plate.anchor.x + plate.left, plate.anchor.x + plate.right, plate.anchor.y + plate.bottom,
                       plate.anchor.y + plate.top};
    const int x0 = square(box.left), x1 = square(box.right);
    int y0 = square(box.bottom), y1 = square(box.top);
    bool covered = false;
    float lift = 0.f;
    if (const Met met = meet(box, x0, x1, y0, y1); met.any) {
      // Once more, just above the nearer ones, if that is not too far up and nothing else stands there. A plate that
      // stays where it is lifts by as much in the next draw, so that it keeps its place while the two stand still.
      lift = met.top + HeadInfoComponent::kLiftGap - box.bottom;
      covered = !(lift <= HeadInfoComponent::kMostLift * (box.top - box.bottom));
      if (!covered) {
        box.bottom += lift;
        box.top += lift;
        y0 = square(box.bottom);
        y1 = square(box.top);
        covered = meet(box, x0, x1, y0, y1).any;
      }
      if (covered) lift = 0.f;
    }
    comp->Lift(lift);
    if (covered != plate.covered) {
      plate.covered = covered;
      m_changedPlates->Add(comp);
    }
    if (covered || plate.hidden) continue;
    file(box, x0, x1, y0, y1);
  }
}

void HeadInfoManager::EndDraw(UI::MUI::MDrawer& drawer) {
  drawer.EndDraw();
  HeadInfo::HeadDynEftDwItem::DrawersEnd();
}
