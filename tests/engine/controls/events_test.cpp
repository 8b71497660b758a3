/*
 * Feeds mouse, touch and key input to a list that holds a button with an icon, and checks who
 * hears which events, in what order, and how often the button clicks. Input is given first and
 * takes effect in the frames run after it. Record writes what a node hears into one shared string
 * and Heard runs frames and takes that string away, so each check covers what came since the last
 * one. Points near 10, 10 lie in icon, item and list at once, and those from 150 on lie outside
 * all three.
 */
#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/events/event_trigger.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/graphics/mask.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

using enum UiEvent;
using namespace TestInput;

struct UiEvents : testing::Test, TestCanvas {
  UiEvents() : TestCanvas(Options::Display::None) {
    // The members are initialized by the time this body runs, so the button exists. They depend on
    // their order: item needs list, icon needs item, and button needs item.
    button->onClick().AddListener([this] { ++clicks; });
  }
  ~UiEvents() override { EXPECT_EQ(log.Errors(), ""); }

  void Record(const Ref<Node>& node, const std::string& name, std::initializer_list<UiEvent> kinds) {
    for (const UiEvent kind : kinds) {
      // A node counts as a handler for the kinds it listens to here; other kinds pass on to its
      // ancestors. The data is kept as well, so a test can look at an event after later ones have
      // come.
      node->GetOrAddComponent<EventTrigger>()->AddListener(kind, [=, this](const Ref<PointerEventData>& data) {
        heard += name + ":" + TypeOf<UiEvent>().NameOf(static_cast<int>(kind)) + " ";
        kept.push_back(data);
      });
    }
  }
  std::string Heard(int frames = 1) {
    RunFrames(frames);
    // Takes the record and leaves it empty in one step.
    return std::exchange(heard, "");
  }

  const Ref<Node> list = AddBox({0, 0, 150, 150});
  const Ref<Node> item = AddBox({0, 0, 50, 50}, list);
  const Ref<Node> icon = AddBox({0, 0, 20, 20}, item);
  const Ref<Button> button = item->AddComponent<Button>();
  int clicks = 0;
  std::string heard;
  std::vector<Ref<PointerEventData>> kept;
};

TEST_F(UiEvents, TheNearestHandlerGetsItAndNobodyAbove) {
  Record(item, "item", {PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick});
  Record(list, "list", {PointerEnter, PointerDown, PointerClick});
  Press({10, 10});
  // Entering concerns the whole chain, so item and list both hear it, while the press stops at the
  // nearest handler. The icon under the pointer handles nothing and is passed over.
  EXPECT_EQ(Heard(), "item:PointerEnter list:PointerEnter item:PointerDown ");
  Release({40, 40});
  EXPECT_EQ(Heard(3), "item:PointerUp item:PointerClick item:PointerExit ");
  EXPECT_EQ(clicks, 1);
  // The third event heard is the press. It must still hold its own position after the release at
  // 40, 40.
  EXPECT_EQ(kept[2]->position, Vector2(10, 10));
  EXPECT_EQ(kept[2]->pressEventCamera, camera);
}

