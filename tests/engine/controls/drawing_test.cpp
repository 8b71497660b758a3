/*
 * Draws small canvases into an offscreen target of 640 by 400 and checks the pixels read back, the
 * number of draw calls and the number of mesh rebuilds. Tests add boxes, images and labels below
 * the canvas's root, run frames and then sample the screen, so a change shows in a sample after a
 * frame has run and not before. Several tests compare two routes to the same picture: a mesh that
 * was moved or updated in part against one filled afresh. Places count from the parent's bottom
 * left corner, in canvas units that match the screen's pixels here.
 */
#include <algorithm>
#include <functional>

#include "base/text/text.h"
#include "base/text/utf8.h"
#include "engine/assets/resources.h"
#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/graphics/shadow.h"
#include "engine/controls/text/label.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_canvas.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

struct CanvasDrawing : testing::Test, TestCanvas {
  CanvasDrawing() : TestCanvas(Options::Display::Offscreen, 640, 400) {}
  // An error logged at any time during a test fails it here, so even drawing that no pixel check
  // covers has to go through without one.
  ~CanvasDrawing() override { EXPECT_EQ(log.Errors(), ""); }

  /// 16 pixels a side: a red border of 4 around a middle that is green on the left and blue on the right.
  static Ref<Sprite> Framed() {
    const auto texture = New<Texture2D>(16, 16);
    texture->set_filterMode(FilterMode::Point);
    // The index runs along the rows: 16 to a row, so 37 is x 5, y 2, which lies in the border and
    // is red.
    for (int i = 0; i < 256; ++i) {
      const int x = i % 16, y = i / 16;
      texture->SetPixel(x, y, x < 4 || x > 11 || y < 4 || y > 11 ? Color::red : x < 8 ? Color::green : Color::blue);
    }
    // The last argument is the border of 4 on all four sides, the same width as the red frame.
    // Sliced and tiled images keep that frame at its size and stretch or repeat the 8 by 8 middle.
    return New<Sprite>(*texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 100.f, Vector4::one * 4);
  }
  Ref<Image> AddImage(const Rect& place, const Ref<Sprite>& sprite, ImageType type, const Ref<Node>& parent = nullptr) {
    const auto image = Add<Image>(place, parent);
    image->set_sprite(sprite);
    image->set_type(type);
    return image;
  }
  // Runs frames before it reads. To check further points of the same picture, call Pixel directly,
  // so that no new frame comes in between and the draw calls still belong to the frame that was
  // sampled.
  Color Draw(int x, int y) {
    RunFrames();
    return Pixel(x, y);
  }
};

