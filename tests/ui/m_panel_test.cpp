/*
 * Tests panels and the containers inside them on a 200 by 200 offscreen canvas, through computed
 * sort orders, rendered pixels and simulated input. The fixture puts a layer of order 100 under
 * the canvas, so a panel's order is 100 plus its local order, and widgets inside add theirs to the
 * panel's. Particle containers lift renderers above their own order, yet they have to stay below
 * the next panel. Other tests cover dragging by the top strip, stacking by the panel controller,
 * and containers that stay hidden until listed widgets have loaded.
 */
#include "ui/widgets/container/m_panel.h"

#include <gtest/gtest.h>

#include "engine/render/material/material.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "support/test_input.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_particle_con.h"
#include "ui/widgets/graphic/m_image.h"

namespace {

using UI::MUI::MCanvasCon;
using UI::MUI::MPanel;
using UI::UiEvent::UiEvtEnum;

// Input and pixel checks depend on frames having run, so tests call RunFrames between a change and
// the check of what it drew.
struct Panels : testing::Test, TestCanvas {
  Panels() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    root->AddComponent<UI::MUI::MCanvas>();
    layer = Under<UI::MUI::MLayer>("Layer", root);
    // The offset of 100 appears in the absolute orders expected below: a local order of 4 gives
    // 104.
    layer->set_localSortOrder(100);
  }
  ~Panels() override {
    // Callbacks are released before the log is read, so an error logged while releasing them still
    // fails the test.
    IU::ReleaseCallbacks();
    EXPECT_EQ(log.Errors(), "");
  }

  // The node gets its UI layer and a 200 by 200 rectangle before the component is added, so a
  // widget that reads them on creation finds them set.
  template <class T>
  static Ref<T> Under(const std::string& name, const Ref<Engine::Node>& parent) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, *parent);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node).Place(Vector2::zero, Vector2::zero, Vector2(200, 200));
    return node->AddComponent<T>();
  }
  // Lets a widget stand as the parent by passing on its node.
  template <class T>
  static Ref<T> Under(const std::string& name, const Ref<UI::MUI::MUIBase>& parent) {
    return Under<T>(name, Ref<Engine::Node>(&parent->node()));
  }

  /// A panel with one coloured square that answers clicks with the panel's name.
  Ref<MPanel> Window(const std::string& name, int localOrder, const Rect& place, const Color& color) {
    const Ref<MPanel> panel = Under<MPanel>(name, layer);
    panel->set_localSortOrder(localOrder);
    const Ref<Engine::Node> box = AddBox(place, &panel->node(), color);
    const Ref<UI::MUI::MUIInterActiveBase> widget = box->AddComponent<UI::MUI::MUIInterActiveBase>();
    // The name travels as the listener's own data and comes back as the second argument, which is
    // how one handler can tell the panels apart. The handler captures the fixture, so it must not
    // be called after the fixture is gone.
    widget->AddEventListener(
        UiEvtEnum::Click,
        [this](const Ref<UI::UiEvent::UiEvtDataBase>&, const Any& clicked) { clicks.push_back(clicked.text()); }, name);
    return panel;
  }
  // Earlier clicks are cleared first, so an empty result means that nothing answered this tap. The
  // frame is needed for the tap to be handled.
  std::string ClickAt(const Vector2& at) {
    clicks.clear();
    Tap(at);
    RunFrames(1);
    return clicks.empty() ? "" : clicks.back();
  }

  Ref<UI::MUI::MLayer> layer;
  std::vector<std::string> clicks;
};

