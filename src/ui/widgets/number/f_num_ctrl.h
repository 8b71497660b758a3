#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/core/obj_pool.h"
#include "ui/widgets/number/f_num_cfg.h"

namespace Engine {
class Camera;
}

namespace UI::MUI {
class MFloatCon;
class MPanel;
class MSpritesDrawer;
}  // namespace UI::MUI

namespace UI::UICtrl::FloatNum {

class FNumCtrl;

/// Nodes of the UI whose rectangles what floats over the world keeps to or away from, such as the controls drawn over
/// it. Each is held weakly and counts only while it is active in the hierarchy.
class NATIVE NodeBoxes {
 public:
  /// Once, however often it is asked.
  void Add(const Ref<Engine::Node>& node);
  void Remove(const Ref<Engine::Node>& node);
  bool empty() const { return m_nodes.empty(); }
  /// The rectangles of those that are active, in `into`'s own units, as left, bottom, right and top; those that are
  /// gone drop out. `boxes` keeps its room from one call to the next.
  void Measure(const Engine::Node& into, std::vector<Vector4>& boxes);

 private:
  std::vector<Weak<Engine::Node>> m_nodes;
};

/// One floating number in use: its own container, cloned from its kind's template, that follows a point of the
/// scene (or of the screen) while the kind's key frames step. Items stay with their kind for reuse.
class FNumItem : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  FNumItem() { ResetData(); }

  /// No frame, no point, not stopped; the kind, container and camera stay.
  void ResetData() override;
  /// Drops the kind, the container and the frame.
  void GiveUp() override;

  PROPERTY virtual Ref<MUI::MFloatCon> ui() const;
  PROPERTY virtual Ref<MUI::MSpritesDrawer> drawer() const;
  PROPERTY virtual Ref<MUI::MUIBase> floatUi() const;
  PROPERTY virtual Ref<FNumCfg> fnCfg() const { return m_fnCfg; }
  /// Takes the container's drawer and floating part; the drawer takes the kind's prefix.
  virtual void SetData(const Ref<FNumCfg>& cfg, const Ref<MUI::MFloatCon>& ui);
  /// Shows `content` at `scenePos` from the first key frame on, at the next step.
  virtual void Start(const Vector3& scenePos, const std::string& content, bool scaleByDis, bool isScreenPos);
  /// One step: the next key frame when the current one is over, then the container's place and scale.
  virtual void OnUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);
  /// Parks the container off screen and puts the floating part back as new; gives the container.
  virtual Ref<MUI::MFloatCon> ResetUi();
  /// Hides the number where it stands and files the item as finished. Does nothing when stopped already.
  virtual void Stop();
  /// Drops every link, when the controller goes.
  virtual void OnDestroy();
  /// The box that the number covers as last placed, in the units of its container's parent: its left, bottom, right
  /// and top.
  NATIVE Vector4 Covers() const;
  /// Raises the number by `lift` units over its place from now until its next `Start`, and places it so.
  NATIVE void Lift(float lift);
  NATIVE float lift() const { return m_lift; }
  /// Whether the number has been placed since it started and its lift is still to be decided.
  NATIVE bool AwaitsLift() const { return !m_lifted && m_placed >= 1; }
  /// Hides the number while it lies over a control, and shows it again once it is clear.
  NATIVE void SetOverControl(bool over);

  /// The scene's main camera, looked up again once it has gone.
  PROPERTY Ref<Engine::Camera> mainCamera();
  PROPERTY int fnID() const { return m_fnID; }
  void set_fnID(int value) { m_fnID = value; }
  NATIVE bool isStopped() const { return m_isStopped; }
  NATIVE int curFrameIndex() const { return m_curFrameIndex; }

 private:
  /// The next key frame, or the end.
  bool StepFrame();
  void Place();
  /// Where the container goes: the point itself in screen mode or without a camera, else its projection.
  Vector2 AnchoredPosition(const Ref<Engine::Camera>& camera) const;

  int m_fnID = 0;
  Vector3 m_scenePos;
  Ref<FNumCfg> m_fnCfg;
  Ref<MUI::MFloatCon> m_ui;
  Weak<MUI::MSpritesDrawer> m_drawer;
  Weak<MUI::MUIBase> m_floatUi;
  float m_fEndTime = 0.f;
  int m_curFrameIndex = -1;
  Ref<FNumFrameCfg> m_curFrameCfg;
  float m_lrFlag = 1.f;
  float m_lift = 0.f;
  bool m_lifted = false;
  bool m_overControl = false;
  int m_placed = 0;  ///< steps that placed it since it started
  bool m_scaleByDis = false;
  Vector2 m_offPos;
  bool m_isStopped = false;
  bool m_isScreenPos = false;
  Weak<Engine::Camera> m_mainCamera;
  /// Names of a sprite-name text, kept to be refilled.
  Ref<List<std::string>> m_names;
};