TEST_F(CanvasDrawing, Gallery) {
  const Ref<Sprite> framed = Framed(), round = Resources::Load<Sprite>("UI/Rounded");
  AddImage({10, 300, 100, 90}, framed, ImageType::Sliced);
  AddImage({120, 300, 100, 90}, framed, ImageType::Tiled);
  AddImage({230, 300, 100, 90}, framed, ImageType::Sliced)->set_fillCenter(false);
  // The sprite is square, so of the 140 by 90 place it fills 90 by 90 at the left, 340 to 430.
  // That is why 440 is expected to be black below.
  AddImage({340, 300, 140, 90}, framed, ImageType::Simple)->set_preserveAspect(true);
  AddImage({490, 300, 90, 90}, round, ImageType::Filled)->set_fillAmount(0.7f);

  const Ref<Node> outer = &AddImage({10, 130, 150, 150}, round, ImageType::Simple)->node();
  outer->AddComponent<Mask>();
  // Reaches from 85 to 235 on the screen, past the right edge of outer at 160. Its green child is
  // far larger than both masks, so green shows just where the two overlap: at 120 but neither at
  // 50, which is outer's own white, nor at 170.
  const Ref<Node> inner = AddBox({75, -20, 150, 100}, outer, Color::blue);
  inner->AddComponent<Mask>()->showMaskGraphic = false;
  AddBox({-200, -200, 600, 600}, inner, Color::green);
  AddBox({-20, 120, 300, 10}, outer, Color::red);
  const Ref<Node> window = AddBox({10, 20, 150, 90}, nullptr, Color::gray);
  window->AddComponent<RectMask>();
  // Covers 110 to 210 on the screen while the window ends at 160, so 155 is cyan and 165 is cut
  // off.
  AddBox({100, 50, 100, 100}, window, Color::cyan);

  const auto label = Add<Label>({0, 0, 400, 260}, AddBox({220, 20, 400, 260}, nullptr, {0.4f, 0.5f, 0.6f}));
  label->set_fontSize(24);
  // Mixes nested tags, a fractional size, a carriage return before the line end, an inline quad,
  // an unknown tag and a closing tag with no opening one. None of the pixels checked below lies in
  // the label; the log of errors and the saved picture speak for it.
  label->set_text(
      "The <b>quick</b> <color=#ffd040>brown <i>fox</i></color> jumps over the <size=36.5>lazy</size> dog."
      "\r\n旅人走过<color=lime>青色的群山</color>，在黄昏时分抵达了城门。[<quad size=24 width=2 />] <what> </b>");
  label->node().AddComponent<Outline>()->set_effectColor(Color::black);
  RunFrames();
  Shoot("gallery");

  // The sliced frame is 4 wide at any size: the image starts at 10, so 13 is the last red column
  // and 14 the first green one. The tiled image repeats its middle of 8 from 124 on: green from
  // 124 to 127, blue from 128 to 131, then green again at 132, hence blue at 129 and green at 133.
  const struct {
    int x, y;
    Color color;
  } expected[] = {
      {13, 345, Color::red},    {14, 345, Color::green},  {105, 345, Color::blue},
      {106, 345, Color::red},  // sliced
      {129, 345, Color::blue},  {133, 345, Color::green}, {280, 345, Color::black},
      {440, 345, Color::black},                                                      // tiled...
      {500, 330, Color::white}, {560, 370, Color::white}, {560, 320, Color::black},  // radial
      {120, 170, Color::green}, {50, 170, Color::white},  {157, 133, Color::black},
      {170, 170, Color::black},  // masks
      {120, 255, Color::red},   {170, 255, Color::black}, {155, 100, Color::cyan},
      {165, 100, Color::black},
  };
  for (const auto& [x, y, color] : expected) EXPECT_TRUE(LooksLike(Pixel(x, y), color)) << x << ", " << y;
}

// Each sample point belongs to the origin with the same index and must be filled for that origin
// alone. With a fifth filled, a horizontal fill from the first origin covers 0 to 20, which holds
// 10 but not 90; a full radial one sweeps 72 degrees about the middle.
TEST_F(CanvasDrawing, EachFillStartsAtItsOrigin) {
  const auto image = AddImage({0, 0, 100, 100}, nullptr, ImageType::Filled);
  image->set_fillAmount(0.2f);
  const struct {
    FillMethod method;
    Vector2 filled[4];
  } cases[] = {
      {FillMethod::Horizontal, {{10, 50}, {90, 50}}},
      {FillMethod::Vertical, {{50, 10}, {50, 90}}},
      {FillMethod::Radial90, {{5, 70}, {70, 95}, {95, 30}, {30, 5}}},
      {FillMethod::Radial180, {{10, 10}, {10, 90}, {90, 90}, {90, 10}}},
      {FillMethod::Radial360, {{40, 10}, {90, 40}, {60, 90}, {10, 60}}},
  };
  for (const auto& [method, filled] : cases) {
    // Relies on the order of the enumeration: the two straight methods come before the radial ones
    // and have two ends to start from, the radial ones four corners or sides. The entries left
    // over in filled stay zero and aren't sampled.
    const int origins = method < FillMethod::Radial90 ? 2 : 4;
    image->set_fillMethod(method);
    for (int origin = 0; origin < origins; ++origin) {
      image->set_fillOrigin(origin);
      RunFrames();
      for (int i = 0; i < origins; ++i)
        EXPECT_EQ(Pixel(filled[i].x, filled[i].y).r, i == origin) << int(method) << " from " << origin;
    }
  }
  // Goes on from what the loops left: a full radial fill from the last origin, the left side.
  // Turned clockwise it filled 10, 60 above the middle line; turned the other way it has to fill
  // 10, 40 below it.
  image->set_fillClockwise(false);
  EXPECT_EQ(Draw(10, 40).r, 1);
}