TEST_F(Panels, EachPanelCoversAndBlocksTheOneBelowAndHidingOneRemovesItsPixelsAndHits) {
  // Made in the order that would draw them the other way round: only the sort orders decide.
  const Ref<MPanel> top = Window("Top", 4, {60, 60, 80, 80}, Color::blue);
  const Ref<MPanel> middle = Window("Middle", 2, {30, 30, 80, 80}, Color::green);
  const Ref<MPanel> bottom = Window("Bottom", 0, {0, 0, 80, 80}, Color::red);
  EXPECT_EQ(top->sortOrder(), 104);
  EXPECT_EQ(top->uCanvas()->sortingOrder, 104);
  EXPECT_TRUE(top->uCanvas()->overrideSorting);
  RunFrames(1);
  Shoot("panels_covering");
  // The squares cover 0 to 80, 30 to 110 and 60 to 140 on both axes. So (10, 10) lies in the
  // bottom one alone, (45, 45) in two, and (65, 65) in all three.
  EXPECT_EQ(Pixel(10, 10), Color::red);
  EXPECT_EQ(Pixel(65, 65), Color::blue);
  EXPECT_EQ(Pixel(45, 45), Color::green);
  EXPECT_EQ(ClickAt({65, 65}), "Top");
  EXPECT_EQ(ClickAt({45, 45}), "Middle");

  top->set_visible(false);
  RunFrames(1);
  Shoot("panels_top_hidden");
  EXPECT_EQ(Pixel(65, 65), Color::green);
  // This point lies in the top square only, so hiding it leaves the background, and a tap there
  // reaches no panel.
  EXPECT_EQ(Pixel(130, 130), Color::black);
  EXPECT_EQ(ClickAt({65, 65}), "Middle");
  EXPECT_EQ(ClickAt({130, 130}), "");
  EXPECT_TRUE(top->alphaVisible());  // hidden by layer, not by alpha

  top->set_visible(true);
  // Hits come back together with visibility, with no need to add the listener again.
  EXPECT_EQ(ClickAt({65, 65}), "Top");
}

TEST_F(Panels, APanelReservesABandAndBelongsToNoLayerUntilTold) {
  const Ref<MPanel> panel = Under<MPanel>("Panel", layer);
  // -1 stands for no layer.
  EXPECT_EQ(panel->layerNum(), -1);
  EXPECT_EQ(panel->uiCfgTag(), "panelCfgs");
  panel->set_localSortOrder(5);
  panel->set_thk(20);
  // The thickness of 20 is added to the panel's order: 5 + 20 = 25 locally, and 105 + 20 = 125
  // with the layer's 100.
  EXPECT_EQ(panel->localSortOrderMax(), 25);
  EXPECT_EQ(panel->sortOrderMax(), 125);
  const Ref<UI::MUI::MRenderCon> inner = Under<UI::MUI::MRenderCon>("Inner", panel);
  inner->set_localSortOrder(3);
  // The panel's 105 plus the local 3.
  EXPECT_EQ(inner->sortOrder(), 108);
  EXPECT_EQ(inner->mParentPanel(), panel);
  // The layer has no panel above it, so the search ends with none.
  EXPECT_FALSE(layer->mParentPanel());
  EXPECT_FALSE(panel->canDrag());
  panel->set_autoBringTopStr("1");
  // The string form is normalised: "1" is read as true and written back as "true".
  EXPECT_EQ(panel->autoBringTopStr(), "true");
}