/// Shows floating numbers on the panel that carries it: `Play` puts a text of a kind at a point, and once per late
/// frame of the UI timers every visible number steps. Numbers and their containers are reused per kind; a `Play`
/// beyond its `maxCount` takes over the oldest visible number of that kind.
class FNumCtrl : public Engine::Component {
 public:
  /// Scaling by distance: full size up to `maxDisWhenScale1`, `minScaleByDis` from `minDisWhenMinScale` on.
  static inline float maxDisWhenScale1 = 20.f;
  static inline float minDisWhenMinScale = 100.f;
  static inline float minScaleByDis = 0.3f;
  /// Where idle containers wait, off screen.
  static inline Vector2 posOnStop{10000.f, 10000.f};
  /// Units kept free between a new number and an older one of its kind that it would touch: the new one is lifted
  /// over it by that much. Hits close in time otherwise float their figures over one another.
  static inline float gapBetweenNumbers = 4.f;

  /// A control drawn over the world, such as a button or a joystick of the HUD: a number is hidden while it lies over
  /// one that is active, as it would show through it or hide a part of it.
  static void KeepOutOf(const Ref<Engine::Node>& node);
  /// Something that must stay readable, such as the player's own name over its head: a new number that would lie
  /// over it while it is active starts above it, as over an older number.
  static void KeepClearOf(const Ref<Engine::Node>& node);
  /// Undoes both.
  static void LetGo(const Ref<Engine::Node>& node);

  /// Takes the controller on `p`'s node, or the first active one of the loaded scenes, unless one is in use; then
  /// files its kinds. None when there is none.
  static void Init(const Ref<MUI::MPanel>& p = nullptr);
  /// The controller in use, found first when there is none.
  PROPERTY static Ref<FNumCtrl> instance();

  /// Files the kinds by id; repeated ids and kinds without template are logged and left out.
  virtual void InitDatas();
  PROPERTY virtual Ref<List<Ref<FNumCfg>>> fnCfgs() const { return m_fnCfgs; }
  /// Takes effect at the next `InitDatas`.
  virtual void set_fnCfgs(const Ref<List<Ref<FNumCfg>>>& value) { m_fnCfgs = value; }
  virtual Ref<FNumCfg> GetFNCfg(int fnID) const;
  /// A new item with a clone of the kind's template; none without a template.
  virtual Ref<FNumItem> GetFloatItem(const Ref<FNumCfg>& fnCfg);
  /// Shows `content` with kind `fnID` at `scenePos` (a world point, or with `m_isScreenPos` a point of the container's
  /// parent). Nothing for an empty text, an unknown kind, or no item to take.
  virtual void Play(const Vector3& scenePos, int fnID, const std::string& content, bool scaleByDis, bool m_isScreenPos,
                    int maxCount);
  /// The item leaves the visible ones and waits for reuse.
  virtual void OnFnItemEnd(const Ref<FNumItem>& fnItem);
  virtual float CalScaleByDistance(float distance) const;
  /// Stops every visible item, the newest first.
  virtual void StopAll();
  /// One step of every visible item, the newest first.
  virtual void DoLateUpdate(const Ref<UIGUpdate::TimerHandler>& timer, const Any& paramList);

  /// How many items are visible, in all kinds.
  NATIVE int visibleCount() const { return static_cast<int>(m_fnItems.size()); }
  /// The visible items of a kind, oldest first; empty for an unknown kind.
  NATIVE std::vector<Ref<FNumItem>> VisibleOf(int fnID) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DropReferences() override;

 private:
  using Queue = std::vector<Ref<FNumItem>>;
  UIGUpdate::OnTimerEvent Tick() { return {this, &FNumCtrl::DoLateUpdate}; }
  static void Remove(Queue& queue, const Ref<FNumItem>& item);
  void WalkNewestFirst(const std::function<void(FNumItem&)>& step);
  /// Lifts each number of a kind that has been placed once since it started clear above the older ones that it
  /// touches.
  void LiftNewNumbers();
  /// Hides each visible number that lies over a control, and shows again those that no longer do.
  void HideOverControls();
  void DropItems();

  static inline Weak<FNumCtrl> m_instance;
  STORED Ref<List<Ref<FNumCfg>>> m_fnCfgs = New<List<Ref<FNumCfg>>>();
  std::unordered_map<int, Ref<FNumCfg>> m_fnCfgDic;
  UICtrl::ObjPool::ObjCon<FNumItem> m_freeFnItems{128};
  Queue m_fnItems;
  std::unordered_map<int, Queue> m_fnItemQueueDic;
  std::unordered_map<int, Queue> m_fnItemPoolDic;
  /// The boxes of the older numbers that a new one is lifted over, kept between frames so that lifting takes no memory.
  std::vector<Vector4> m_olderBoxes;
  static inline NodeBoxes m_controls;
  static inline NodeBoxes m_keptClear;
  /// Their rectangles as last measured, kept between frames as the older boxes are.
  std::vector<Vector4> m_controlBoxes;
  std::vector<Vector4> m_keptClearBoxes;
};

}  // namespace UI::UICtrl::FloatNum