TEST_F(CanvasDrawing, SortingInterleavesCanvasesAndRenderers) {
  const Ref<Node> nested = AddBox({300, 180, 40, 40}, nullptr, Color::red);
  nested->set_layer(Layers::UI);
  const auto inner = nested->AddComponent<Canvas>();
  // Has no effect until overrideSorting is set further down. Until then the nested canvas draws at
  // its place among its siblings, which the two moves of the green box show.
  inner->sortingOrder = 10;
  const Ref<Node> later = AddBox({300, 180, 40, 40}, nullptr, Color::green);
  EXPECT_TRUE(LooksLike(Draw(320, 200), Color::green));
  later->set_siblingIndex(0);
  EXPECT_TRUE(LooksLike(Draw(320, 200), Color::red));
  // Puts the green box back on top, so that the red seen at the end can come from the override
  // alone and not from the order of the siblings.
  later->set_siblingIndex(1);

  const auto sparks = TestStage::AddSquare(TestStage::MakeMaterial(Color::blue, "Effect/AlphaBlended"), {0, 0, 500});
  sparks->node().set_layer(Layers::UI);
  // Lies between the outer canvas and the 10 of the nested one, so the renderer covers both boxes
  // at first and is covered by the red one once that sorts for itself.
  sparks->set_sortingOrder(5);
  EXPECT_TRUE(LooksLike(Draw(320, 200), Color::blue));
  inner->overrideSorting = true;
  EXPECT_TRUE(LooksLike(Draw(320, 200), Color::red));
}

// A graphic shows when its own layer and the layer of its nearest canvas are both visible; the
// third case hides a leaf on a visible layer through its canvas. Drawing and hits must agree, so
// both are checked against the same number, which is also the red of a white box or of the empty
// screen.
TEST_F(CanvasDrawing, TheLayersOfTheNearestCanvasAndOfTheGraphicHide) {
  const Ref<Node> panel = AddBox({}), leaf = AddBox({0, 0, 10, 10}, panel);
  panel->AddComponent<Canvas>();
  panel->AddComponent<GraphicRaycaster>();
  const int hidden = Layers::Water;
  for (const auto [panelLayer, leafLayer, shown] :
       {std::array{Layers::UI, 0, 1}, {Layers::UI, hidden, 0}, {hidden, Layers::UI, 0}, {Layers::UI, Layers::UI, 1}}) {
    panel->set_layer(panelLayer);
    leaf->set_layer(leafLayer);
    EXPECT_EQ(Draw(5, 5).r, shown);
    EXPECT_EQ(EventSystem::Raycast({5, 5}).node == leaf, shown);
  }
  // Without a camera the canvas still has to draw and be hit. The last case of the loop left both
  // layers visible, which the two checks below build on.
  canvas->set_worldCamera(nullptr);
  EXPECT_EQ(Draw(5, 5).r, 1);
  EXPECT_EQ(EventSystem::Raycast({5, 5}).node, leaf);
}

TEST_F(CanvasDrawing, OneAtlasIsOneDrawAndOnlyShapeAndColourRebuild) {
  const Ref<Sprite> sprite = Framed();
  const Ref<Node> panel = &AddImage({0, 0, 50, 50}, sprite, ImageType::Simple)->node();
  // Siblings with the same texture draw together with the panel, however they are shaped. The
  // label brings the font's texture and so the second draw call.
  for (int i = 0; i < 5; ++i) AddImage({100, 0, 20, 20}, sprite, ImageType::Sliced, panel);
  const auto label = Add<Label>({0, 100, 100, 30}, panel, {255, 255, 255, 1});
  label->set_text("text");
  const auto group = panel->AddComponent<CanvasGroup>();
  RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 2);

  // The count runs on across canvases and tests, so just the difference from a remembered value
  // means anything.
  const int64_t rebuilds = Canvas::meshRebuilds();
  group->set_alpha(0.5f);
  RectTransform::Of(*panel).set_anchoredPosition({0, 200});
  // The panel now starts at 0, 200, so 2, 202 is in its red border, and half of red over black
  // gives 0.5. Neither the fade nor the move may rebuild a mesh.
  EXPECT_TRUE(LooksLike(Draw(2, 202), {0.5f, 0, 0}));
  group->set_alpha(0);
  RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 0);
  EXPECT_EQ(Canvas::meshRebuilds(), rebuilds);

  // Text and size both change before the next frame and must share a single rebuild. The group is
  // still at alpha 0 here, so the rebuild is counted though nothing shows.
  label->set_text("a");
  label->rectTransform().set_sizeDelta({50, 50});
  RunFrames();
  EXPECT_EQ(Canvas::meshRebuilds(), rebuilds + 1);
}