TEST_F(Panels, APanelDragsItselfByItsTopStripOnly) {
  const Ref<MPanel> panel = Window("Window", 0, {0, 0, 100, 100}, Color::green);
  // Re-anchored to the centre of the canvas, so the position measured below starts from zero.
  Engine::RectTransform::Of(panel->node()).Place({0.5f, 0.5f}, Vector2::zero, {100, 100});
  panel->set_dragHeight(20);
  RunFrames(1);
  const Ref<UI::UiEvent::DragEvtComp> drag = panel->paenlDragComp();
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->eui(), panel);
  EXPECT_EQ(drag->dragAvailableMaxHeight(), 20);
  EXPECT_EQ(drag->dragTargetType(), UI::UiEvent::DragEvtComp::EDragTargetType::Self);

  // The panel spans 50 to 150 on both axes; its strip is the top 20 units.
  const auto dragBy = [this, &panel](const Vector2& from, const Vector2& by) {
    // The result is the panel's own shift, not the pointer's, so a press that drags nothing
    // returns zero.
    const Vector2 before = Engine::RectTransform::Of(panel->node()).anchoredPosition();
    TestInput::Press(from);
    RunFrames(1);
    // The pointer covers the way in four equal moves with a frame after each, so the drag is seen
    // as continued movement and not as one jump.
    for (int step = 1; step <= 4; ++step) {
      TestInput::Move(from + by * (static_cast<float>(step) / 4.f));
      RunFrames(1);
    }
    TestInput::Release(from + by);
    RunFrames(2);
    return Engine::RectTransform::Of(panel->node()).anchoredPosition() - before;
  };
  // The press at y 140 falls in the strip, which runs from 130 to 150. The panel then spans 70 to
  // 170 across and 20 to 120 up.
  const Vector2 strip = dragBy({100, 140}, {20, -30});
  EXPECT_NEAR(strip.x, 20.f, 0.01f);
  EXPECT_NEAR(strip.y, -30.f, 0.01f);
  RunFrames(1);
  Shoot("panel_dragged_by_strip");
  // After the first drag the strip runs from 100 to 120, so y 60 is inside the panel but below the
  // strip.
  EXPECT_EQ(dragBy({120, 60}, {-30, 20}), Vector2::zero) << "a press below the strip moves nothing";

  // Switched off and on again, the same component comes back with the new height.
  panel->set_dragHeight(0);
  EXPECT_FALSE(drag->enabled());
  EXPECT_EQ(dragBy({120, 125}, {10, 10}), Vector2::zero);
  panel->set_dragHeight(40);
  // A height of 0 disables the component without removing it. The same object must return, or
  // references such as the one held here would go stale.
  EXPECT_EQ(panel->paenlDragComp(), drag);
  EXPECT_TRUE(drag->enabled());
  EXPECT_EQ(drag->dragAvailableMaxHeight(), 40);
}

TEST_F(Panels, ThePanelControllerStacksRealPanelsByTheirBands) {
  IU::panelCtrl->set_layerMaxNum(1);
  // The number of layers is set first, since the controller's layers are set up from it.
  IU::panelCtrl->InitLayerPanels();
  const Ref<MPanel> low = Under<MPanel>("Low", layer), high = Under<MPanel>("High", layer);
  for (const Ref<MPanel>& panel : {low, high}) {
    // A new panel has layer number -1, so it needs a real layer and its thickness before the
    // controller can place it.
    panel->set_layerNum(0);
    panel->set_thk(10);
    IU::panelCtrl->AddPanel(panel);
  }
  EXPECT_EQ(low->localSortOrder(), 0);
  // The lower panel takes 0 to 10, so the next free local order is 11, or 111 with the layer's
  // 100.
  EXPECT_EQ(high->localSortOrder(), 11);
  EXPECT_EQ(high->uCanvas()->sortingOrder, 111);
}

