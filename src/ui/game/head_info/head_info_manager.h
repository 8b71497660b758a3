#pragma once

#include <string>

#include "base/list.h"
#include "core/core_singleton.h"
#include "ui/game/head_info/head_info_component.h"
#include "ui/game/ui_g_screen_mgr.h"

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
  /// drawing each late update under "HeadInfoManager". Needs the game's UI. A second call keeps the panel it has.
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

 private:
  friend CoreSingleton;
  HeadInfoManager() = default;

  void TakeTemplates(UI::MUI::MUIBase& panel);
  /// Repaints the drawers after the frame's items.
  static void EndDraw(UI::MUI::MDrawer& drawer);

  Weak<UI::MUI::MDrawer> m_Drawer;
  Weak<UI::MUI::MUIBase> m_panel;
  Ref<List<Ref<HeadInfo::HeadInfoComponent>>> m_compList = New<List<Ref<HeadInfo::HeadInfoComponent>>>();
  bool m_registered = false;
  ScenePointMapping m_mapping;
};