TEST_F(CanvasDrawing, AMovingPanelShowsWhatItHoldsNowWhereItIsNow) {
  const Ref<Node> panel = AddBox({0, 0, 100, 50}, nullptr, Color::blue);
  const Ref<Node> left = AddBox({10, 10, 20, 20}, panel, Color::red);
  const Ref<Image> right = Add<Image>({50, 10, 20, 20}, panel, Color::red);
  const auto moveTo = [&](float x) { RectTransform::Of(*panel).set_anchoredPosition({x, 0}); };
  // Samples along y 20, a line that crosses both small boxes. One draw call is expected at every
  // step, also after the red box has left the panel.
  const auto expect = [&](std::initializer_list<std::pair<int, Color>> seen) {
    RunFrames();
    EXPECT_EQ(RenderStats::drawCalls(), 1);
    for (const auto& [x, color] : seen) EXPECT_TRUE(LooksLike(Pixel(x, 20), color)) << x;
  };
  expect({{20, Color::red}, {60, Color::red}, {90, Color::blue}});
  moveTo(200);
  expect({{20, Color::black}, {220, Color::red}, {260, Color::red}, {290, Color::blue}});
  moveTo(300);
  // Changed in the same frame as the move: the green box must get its new colour and its new
  // place, and the red one its new place without a change of its own.
  right->set_color(Color::green);
  expect({{320, Color::red}, {360, Color::green}});
  moveTo(400);
  expect({{420, Color::red}, {460, Color::green}, {320, Color::black}});

  // Left behind where it was, then still while the panel goes on.
  left->SetParent(root);
  // The red box left the panel when that stood at 400, so it stays at 410 to 430. Its old spot in
  // the panel, 520 by now, shows the panel's blue.
  moveTo(500);
  expect({{420, Color::red}, {520, Color::blue}, {560, Color::green}});
  moveTo(200);
  // The tint multiplies the colour without replacing it: half green over the panel's blue gives 0,
  // 0.5, 0.5.
  right->set_tint(Color::white.WithAlpha(0.5f));
  expect({{420, Color::red}, {220, Color::blue}, {260, {0, 0.5f, 0.5f}}, {560, Color::black}});
}

TEST_F(CanvasDrawing, APanelThatOnlyMovesLooksAsIfItWereBuiltAfresh) {
  const Ref<Node> panel = AddBox({100, 100, 120, 60}, nullptr, Color::blue);
  AddBox({10, 10, 30, 20}, panel, Color::red);
  const Ref<Image> mark = Add<Image>({70, 30, 20, 20}, panel, Color::green);
  // Ends with the colour it began with, yet marks the graphic as changed, so the mesh is built
  // again from the same content. The count checked below proves that it was.
  const auto rebuild = [&] {
    mark->set_color(Color::red);
    mark->set_color(Color::green);
    RunFrames();
  };
  const struct {
    const char* pose;
    Vector3 scale, angles;
  } poses[] = {{"scaled", {2, 1.5f, 1}, {}}, {"mirrored", {-1, 1, 1}, {}}, {"turned", Vector3::one, {0, 0, 30}}};
  for (const auto& [pose, scale, angles] : poses) {
    panel->set_localScale(scale);
    panel->set_localEulerAngles(angles);
    rebuild();
    const int64_t rebuilds = Canvas::meshRebuilds();
    // The fractions would bring out a difference in rounding between vertices that were moved and
    // vertices that were computed anew.
    RectTransform::Of(*panel).set_anchoredPosition({60.5f, 40.25f});
    RunFrames();
    EXPECT_EQ(Canvas::meshRebuilds(), rebuilds) << pose;
    const std::vector<Color32> moved = Graphics::screen().ReadPixels({0, 0, 640, 400});
    rebuild();
    EXPECT_GT(Canvas::meshRebuilds(), rebuilds) << pose;
    EXPECT_TRUE(moved == Graphics::screen().ReadPixels({0, 0, 640, 400})) << pose;
    // Back to the start, or the next pose would already stand where it is to be moved to and the
    // move would test nothing.
    RectTransform::Of(*panel).set_anchoredPosition({});
  }
}