TEST_F(Panels, TheLastListedWidgetToShowRevealsItsContainerOnce) {
  const Ref<MCanvasCon> con = Under<MCanvasCon>("Con", layer);
  int revealed = 0;
  const Action onLoaded = [&revealed] { ++revealed; };
  con->set_onLoadedSources(onLoaded);  // nothing awaited: not kept
  EXPECT_FALSE(con->onLoadedSources());

  // With this manager the test decides when a bundle finishes loading, so the order of events is
  // fixed.
  IU::resMgr = New<UiTest::ManualResMgr>();
  const Ref<UiTest::SkinWidget> a = Under<UiTest::SkinWidget>("A", con);
  const Ref<UiTest::SkinWidget> b = Under<UiTest::SkinWidget>("B", con);
  const Ref<UiTest::SkinWidget> stranger = Under<UiTest::SkinWidget>("Stranger", con);
  for (const Ref<UiTest::SkinWidget>& widget : {a, b, stranger}) {
    // All three widgets report to the container, but just two are listed below, so the third shows
    // that an unlisted widget does not count.
    widget->set_mCanvsCon(con);
    widget->set_preloadPanelNote(true);
  }
  con->AddPreload(a);
  con->AddPreload(b);
  // A repeated entry has to count once; otherwise one would be left over after both widgets had
  // shown.
  con->AddPreload(a);
  // Now that widgets are awaited, the callback is kept until the last of them shows.
  con->set_onLoadedSources(onLoaded);
  con->set_alphaVisible(false);

  // The stranger's skin brings in the bundle the others share. Once it is complete, the other two
  // show during their own skin calls, with no frame between.
  stranger->set_uiSkin("ui/late/x.png");
  Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/late", ""))->CompleteLoad(false);
  a->set_uiSkin("ui/late/y.png");
  // The stranger and the first widget have shown by now, but the second is still awaited.
  EXPECT_FALSE(con->IsPreloaded());
  b->set_uiSkin("ui/late/z.png");
  EXPECT_TRUE(con->IsPreloaded());
  EXPECT_TRUE(con->alphaVisible());
  EXPECT_EQ(revealed, 1);

  // Taking the last entry out by hand reveals nothing.
  con->AddPreload(a);
  // The list holds an entry again, so this callback is kept, unlike the one at the start.
  con->set_onLoadedSources(onLoaded);
  con->RemovePreload(a);
  // A report from a widget no longer on the list must not set off the waiting callback, so the
  // count stays at 1.
  con->OnPreloaded(a);
  EXPECT_EQ(revealed, 1);
}

TEST_F(Panels, AParticleContainerLiftsItsRenderersAboveItsOrderOnce) {
  const Ref<MPanel> panel = Under<MPanel>("Panel", layer);
  panel->set_localSortOrder(90);
  const Ref<UI::MUI::MParticleCon> particles = Under<UI::MUI::MParticleCon>("Particles", panel);
  // Makes a renderer below the container with an order of its own, which the container has to keep
  // as a relative offset.
  const auto renderer = [&](int order) {
    const Ref<Engine::MeshRenderer> made =
        New<Engine::Node>("Effect", particles->node())->AddComponent<Engine::MeshRenderer>();
    made->set_sortingOrder(order);
    return made;
  };
  const Ref<Engine::MeshRenderer> first = renderer(0);
  const Ref<Engine::MeshRenderer> second = renderer(2);
  // Called by hand so that the container picks up the renderers just made.
  particles->OnChildrenChange();
  EXPECT_EQ(particles->sortOrder(), 190);
  // The base is the container's 190 plus 10, and a renderer's own order goes on top: 200 + 0 and
  // 200 + 2.
  EXPECT_EQ(first->sortingOrder(), 200);
  EXPECT_EQ(second->sortingOrder(), 202);
  EXPECT_EQ(particles->lastSortOrder(), 200);

  // Refreshing again, at orders below 100 too, never adds the offset twice.
  panel->set_localSortOrder(-50);
  panel->set_localSortOrder(-60);
  // 100 - 60 + 10 = 50. Two changes in a row show that the old base is taken off before the new
  // one is added.
  EXPECT_EQ(first->sortingOrder(), 50);
  panel->set_localSortOrder(90);

  // A renderer made later at an order of 100 or more keeps it as its own.
  const Ref<Engine::MeshRenderer> late = renderer(150);
  particles->OnChildrenChange();
  EXPECT_EQ(first->sortingOrder(), 200);
  // Its own 150 plus the base of 200. The earlier renderer stays at 200 although it went through
  // the same refresh.
  EXPECT_EQ(late->sortingOrder(), 350);

  particles->RefreshSelfRendererLayer(3);
  EXPECT_EQ(late->sortingLayerID(), 3);
}

