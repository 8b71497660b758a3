/*
 * Plays floating numbers: Play picks or clones a container, and a late update each frame moves the
 * running ones on. A running item stands in m_fnItems and in the visible queue of its kind, both
 * oldest first; when it ends, OnFnItemEnd moves it to the finished queue of its kind, from which
 * Play reuses it. Each late update steps and places the items, then lifts new numbers clear of
 * older ones, then hides those that lie over controls. The later passes need the positions that
 * the earlier ones set.
 */
#include "ui/widgets/number/f_num_ctrl.h"

#include <algorithm>

#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/scene.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/number/m_float_con.h"
#include "ui/widgets/number/m_sprites_drawer.h"

namespace UI::UICtrl::FloatNum {

// ----- NodeBoxes

void NodeBoxes::Add(const Ref<Engine::Node>& node) {
  // Null and nodes already held are ignored, so one Remove is enough however often a node was
  // added.
  if (!node || std::ranges::any_of(m_nodes, [&](const Weak<Engine::Node>& held) { return held.Lock() == node; }))
    return;
  m_nodes.emplace_back(node);
}

void NodeBoxes::Remove(const Ref<Engine::Node>& node) {
  std::erase_if(m_nodes, [&](const Weak<Engine::Node>& held) { return !held || held.Lock() == node; });
}

// Fills `boxes` with left, bottom, right and top in the local units of `into`. Nodes that are gone
// are dropped for good; inactive ones are skipped this time but stay registered.
void NodeBoxes::Measure(const Engine::Node& into, std::vector<Vector4>& boxes) {
  boxes.clear();
  std::erase_if(m_nodes, [](const Weak<Engine::Node>& held) { return !held; });
  for (const Weak<Engine::Node>& held : m_nodes) {
    const Ref<Engine::Node> node = held.Lock();
    if (!node || !node->activeInHierarchy()) continue;
    // The UI is neither turned nor sheared, so two opposite corners give the box in any node's units.
    const Engine::Rect area = Engine::RectTransform::Of(*node).rect();
    const Vector3 low = into.InverseTransformPoint(node->TransformPoint({area.xMin(), area.yMin(), 0.f}));
    const Vector3 high = into.InverseTransformPoint(node->TransformPoint({area.xMax(), area.yMax(), 0.f}));
    // A mirrored node can swap its corners, hence the min and max: x values of 30 and 10 still
    // give left 10 and right 30.
    boxes.emplace_back(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                       std::max(low.y, high.y));
  }
}

// ----- FNumItem

void FNumItem::ResetData() {
  // Clears the run but keeps the settings, the container and its parts, which the next run uses
  // again.
  m_curFrameCfg = nullptr;
  m_scenePos = Vector3::zero;
  m_fEndTime = 0.f;
  m_curFrameIndex = -1;
  m_scaleByDis = false;
  m_lrFlag = 1.f;
  m_isStopped = false;
  m_isScreenPos = false;
  m_offPos = Vector2::zero;
  m_lift = 0.f;
  m_lifted = false;
  m_placed = 0;
  SetOverControl(false);
}

void FNumItem::GiveUp() {
  m_fnCfg = nullptr;
  m_ui = nullptr;
  m_curFrameCfg = nullptr;
}

Ref<MUI::MFloatCon> FNumItem::ui() const { return m_ui; }

Ref<MUI::MSpritesDrawer> FNumItem::drawer() const { return m_drawer.Lock(); }

Ref<MUI::MUIBase> FNumItem::floatUi() const { return m_floatUi.Lock(); }

// The camera is held weakly and looked up again only once the held one is gone.
Ref<Engine::Camera> FNumItem::mainCamera() {
  Ref<Engine::Camera> camera = m_mainCamera.Lock();
  if (!camera) {
    camera = Engine::Camera::main();
    m_mainCamera = camera;
  }
  return camera;
}

// Binds the item to its kind and container. The parts are held weakly, as they belong to the
// container; with no container both become none.
void FNumItem::SetData(const Ref<FNumCfg>& cfg, const Ref<MUI::MFloatCon>& ui) {
  m_fnCfg = cfg;
  m_ui = ui;
  m_drawer = ui ? ui->drawer() : nullptr;
  m_floatUi = ui ? ui->floatUi() : nullptr;
  if (const Ref<MUI::MSpritesDrawer> text = drawer(); text && cfg) text->set_prefix(cfg->prefix());
}

void FNumItem::Start(const Vector3& scenePos, const std::string& content, bool scaleByDis, bool isScreenPos) {
  m_scenePos = scenePos;
  m_isScreenPos = isScreenPos;
  if (const Ref<MUI::MSpritesDrawer> text = drawer()) {
    if (!m_fnCfg || m_fnCfg->contentIsChar()) {
      text->set_content(content);
    } else {
      if (!m_names) m_names = New<List<std::string>>();
      m_names->Clear();
      // Empty pieces are kept: "a||b" gives "a", "" and "b", and a text without a bar gives one
      // name.
      for (size_t from = 0;;) {
        const size_t bar = content.find('|', from);
        m_names->Add(content.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      text->set_contentArray(m_names);
    }
  }
  m_scaleByDis = scaleByDis;
  m_lrFlag = 1.f;
  m_offPos = m_fnCfg ? m_fnCfg->offPos() : Vector2::zero;
  m_offPos.x *= m_lrFlag;
  // An end time of now and index -1 make the first step enter frame 0 at once.
  m_fEndTime = IU::gameTime();
  m_curFrameIndex = -1;
  m_lift = 0.f;
  m_lifted = false;
  m_placed = 0;
}

// Returns false once the frames have run out, after stopping the item. At most one frame is
// entered per call. Example: started at 10.0 with two frames of 0.5 s, the first ends at 10.5; if
// the next step comes at 10.6, the second still ends at 11.0 and shows for 0.4 s.
bool FNumItem::StepFrame() {
  if (IU::gameTime() < m_fEndTime) return true;
  const Ref<FNumFrameCfg> next = m_fnCfg ? m_fnCfg->GetFrame(m_curFrameIndex + 1) : nullptr;
  if (!next) {
    Stop();
    return false;
  }
  ++m_curFrameIndex;
  m_curFrameCfg = next;
  // From the end of the frame before, so that a late step shortens this one.
  m_fEndTime += next->duration();
  next->RefreshPros(floatUi());
  return true;
}

void FNumItem::Place() {
  if (!m_ui) return;
  ++m_placed;
  const Ref<Engine::Camera> camera = mainCamera();
  m_ui->set_anchoredPosition(AnchoredPosition(camera));
  // In screen mode as well: the point's distance from the camera sets the size.
  if (m_scaleByDis && camera) {
    const float distance = Vector3::Distance(camera->node().position(), m_scenePos);
    const Ref<FNumCtrl> ctrl = FNumCtrl::instance();
    m_ui->SetXYZScale(ctrl ? ctrl->CalScaleByDistance(distance) : 1.f);
  }
}

// The box is left, bottom, right, top in the units of the container's parent, or all zero when a
// part is missing. Example: a container at (100, 50) with scale 2, its floating part at (0, 10)
// with scale 0.5 and a 40 by 20 text at the part's origin have their centre at (100, 70) and cover
// 80 to 120 across and 60 to 80 up.
Vector4 FNumItem::Covers() const {
  const Ref<MUI::MSpritesDrawer> text = drawer();
  const Ref<MUI::MUIBase> part = floatUi();
  if (!m_ui || !text || !part) return {};
  // The figures are drawn centred on the drawer, which the floating part carries inside the container.
  const float outer = m_ui->scaleXYZ(), inner = outer * part->scaleXYZ();
  const Vector2 centre =
      m_ui->anchoredPosition() + (part->anchoredPosition() + text->anchoredPosition() * part->scaleXYZ()) * outer;
  const Vector2 half = Vector2(text->totalWidth(), text->maxHeight()) * (inner / 2.f);
  return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

// Hiding touches only the alpha, so a hidden number goes on through its frames and may show again
// further along.
void FNumItem::SetOverControl(bool over) {
  if (over == m_overControl) return;
  m_overControl = over;
  // The floating part's alpha is the key frames'; the container's is free.
  if (m_ui) m_ui->set_alpha(over ? 0.f : 1.f);
}

// Places the container again at once, within the same update. The lift is kept, so later calls of
// Place include it.
void FNumItem::Lift(float lift) {
  m_lift = lift;
  m_lifted = true;
  if (m_ui) m_ui->set_anchoredPosition(AnchoredPosition(mainCamera()));
}

// Callers check m_ui first, because the projection needs its parent. In screen mode, or without a
// camera, the x and y of the point are used as the anchored position itself.
Vector2 FNumItem::AnchoredPosition(const Ref<Engine::Camera>& camera) const {
  const Vector2 offset = m_offPos + Vector2(0.f, m_lift);
  if (m_isScreenPos || !camera) return Vector2(m_scenePos.x, m_scenePos.y) + offset;
  const Vector3 screen = camera->WorldToScreenPoint(m_scenePos);
  // Behind the camera a projection comes out mirrored.
  if (screen.z <= 0.f) return FNumCtrl::posOnStop;
  const Vector2 local =
      IU::screenMgr ? IU::screenMgr->ScreenPointToUIPos({screen.x, screen.y}, m_ui->mParent()) : Vector2::zero;
  return local + offset;
}

void FNumItem::OnUpdate(const Ref<UIGUpdate::TimerHandler>& /*timer*/, const Any& /*paramList*/) {
  if (m_isStopped) return;
  // StepFrame may stop the item and take it out of the running queues, so it is held until the
  // call is over.
  const Ref<FNumItem> self(this);
  if (!StepFrame()) return;
  Place();
}

Ref<MUI::MFloatCon> FNumItem::ResetUi() {
  if (!m_ui) return nullptr;
  m_ui->set_anchoredPosition(FNumCtrl::posOnStop);
  // Only distance scaling changes the container's scale, so otherwise the scale it was cloned with
  // stays.
  if (m_scaleByDis) m_ui->SetXYZScale(1.f);
  if (const Ref<MUI::MUIBase> part = floatUi()) {
    part->set_alpha(1.f);
    // Kept as it always was: (1, 1), not the origin.
    part->set_anchoredPosition({1.f, 1.f});
    part->SetXYZScale(1.f);
  }
  return m_ui;
}

// The flag is set before the controller is told, so a second call does nothing. The container is
// kept for the next run, and the alpha set to 0 here goes back to 1 in ResetUi.
void FNumItem::Stop() {
  if (m_isStopped) return;
  m_isStopped = true;
  if (const Ref<MUI::MUIBase> part = floatUi()) part->set_alpha(0.f);
  if (const Ref<FNumCtrl> ctrl = FNumCtrl::instance()) ctrl->OnFnItemEnd(Ref<FNumItem>(this));
}

void FNumItem::OnDestroy() {
  m_fnCfg = nullptr;
  m_ui = nullptr;
  m_drawer = nullptr;
  m_floatUi = nullptr;
  m_curFrameCfg = nullptr;
}

// ----- FNumCtrl

void FNumCtrl::Init(const Ref<MUI::MPanel>& p) {
  if (!m_instance) {
    Ref<FNumCtrl> found = p ? p->node().GetComponent<FNumCtrl>() : nullptr;
    for (const Ref<Engine::Node>& root : found || p ? std::vector<Ref<Engine::Node>>{} : Engine::Scenes::AllRoots()) {
      found = root->GetComponentInChildren<FNumCtrl>(false);
      if (found) break;
    }
    m_instance = found;
  }
  if (const Ref<FNumCtrl> ctrl = m_instance.Lock()) ctrl->InitDatas();
}

// May return none, and then each further call searches again.
Ref<FNumCtrl> FNumCtrl::instance() {
  if (!m_instance) Init();
  return m_instance.Lock();
}

// Rebuilds the lookup by id. Of several settings with one id the first usable one wins; one
// without a template is left out and does not occupy its id, so Play ignores the id unless another
// entry has it.
void FNumCtrl::InitDatas() {
  m_fnCfgDic.clear();
  if (!m_fnCfgs) return;
  for (const Ref<FNumCfg>& cfg : m_fnCfgs->items()) {
    if (!cfg) continue;
    if (m_fnCfgDic.contains(cfg->id())) {
      IU::Log("FNumCtrl-InitDatas-mult-FNumCfg.id:" + std::to_string(cfg->id()));
      continue;
    }
    const Ref<MUI::MFloatCon> model = cfg->muiTemp();
    if (!model) {
      IU::Log("FNumCtrl-InitDatas-Error-FNumCfg(id=" + std::to_string(cfg->id()) + ").muiTemp-is-null-");
      continue;
    }
    model->set_anchoredPosition(posOnStop);
    cfg->Init();
    m_fnCfgDic.emplace(cfg->id(), cfg);
  }
}

Ref<FNumCfg> FNumCtrl::GetFNCfg(int fnID) const {
  const auto found = m_fnCfgDic.find(fnID);
  return found == m_fnCfgDic.end() ? nullptr : found->second;
}

Ref<FNumItem> FNumCtrl::GetFloatItem(const Ref<FNumCfg>& fnCfg) {
  const Ref<MUI::MFloatCon> model = fnCfg ? fnCfg->muiTemp() : nullptr;
  if (!model) {
    IU::Log("FNumCtrl-GetFloatUI-Error-uiBase-is-null");
    return nullptr;
  }
  const Ref<MUI::MFloatCon> clone = Cast<MUI::MFloatCon>(model->CloneUI(model->mParent()));
  // Checked before GetObj, so that a failed clone takes no item from the pool.
  if (!clone) return nullptr;
  const Ref<FNumItem> item = m_freeFnItems.GetObj();
  item->SetData(fnCfg, clone);
  return item;
}

void FNumCtrl::Remove(Queue& queue, const Ref<FNumItem>& item) {
  const auto found = std::ranges::find(queue, item);
  if (found != queue.end()) queue.erase(found);
}

// A finished item is reused first, a new one is cloned while fewer than maxCount are visible, and
// otherwise the oldest visible one starts over. Cloning needs an empty finished queue, so with a
// steady maxCount of 3 a kind never owns more than 3 containers. An empty text or an unknown id
// does nothing.
void FNumCtrl::Play(const Vector3& scenePos, int fnID, const std::string& content, bool scaleByDis, bool m_isScreenPos,
                    int maxCount) {
  const Ref<FNumCfg> cfg = content.empty() ? nullptr : GetFNCfg(fnID);
  if (!cfg) return;
  Queue& finished = m_fnItemPoolDic[fnID];
  Queue& visible = m_fnItemQueueDic[fnID];
  Ref<FNumItem> item;
  if (!finished.empty()) {
    item = finished.front();
    finished.erase(finished.begin());
  } else if (static_cast<int>(visible.size()) < maxCount) {
    item = GetFloatItem(cfg);
  } else if (!visible.empty()) {
    // The oldest one of the kind is taken over; its run is dropped.
    item = visible.front();
    visible.erase(visible.begin());
    Remove(m_fnItems, item);
  }
  if (!item) return;
  // Must run before ResetData, which clears the m_scaleByDis flag that tells ResetUi to undo the
  // distance scale.
  item->ResetUi();
  item->ResetData();
  item->set_fnID(fnID);
  visible.push_back(item);
  m_fnItems.push_back(item);
  item->Start(scenePos, content, scaleByDis, m_isScreenPos);
}

// The argument must not refer to an element of these queues, since erasing would shift another
// item into its place; Stop passes a reference of its own.
void FNumCtrl::OnFnItemEnd(const Ref<FNumItem>& fnItem) {
  if (!fnItem) return;
  Remove(m_fnItemQueueDic[fnItem->fnID()], fnItem);
  Queue& finished = m_fnItemPoolDic[fnItem->fnID()];
  if (std::ranges::find(finished, fnItem) == finished.end()) finished.push_back(fnItem);
  Remove(m_fnItems, fnItem);
}

// Falls in a straight line from 1 at maxDis, the nearer limit, to minScale at minDis, the farther
// one. With limits 10 and 30 and a smallest scale of 0.5, distance 20 gives (10 + 5 - 30) / (10 -
// 30) = 0.75. Equal limits never reach the division, because one of the two tests above it returns
// first.
float FNumCtrl::CalScaleByDistance(float distance) const {
  const float maxDis = maxDisWhenScale1;
  const float minDis = minDisWhenMinScale;
  const float minScale = minScaleByDis;
  if (distance <= maxDis) return 1.f;
  if (distance >= minDis) return minScale;
  return ((1.f - minScale) * distance + minScale * maxDis - minDis) / (maxDis - minDis);
}

void FNumCtrl::WalkNewestFirst(const std::function<void(FNumItem&)>& step) {
  const Ref<FNumCtrl> self(this);
  // By index, each entry held: a step may stop its item, and a script may play more.
  for (size_t i = m_fnItems.size(); i-- > 0;) {
    // A step can remove several items, which may leave the index beyond the end. When an item
    // removes only itself, the entries that shift have been visited already.
    if (i >= m_fnItems.size()) continue;
    const Ref<FNumItem> item = m_fnItems[i];
    step(*item);
  }
}

void FNumCtrl::StopAll() {
  WalkNewestFirst([](FNumItem& item) { item.Stop(); });
}

// The order is fixed: lifting measures the places just set, and hiding has to judge the lifted
// ones.
void FNumCtrl::DoLateUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList) {
  WalkNewestFirst([&](FNumItem& item) { item.OnUpdate(timer, paramList); });
  LiftNewNumbers();
  HideOverControls();
}

// Numbers over these nodes are hidden, while those of KeepClearOf push new numbers upwards
// instead.
void FNumCtrl::KeepOutOf(const Ref<Engine::Node>& node) { m_controls.Add(node); }

void FNumCtrl::KeepClearOf(const Ref<Engine::Node>& node) { m_keptClear.Add(node); }

void FNumCtrl::LetGo(const Ref<Engine::Node>& node) {
  m_controls.Remove(node);
  m_keptClear.Remove(node);
}

void FNumCtrl::HideOverControls() {
  if (m_controls.empty()) {
    // Nothing to keep off: a number hidden before the controls were let go shows again, and no parent is looked up.
    for (const Ref<FNumItem>& item : m_fnItems) item->SetOverControl(false);
    return;
  }
  // The numbers of every kind share one parent as a rule: the controls are measured again only for another one.
  const Engine::Node* measuredInto = nullptr;
  // Boxes are remembered for this pass only, because controls may move between frames.
  for (const Ref<FNumItem>& item : m_fnItems) {
    const Ref<MUI::MFloatCon> ui = item->ui();
    const Ref<MUI::MUIBase> parent = ui ? ui->mParent() : nullptr;
    if (!parent || item->isStopped()) continue;
    if (&parent->node() != measuredInto) {
      measuredInto = &parent->node();
      m_controls.Measure(*measuredInto, m_controlBoxes);
    }
    if (m_controlBoxes.empty()) {
      item->SetOverControl(false);
      continue;
    }
    const Vector4 own = item->Covers();
    item->SetOverControl(std::ranges::any_of(m_controlBoxes, [&](const Vector4& box) {
      // Strict comparisons: boxes that merely share an edge do not count as overlapping.
      return own.x < box.z && box.x < own.z && own.y < box.w && box.y < own.w;
    }));
  }
}

void FNumCtrl::LiftNewNumbers() {
  // A number's drawer measures it as its text is set, and its first step places it: it is lifted in that step,
  // before it is first seen. The older ones of its kind, earlier in the queue, have their lifts by then. What must
  // stay readable counts as one more older number, measured only in a frame that has a number to lift.
  const Engine::Node* measuredInto = nullptr;
  for (auto& [id, queue] : m_fnItemQueueDic) {
    for (size_t i = 0; i < queue.size(); ++i) {
      FNumItem& item = *queue[i];
      if (item.isStopped() || !item.AwaitsLift()) continue;
      const Vector4 own = item.Covers();
      float lift = 0.f;
      // Each older box that the lifted one would touch raises it over that box's top; one pass in the order of
      // their tops finds the lowest place clear of all of them that lies above the ones it would touch.
      std::vector<Vector4>& boxes = m_olderBoxes;
      boxes.clear();
      // Only older numbers of the same kind count, so a new number never moves one that is already
      // showing.
      for (size_t j = 0; j < i; ++j) {
        if (!queue[j]->isStopped()) boxes.push_back(queue[j]->Covers());
      }
      const Ref<MUI::MFloatCon> ui = m_keptClear.empty() ? nullptr : item.ui();
      if (const Ref<MUI::MUIBase> parent = ui ? ui->mParent() : nullptr) {
        if (&parent->node() != measuredInto) {
          measuredInto = &parent->node();
          m_keptClear.Measure(*measuredInto, m_keptClearBoxes);
        }
        boxes.insert(boxes.end(), m_keptClearBoxes.begin(), m_keptClearBoxes.end());
      }
      // With a gap of 2 and a number from 0 to 10, boxes at 5 to 15 and 20 to 30 give a lift of 17
      // and then 32. In the reverse order the upper box would be passed before the lift of 17
      // brought the number into it.
      std::ranges::sort(boxes, {}, [](const Vector4& box) { return box.w; });
      for (const Vector4& box : boxes) {
        const bool across = own.x < box.z && box.x < own.z;
        const bool touches = own.y + lift < box.w + gapBetweenNumbers && box.y < own.w + lift + gapBetweenNumbers;
        if (across && touches) lift = box.w + gapBetweenNumbers - own.y;
      }
      // Called for a lift of 0 too, which still marks the item as lifted.
      item.Lift(lift);
    }
  }
}

// Returns a copy, so the caller may play or stop numbers while going through it.
std::vector<Ref<FNumItem>> FNumCtrl::VisibleOf(int fnID) const {
  const auto found = m_fnItemQueueDic.find(fnID);
  return found == m_fnItemQueueDic.end() ? std::vector<Ref<FNumItem>>{} : found->second;
}

void FNumCtrl::OnCreate() {
  Component::OnCreate();
  if (IU::gUpdateMgr) IU::gUpdateMgr->DoLateFrameLoop(1.f, Tick(), Any(), 0.f, true);
}

// A running item is reached twice, through m_fnItems and through its queue; OnDestroy only clears
// references, so the second call changes nothing.
void FNumCtrl::DropItems() {
  for (const Ref<FNumItem>& item : m_fnItems) item->OnDestroy();
  for (auto* dic : {&m_fnItemQueueDic, &m_fnItemPoolDic})
    for (auto& [id, queue] : *dic)
      for (const Ref<FNumItem>& item : queue) item->OnDestroy();
  m_fnItems.clear();
  m_fnItemQueueDic.clear();
  m_fnItemPoolDic.clear();
}

void FNumCtrl::OnDestroy() {
  // The timer goes first, so that no later tick works on dropped items.
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearLateTimerFunc(Tick());
  DropItems();
  Component::OnDestroy();
}

// Does the same as OnDestroy and also forgets the settings, so Play finds no kind until InitDatas
// has run again.
void FNumCtrl::DropReferences() {
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearLateTimerFunc(Tick());
  DropItems();
  m_fnCfgDic.clear();
  Component::DropReferences();
}

}  // namespace UI::UICtrl::FloatNum