// A graphic that changes among others that stay or only move rewrites its own share of the batch's mesh alone: what
// shows is what a mesh filled afresh shows, whichever of the changes come together.
TEST_F(CanvasDrawing, AGraphicThatChangesAmongOthersLooksAsIfAllWereBuiltAfresh) {
  const Ref<Sprite> sprite = Framed();
  const Ref<Node> still = &AddImage({10, 10, 40, 40}, sprite, ImageType::Simple)->node();
  const Ref<Image> changing = AddImage({60, 10, 40, 40}, sprite, ImageType::Sliced);
  const Ref<Node> moving = &AddImage({110, 10, 40, 40}, sprite, ImageType::Tiled)->node();
  const Ref<Image> last = AddImage({160, 10, 40, 40}, sprite, ImageType::Simple);
  // The changes add up, as nothing is undone between them, so each one starts from the picture the
  // last one left.
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"colour", [&] { changing->set_color(Color::green); }},
      {"tint", [&] { changing->set_tint(Color::white.WithAlpha(0.5f)); }},
      {"shape and move",
       [&] {
         // One piece changes its shape while its neighbour just moves, both within one frame.
         changing->rectTransform().set_sizeDelta({30, 20});
         RectTransform::Of(*moving).set_anchoredPosition({130.5f, 20.25f});
       }},
      {"two apart",
       [&] {
         // Changes the second and the fourth piece while the third, between them, moves back, so
         // the parts to rewrite don't lie side by side.
         changing->set_color(Color::yellow);
         last->set_color(Color::cyan);
         RectTransform::Of(*moving).set_anchoredPosition({110, 10});
       }},
  };
  RunFrames();
  for (const auto& [change, make] : changes) {
    make();
    RunFrames();
    EXPECT_EQ(RenderStats::drawCalls(), 1) << change;
    const std::vector<Color32> updated = Graphics::screen().ReadPixels({0, 0, 640, 400});
    // The first and the last piece gone, then back: nothing at either end is as the mesh holds it, so the mesh is
    // filled afresh from the same graphics.
    still->SetActive(false);
    last->node().SetActive(false);
    RunFrames();
    still->SetActive(true);
    last->node().SetActive(true);
    RunFrames();
    EXPECT_TRUE(updated == Graphics::screen().ReadPixels({0, 0, 640, 400})) << change;
    // Keeps the comparison from passing on two empty screens. The point is 15 into an image that
    // shows 16 texels on 40 units, so it reads column 6, in the green half.
    EXPECT_TRUE(LooksLike(Pixel(25, 30), Color::green)) << change;
  }
}

// A graphic that comes or goes among others leaves those before and after it as the mesh held them, moved into their
// new places: each shows its own colour where it stands, whatever comes and goes beside it.
TEST_F(CanvasDrawing, GraphicsThatComeAndGoAmongOthersLeaveTheOthersAsTheyWere) {
  const Color colours[] = {Color::red, Color::green, Color::blue, Color::yellow, Color::cyan, Color::magenta};
  std::vector<Ref<Node>> row;
  for (int i = 0; i < 6; ++i) row.push_back(AddBox({10.f + 50 * i, 10, 40, 40}, nullptr, colours[i]));
  // Switches all six boxes to the wanted state at once, so a single frame may see one box come
  // back and another go. Box 3, for example, covers 160 to 200 and is sampled at 180, where it
  // must be yellow or, when it's off, black.
  const auto expect = [&](const std::vector<int>& shown, const char* step) {
    for (int i = 0; i < 6; ++i) row[i]->SetActive(std::ranges::count(shown, i) > 0);
    RunFrames();
    EXPECT_EQ(RenderStats::drawCalls(), 1) << step;
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(LooksLike(Pixel(30 + 50 * i, 30), std::ranges::count(shown, i) ? colours[i] : Color::black))
          << step << ": " << i;
    }
  };
  expect({0, 1, 2, 3, 4, 5}, "all");
  expect({0, 1, 3, 4, 5}, "one gone in the middle");
  expect({1, 2, 3, 4, 5}, "that one back, and the first gone");
  expect({1, 2, 3}, "the last two gone");
  expect({0, 2, 4, 5}, "some back and others gone");
  expect({0, 1, 2, 3, 4, 5}, "all back");

  // Kept pieces that move as another goes are placed where they are now.
  row[1]->SetActive(false);
  RectTransform::Of(*row[0]).set_anchoredPosition({10, 60});
  RectTransform::Of(*row[5]).set_anchoredPosition({260, 60});
  RunFrames();
  EXPECT_TRUE(LooksLike(Pixel(30, 80), Color::red));
  EXPECT_TRUE(LooksLike(Pixel(280, 80), Color::magenta));
  // The first and the last box have left these places and the second is off, so a piece still
  // drawn from its old vertices would show here.
  for (const int x : {30, 80, 280}) EXPECT_TRUE(LooksLike(Pixel(x, 30), Color::black)) << x;
  EXPECT_TRUE(LooksLike(Pixel(230, 30), Color::cyan));
}