TEST_F(Panels, ParticlesOfALowerPanelDrawBetweenItAndThePanelAbove) {
  const Ref<MPanel> bottom = Window("Bottom", 0, {0, 0, 80, 80}, Color::red);
  // The band reaches from 100 to 120, which leaves room for the particles at 110 below the next
  // panel at 130.
  bottom->set_thk(20);
  const Ref<MPanel> middle = Window("Middle", 30, {60, 60, 80, 80}, Color::green);
  const Ref<UI::MUI::MParticleCon> particles = Under<UI::MUI::MParticleCon>("Particles", bottom);

  // A yellow quad standing for a particle system, across both squares.
  const Ref<Engine::Node> effect = New<Engine::Node>("Effect", particles->node());
  effect->set_layer(Engine::Layers::UI);
  effect->set_localPosition(Vector3(70, 70, 0));
  // A unit quad scaled by 60 around (70, 70) covers 40 to 100 on both axes, so it overlaps both
  // squares.
  effect->set_localScale(Vector3(60, 60, 1));
  effect->AddComponent<Engine::MeshFilter>()->set_sharedMesh(
      Engine::Primitives::CreateMesh(Engine::PrimitiveType::Quad));
  const auto material = New<Engine::Material>(Engine::Shader::Find("Effect/AlphaBlended"));
  material->SetColor(Engine::Shader::PropertyToID("_TintColor"), Color::yellow);
  effect->AddComponent<Engine::MeshRenderer>()->set_sharedMaterial(material);
  particles->OnChildrenChange();
  EXPECT_EQ(effect->GetComponent<Engine::MeshRenderer>()->sortingOrder(), 110);
  EXPECT_EQ(middle->sortOrder(), 130);
  RunFrames(1);
  Shoot("particles_between_panels");
  // The expected yellow goes through Color32 so that it is rounded to eight bits a channel before
  // the comparison.
  EXPECT_EQ(Pixel(50, 50), Color(Color32(Color::yellow)));  // over the bottom square
  EXPECT_EQ(Pixel(90, 90), Color::green);                   // under the middle one
}

TEST_F(Panels, InACameraSpaceCanvasParticlesBetweenNestedPanelCanvasesKeepTheirOrder) {
  // As the game's UI camera has it: orthographic, clearing depth only, the canvas far in front of it and small.
  camera->set_orthographicSize(5);
  camera->set_clearFlags(Engine::CameraClearFlags::Depth);
  canvas->set_planeDistance(100);
  const Ref<MPanel> bottom = Window("Bottom", 0, {0, 0, 80, 80}, Color::red);
  bottom->set_thk(20);
  const Ref<MPanel> middle = Window("Middle", 30, {60, 60, 80, 80}, Color::green);
  const Ref<UI::MUI::MPanelTab> tab = Under<UI::MUI::MPanelTab>("Tab", middle);
  AddBox({120, 120, 20, 20}, &tab->node(), Color::blue);
  const Ref<UI::MUI::MParticleCon> particles = Under<UI::MUI::MParticleCon>("Particles", bottom);
  const Ref<Engine::Node> effect = New<Engine::Node>("Effect", particles->node());
  effect->set_layer(Engine::Layers::UI);
  // The negative z brings the quad nearer the camera than the panels. Ordering by distance would
  // put it in front of the middle panel, so the sort orders have to decide.
  effect->set_localPosition(Vector3(70, 70, -5));
  effect->set_localScale(Vector3(70, 70, 1));
  effect->AddComponent<Engine::MeshFilter>()->set_sharedMesh(
      Engine::Primitives::CreateMesh(Engine::PrimitiveType::Quad));
  const auto material = New<Engine::Material>(Engine::Shader::Find("Effect/AlphaBlended"));
  material->SetColor(Engine::Shader::PropertyToID("_TintColor"), Color::yellow);
  effect->AddComponent<Engine::MeshRenderer>()->set_sharedMaterial(material);
  particles->OnChildrenChange();
  EXPECT_EQ(effect->GetComponent<Engine::MeshRenderer>()->sortingOrder(), 110);
  RunFrames(1);
  Shoot("particles_between_camera_space_panels");
  // The quad covers 35 to 105. This point is in the bottom square alone, while the next one is in
  // the middle square too.
  EXPECT_EQ(Pixel(45, 45), Color(Color32(Color::yellow)));  // over the bottom square
  EXPECT_EQ(Pixel(90, 90), Color::green);                   // under the middle one
  EXPECT_EQ(Pixel(130, 130), Color::blue);                  // under the middle one's nested canvas
}

