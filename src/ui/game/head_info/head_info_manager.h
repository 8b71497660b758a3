#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/list.h"
#include "core/core_singleton.h"
#include "ui/game/head_info/head_info_component.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/number/f_num_ctrl.h"

class LogicObjectBase;

/// Draws the overhead information of every scene object that has some, once a frame in the late update, after the
/// objects have moved: it clears the drawers, projects each object's head point into the overhead canvas and draws its
/// items there, then repaints the drawers. An object behind the camera or outside its view has its items far off the
/// canvas. Scripts create the items through it and set them up on the items themselves. Main thread only.
class HeadInfoManager : public CoreSingleton<HeadInfoManager> {
 public:
  static constexpr const char* kBundle = "ui/panel/allpanel/headinfoview";
  static constexpr const char* kPanel = "HeadInfoView";
  /// How many quads the drawer keeps through a clear.
  static constexpr int kDrawerKeptItems = 300;

  /// Clones the panel "HeadInfoView" into the overhead canvas, takes its drawer and the item templates, and starts
  /// drawing each late update under "HeadInfoManager", in this frame driver and every one installed later. Needs the
  /// game's UI. A second call keeps the panel it has.
  void Init();

  /// The object's component, added when it has none; none for no object.
  virtual Ref<HeadInfo::HeadInfoComponent> GetAddHeadInfoComp(const Ref<LogicObjectBase>& obj);
  /// Each adds an item under the key of the object's component, or gives the one already there; none for no object.
  Ref<UI::DynDraw::DynItemBase> CreateText(const Ref<LogicObjectBase>& obj, const std::string& key,
                                           const std::string& text);
  Ref<UI::DynDraw::DynItemBase> CreateImage(const Ref<LogicObjectBase>& obj, const std::string& key,
                                            const std::string& url);
  Ref<UI::DynDraw::DynItemBase> CreateImage9P(const Ref<LogicObjectBase>& obj, const std::string& key,
                                              const std::string& url);
  Ref<UI::DynDraw::DynItemBase> CreateEffect(const Ref<LogicObjectBase>& obj, const std::string& key,
                                             const std::string& url);
  Ref<UI::DynDraw::DynItemBase> CreatePlayerItem(const Ref<LogicObjectBase>& obj, const std::string& key);
  /// Shows or hides every item of the object; nothing when it has none.
  void SetShowOrHide(const Ref<LogicObjectBase>& obj, bool isShow);
  /// From the object's place to the main camera; 0 without either.
  float GetLogicObjectToCarmeraDis(const Ref<LogicObjectBase>& obj);
  /// Stops drawing the component.
  void RemoveCom(const Ref<HeadInfo::HeadInfoComponent>& com);
  /// The frame; nothing before `Init` or without the panel's drawer.
  void LateUpdate();

  /// The components drawn each frame, in the order they were handed out.
  PROPERTY const Ref<List<Ref<HeadInfo::HeadInfoComponent>>>& compList() const { return m_compList; }
  /// The panel's "Drawer", whose parent the effect bundles' drawers are cloned from.
  PROPERTY Ref<UI::MUI::MDrawer> drawer() const { return m_Drawer.Lock(); }
  /// The plates (`HeadInfoComponent.SetPlate`) whose `plateCovered` the last draw changed, in no order. One list for
  /// the manager's life, emptied and filled again at each draw, so that scripts may keep it.
  PROPERTY const Ref<List<Ref<HeadInfo::HeadInfoComponent>>>& changedPlates() const { return m_changedPlates; }
  /// Takes the component into the uncluttering of plates, from the next draw on; once, however often it is asked.
  NATIVE void AddPlate(HeadInfo::HeadInfoComponent* comp);
  /// A control drawn over the world, such as a button or the joystick of the HUD: while it is active, a plate whose
  /// box meets its rectangle is covered, as by a nearer plate, from the next draw on. Once, however often it is asked.
  void KeepPlatesOutOf(const Ref<Engine::Node>& node);

 private:
  friend CoreSingleton;
  HeadInfoManager() = default;

  void TakeTemplates(UI::MUI::MUIBase& panel);
  /// Repaints the drawers after the frame's items.
  static void EndDraw(UI::MUI::MDrawer& drawer);
  /// Finds which plates the nearer ones cover, once every head is placed.
  void Unclutter();
  /// Nearest first. From one frame to the next few plates change places, so sliding each back into its place is
  /// about one pass; when the camera turns and far more must move, a full sort is cheaper.
  void SortPlates();
  /// Makes room in the grid for every plate and control at once, so that no draw grows it.
  void ReserveGrid();

  Weak<UI::MUI::MDrawer> m_Drawer;
  Weak<UI::MUI::MUIBase> m_panel;
  Ref<List<Ref<HeadInfo::HeadInfoComponent>>> m_compList = New<List<Ref<HeadInfo::HeadInfoComponent>>>();
  bool m_registered = false;
  ScenePointMapping m_mapping;
  /// The plates, nearest first as the last draw left them.
  std::vector<Ref<HeadInfo::HeadInfoComponent>> m_plates;
  /// Numbers the draws, from 1, so that a plate tells whether this draw placed it.
  uint64_t m_draws = 0;
  Ref<List<Ref<HeadInfo::HeadInfoComponent>>> m_changedPlates = New<List<Ref<HeadInfo::HeadInfoComponent>>>();
  /// The controls that plates keep out of, and their rectangles in the canvas as the last draw measured them.
  UI::UICtrl::FloatNum::NodeBoxes m_controls;
  std::vector<Vector4> m_controlBoxes;
  /// The boxes of the plates that show, by the squares of a coarse grid over the canvas: each square's first entry,
  /// and each entry's next in its square. Its room is kept from draw to draw and made ahead for each plate, so that a
  /// square more crowded than ever takes no memory.
  struct PlateGrid {
    static constexpr int kSide = 32;
    static constexpr float kSquare = 128.f;
    /// Of a box in as many squares as a plate's usually is, and more.
    static constexpr size_t kEntriesAPlate = 8;
    struct Box {
      float left, right, bottom, top;
    };
    struct Entry {
      int box;
      int next;
    };
    PlateGrid() { std::ranges::fill(first, -1); }
    int first[kSide * kSide];
    std::vector<int> touched;
    std::vector<Box> boxes;
    std::vector<Entry> entries;
  };
  PlateGrid m_grid;
};