TEST_F(CanvasDrawing, WhatAMaskHidesCostsNoDrawUntilItComesIntoView) {
  const Ref<Node> mask = AddBox({100, 100, 100, 100}, nullptr, Color::gray);
  mask->AddComponent<Mask>();
  RectTransform& content = RectTransform::Of(*New<Node>("Content", *mask));
  content.Place(Vector2::zero, Vector2::zero, {100, 100});
  const Ref<Node> near = AddBox({10, 10, 20, 20}, &content.node(), Color::red);
  // Stands between the two red boxes in drawing order and has another texture, so drawing it would
  // split them into two draw calls. It begins at 300 on the screen while the mask ends at 200.
  const Ref<Node> far = &AddImage({200, 10, 20, 20}, Framed(), ImageType::Simple, &content.node())->node();
  const Ref<Node> next = AddBox({50, 10, 20, 20}, &content.node(), Color::red);
  // The mask raises the stencil, both boxes draw as one past the picture between them, and the mask lowers it.
  EXPECT_TRUE(LooksLike(Draw(120, 120), Color::red));
  EXPECT_EQ(RenderStats::drawCalls(), 3);
  EXPECT_TRUE(LooksLike(Pixel(302, 112), Color::black));

  // The mask glides over the picture while the content stays where it was on screen.
  RectTransform::Of(*mask).set_anchoredPosition({300, 100});
  // Makes up for the mask's step of 200, so the picture is again at 300, now inside the mask, and
  // the first red box is again at 110, now outside.
  content.set_anchoredPosition({-200, 0});
  EXPECT_TRUE(LooksLike(Draw(302, 112), Color::red));
  EXPECT_TRUE(LooksLike(Pixel(120, 120), Color::black));

  // Keeps its place on the screen but is no longer below the mask, so it shows again at once.
  near->SetParent(root);
  EXPECT_TRUE(LooksLike(Draw(120, 120), Color::red));

  // Moved in and changed in one frame.
  content.set_anchoredPosition({-40, 0});
  next->GetComponent<Image>()->set_color(Color::green);
  EXPECT_TRUE(LooksLike(Draw(320, 120), Color::green));
  EXPECT_TRUE(LooksLike(Pixel(462, 112), Color::black));

  // A mask whose graphic draws nothing lets nothing below it show, so the one draw call left is
  // the box that moved out to the root.
  mask->GetComponent<Image>()->set_color(Color::clear);
  RunFrames();
  EXPECT_EQ(RenderStats::drawCalls(), 1);
  EXPECT_TRUE(LooksLike(Pixel(320, 120), Color::black));
}

// Two children of a fully transparent mask: the plain box is hidden with it, while the panel whose
// canvas overrides the sorting escapes it and makes up the single draw call.
TEST_F(CanvasDrawing, BelowAMaskThatDrawsNothingOnlyACanvasWithItsOwnSortingShows) {
  const Ref<Node> mask = AddBox({0, 0, 100, 100}, nullptr, Color::clear);
  mask->AddComponent<Mask>();
  AddBox({50, 10, 20, 20}, mask, Color::red);
  const Ref<Node> panel = AddBox({10, 10, 20, 20}, mask, Color::green);
  panel->set_layer(Layers::UI);
  panel->AddComponent<Canvas>()->overrideSorting = true;
  EXPECT_TRUE(LooksLike(Draw(20, 20), Color::green));
  EXPECT_TRUE(LooksLike(Pixel(60, 20), Color::black));
  EXPECT_EQ(RenderStats::drawCalls(), 1);
}