TEST_F(Panels, InACameraSpaceCanvasAFadingModelThatWritesDepthStaysUnderThePanelAbove) {
  camera->set_orthographicSize(5);
  camera->set_clearFlags(Engine::CameraClearFlags::Depth);
  canvas->set_planeDistance(100);
  const Ref<MPanel> bottom = Window("Bottom", 0, {0, 0, 80, 80}, Color::red);
  bottom->set_thk(20);
  Window("Middle", 30, {60, 60, 80, 80}, Color::green);
  const Ref<UI::MUI::MParticleCon> particles = Under<UI::MUI::MParticleCon>("Particles", bottom);
  // Nearer the camera than the canvas, blended, and writing depth as a model fading out does.
  const Ref<Engine::Node> model = New<Engine::Node>("Model", particles->node());
  model->set_layer(Engine::Layers::UI);
  model->set_localPosition(Vector3(70, 70, -5));
  model->set_localScale(Vector3(70, 70, 1));
  model->AddComponent<Engine::MeshFilter>()->set_sharedMesh(
      Engine::Primitives::CreateMesh(Engine::PrimitiveType::Quad));
  const auto material = New<Engine::Material>(Engine::Shader::Find("AlphaBlend/Standard"));
  // The model draws first, at 110, and leaves depth nearer than the canvas. If that depth still
  // counted when the middle panel draws at 130, the panel's pixels would be rejected.
  material->SetInt("_ZWrite", 1);
  model->AddComponent<Engine::MeshRenderer>()->set_sharedMaterial(material);
  particles->OnChildrenChange();
  EXPECT_EQ(model->GetComponent<Engine::MeshRenderer>()->sortingOrder(), 110);
  RunFrames(1);
  Shoot("fading_model_between_camera_space_panels");
  // The exact blended colour is left open; it is enough that the model changed the red beneath it.
  EXPECT_NE(Pixel(45, 45), Color::red);    // over the bottom square
  EXPECT_EQ(Pixel(90, 90), Color::green);  // under the middle one
}

TEST_F(Panels, ATemplatesPreloadListIsDroppedAtCreationAndTheContainerStaysShown) {
  const Ref<Engine::Node> asleep = New<Engine::Node>("Asleep", layer->node());
  // An inactive parent keeps the widgets below from waking, so the list can be filled as if it
  // came from a template.
  asleep->SetActive(false);
  const Ref<MCanvasCon> con = Under<MCanvasCon>("Con", asleep);
  const Ref<UI::MUI::MImage> icon = Under<UI::MUI::MImage>("Icon", con);
  con->set_preloadNotes({icon});
  int loaded = 0;
  // The list still holds the icon here, so the callback is kept and not dropped.
  con->set_onLoadedSources([&loaded] { ++loaded; });
  // Waking drops the list. The icon is never given a skin, so waiting for it would leave the
  // container hidden for good; the callback runs once at this point instead.
  asleep->SetActive(true);
  EXPECT_TRUE(con->IsPreloaded());
  EXPECT_TRUE(con->alphaVisible());
  EXPECT_EQ(loaded, 1);
}

}  // namespace