TEST_F(UiEvents, OnlyAPressAndReleaseOverItClicksAndOnlyOnce) {
  Click({10, 10});
  Click({10, 10}, KeyCode::Mouse1);
  // Pressed inside and released outside, then the other way round, then pressed and cancelled:
  // none of them clicks, and neither does the right button above.
  Press({10, 10}), Release({100, 100});
  Press({100, 100}), Release({10, 10});
  Press({10, 10}), Finger(Kind::Cancel, {10, 10}, 0);
  RunFrames(12);
  EXPECT_EQ(clicks, 1);
  // Return clicks the button without any pointer.
  KeyDown(KeyCode::Return);
  RunFrames();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, ADragOfTheListReleasesTheButtonAndCancelsItsClick) {
  Record(item, "item", {PointerUp});
  Record(list, "list", {BeginDrag, Drag, EndDrag});
  Press({5, 5});
  RunFrames();
  // 7 pixels from the press is still too little for a drag; 30 is 25 away and starts one.
  Move({12, 5});
  EXPECT_EQ(Heard(), "");
  Move({30, 5});
  EXPECT_EQ(Heard(), "list:BeginDrag item:PointerUp list:Drag ");
  // Measured from the last position, 30 - 12, and not from the press.
  EXPECT_EQ(kept.back()->delta, Vector2(18, 0));
  Release({30, 5});
  EXPECT_EQ(Heard(), "list:EndDrag ");
  EXPECT_EQ(kept.back()->pointerCurrentRaycast.node, item);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEvents, FingersAreApartAndTargetsMayVanish) {
  Record(list, "list", {PointerUp, Drag});
  Press({100, 100}, 7), Press({190, 190}, 8), Press({10, 10}, 9);
  RunFrames();
  EXPECT_TRUE(events->IsPointerOverUi(7));
  EXPECT_FALSE(events->IsPointerOverUi(8));
  // Destroys the button and all its ancestors up to the list from within its own click. Finger 7
  // is still down on the list then, and its release later must reach nobody.
  button->onClick().AddListener([this] { list->DestroyNow(); });
  Release({10, 10}, 9);
  RunFrames();
  EXPECT_TRUE(events->IsPointerOverUi(9));
  Release({50, 100}, 7);
  EXPECT_EQ(Heard(2), "");
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, TheWheelScrollsOverTheUiAndItsPinchHitsNothing) {
  Record(list, "list", {Scroll, PointerDown});
  MoveMouse({10, 10});
  RunFrames();
  Wheel(2);
  // The press is recorded too, so a touch that stood in for the wheel would be heard here.
  EXPECT_EQ(Heard(), "list:Scroll ");
  EXPECT_EQ(Input::touchCount(), 0);
  MoveMouse({190, 190});
  RunFrames();
  Wheel(2);
  EXPECT_EQ(Heard(30), "");
}

TEST_F(UiEvents, OrderGroupsMasksAndRaycastersDecideTheHit) {
  const Ref<Node> cover = AddBox({0, 0, 200, 200}), stray = AddBox({60, 0, 20, 20}, item);
  const auto top = [](float x) { return EventSystem::Raycast({x, 10}).node; };
  EXPECT_EQ(top(10), cover);
  item->set_layer(Layers::UI);
  item->AddComponent<Canvas>()->overrideSorting = true;
  // Sorting for itself isn't enough: a nested canvas takes no hits until it has a raycaster of its
  // own.
  EXPECT_EQ(top(10), cover);
  item->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(top(10), icon);
  EXPECT_EQ(EventSystem::RaycastAll({10, 10}).size(), 4u);
  EXPECT_EQ(top(70), stray);
  // The stray box covers 60 to 80 while item ends at 50, so the mask cuts it off from hits as
  // well.
  item->AddComponent<Mask>();
  EXPECT_EQ(top(70), cover);
  icon->GetComponent<Graphic>()->raycastTarget = false;
  EXPECT_EQ(top(10), item);
  // Acts on item too, through the nested canvas between them.
  list->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(top(10), cover);
}

TEST_F(UiEvents, StatesShowAsATintOrASpriteAndLeaveTheGraphicAlone) {
  const Ref<Image> image = button->image();
  MoveMouse({10, 10});
  RunFrames();
  EXPECT_EQ(button->state(), SelectionState::Highlighted);
  KeyDown(KeyCode::Mouse0);
  // Long enough for the tint to finish its fade to the pressed colour.
  RunSeconds(0.2f);
  EXPECT_EQ(image->tint(), button->colors().pressedColor);
  EXPECT_EQ(image->color(), Color::white);
  KeyUp(KeyCode::Mouse0);
  RunFrames();
  EXPECT_EQ(button->state(), SelectionState::Selected);
  Tap({190, 190});
  EXPECT_EQ(button->state(), SelectionState::Normal);

  const auto grey = New<Sprite>(*Texture2D::grayTexture());
  button->set_transition(Transition::SpriteSwap);
  button->set_spriteState({.disabledSprite = grey});
  // Disables the button from an ancestor. The swapped sprite shows as an override, so the image's
  // own sprite stays empty, and the tap below adds no click.
  list->AddComponent<CanvasGroup>()->set_interactable(false);
  EXPECT_EQ(image->overrideSprite(), grey);
  EXPECT_FALSE(image->sprite());
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