TEST_F(CanvasDrawing, AMaskLeavesInWhatAPerspectiveBringsIntoIt) {
  camera->set_orthographic(false);
  const Ref<Node> mask = AddBox({220, 100, 200, 200}, nullptr, Color::gray);
  mask->AddComponent<Mask>()->showMaskGraphic = false;
  // Beside the mask in the canvas's plane, but as far again behind it, and so half as far from the middle. The canvas
  // measures 400 units from the bottom of the camera's view to the top.
  RectTransform& beside = RectTransform::Of(*AddBox({280, 90, 60, 20}, mask, Color::green));
  // The depth equals the camera's distance from the canvas, 200 / tan 30, about 346, so offsets
  // from the middle at 320 are halved. The box spans 500 to 560 in its plane and is seen at 410 to
  // 440, across the mask's edge at 420: green at 415, cut off at 425. Judged by its place in the
  // plane alone it would be dropped.
  beside.set_anchoredPosition3D({280, 90, 200.f / std::tan(30.f * Math::Deg2Rad)});
  EXPECT_TRUE(LooksLike(Draw(415, 200), Color::green));
  EXPECT_TRUE(LooksLike(Pixel(425, 200), Color::black));
}

TEST_F(CanvasDrawing, OverridesMayMarkAndDestroyDuringARebuild) {
  struct Restless : Label {
    // Changes the text from within the notice that the text has changed. That has to come to rest
    // once no blank is left to replace.
    void SetVerticesDirty() override {
      Label::SetVerticesDirty();
      set_text(Text::Replace(text(), " ", "_"));
    }
    void OnPopulateMesh(VertexBuilder& mesh) override {
      Label::OnPopulateMesh(mesh);
      // The first two builds ask for another one while a build is running; the third destroys the
      // node from inside it. Nothing may touch the object after that call.
      ++builds < 3 ? SetVerticesDirty() : node().DestroyNow();
    }
    int builds = 0;
  };
  const auto label = Add<Restless>({0, 0, 100, 100});
  label->set_text("a b");
  EXPECT_EQ(label->text(), "a_b");
  RunFrames(2);
  // Two frames, two builds: a mark set during a rebuild counts for the next frame and doesn't
  // repeat the build within the same one.
  EXPECT_EQ(label->builds, 2);
  RunFrames(2);
  // The reference turns false once its node is destroyed.
  EXPECT_FALSE(label);
}

TEST_F(CanvasDrawing, AwkwardTextsDrawSomething) {
  const auto label = Add<Label>({0, 0, 640, 400});
  label->set_fontSize(20);
  // Looks at the upper left corner of the screen, where the text begins; rows count from the
  // bottom, so the top 30 start at 370.
  const auto hasInk = [] {
    return std::ranges::any_of(Graphics::screen().ReadPixels({0, 370, 100, 30}), [](Color32 at) { return at.r > 128; });
  };
  // Bytes that are no valid UTF-8, including sequences that break off; tags that are unopened,
  // unclosed or have no usable value; and two very long runs without a blank to wrap at.
  for (const std::string& text : {std::string("\xFF\xC3 \xE4\xB8"), std::string("</b><i><color=red><size=x>a</size><"),
                                  std::string(10'000, 'W'), std::string(10'000, '<')}) {
    for (const auto mode : {HorizontalWrapMode::Wrap, HorizontalWrapMode::Overflow}) {
      label->set_text(text);
      label->set_horizontalOverflow(mode);
      RunFrames();
      EXPECT_TRUE(hasInk()) << text.substr(0, 40);
    }
  }
}

TEST_F(CanvasDrawing, TextLooksTheSameInTheFrameThatRepacksItsFont) {
  const auto label = Add<Label>({0, 0, 100, 30});
  label->set_text("旅人 abc");
  RunFrames();
  const std::vector<Color32> before = Graphics::screen().ReadPixels({0, 0, 100, 30});

  int notices = 0;
  Font::textureRebuilt().AddListener([&](const Ref<Font>&) { ++notices; });
  // Lies to the right of the 640 visible columns, so it fills the font's texture without touching
  // the pixels compared.
  const auto flood = Add<Label>({1000, 0, 100, 100});
  flood->set_verticalOverflow(VerticalWrapMode::Overflow);
  flood->set_fontSize(200);
  std::string text;
  // 150 different characters at size 200 need as many large glyphs, enough to force one repacking.
  // The first label's glyphs move within the texture then, and its mesh has to follow before the
  // frame is drawn.
  for (char32_t code = 0x4E00; code < 0x4E00 + 150; ++code) Utf8::Append(text, code);
  flood->set_text(text);
  RunFrames();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(Graphics::screen().ReadPixels({0, 0, 100, 30}) == before);
  EXPECT_EQ(Cast<Texture2D>(label->mainTexture())->GetPixel(0, 0).a, 0);
}

}  // namespace
}  // namespace Engine
