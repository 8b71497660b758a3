/*
 * Checks the UI helpers against values worked out by hand: colour and flag texts, rounding, quad
 * geometry, searching and cloning of nodes and widgets, sorted lists, and copying members between
 * classes. Pure calculations run on their own. Tests that make nodes, sprites or components first
 * declare a `TestEngine`, so that it is built before these objects and destroyed after them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/render/texture/texture_2d.h"
#include "support/test_engine.h"
#include "ui/framework/core/list_util.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/tween/ff_tween.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vector2;
using UI::UIUtil;

TEST(UiHelpers, ColoursAreReadAsRgbAndWrittenAsRgbaWithoutLeadingZeros) {
  const Color orange(1.f, 128.f / 255.f, 0.f, 1.f);
  // The prefix is optional. With eight digits the first two are dropped, so "#80FF8000" is still
  // opaque.
  for (const char* text : {"#FF8000", "FF8000", "0xFF8000", "0XFF8000", "#80FF8000"}) {
    EXPECT_EQ(UIUtil::NewColor(text), orange) << text;
  }
  EXPECT_EQ(UIUtil::NewColor(""), Color::white);
  // The top byte of a number is ignored in the same way: 0x12 does not become the alpha.
  EXPECT_EQ(UIUtil::NewColor(0x12FF8000), orange);
  EXPECT_THROW(UIUtil::NewColor("orange"), FormatError);

  // The packed bits read as a signed number; the text shows the bits.
  EXPECT_EQ(UIUtil::ColorToInt(Color::red), -16776961);
  EXPECT_EQ(UIUtil::ColorToStr(Color::red), "0xFF0000FF");
  EXPECT_EQ(UIUtil::ColorToStr(Color(0, 0, 0, 0)), "0x0");
  EXPECT_EQ(UIUtil::ColorToInt(Color(0, 0, 0, 0.5f)), 128) << "127.5 rounds to even";
  EXPECT_EQ(UIUtil::ColorToInt(Color(0, 0, 0, 0.502f)), 128);
  // This is a tie between 1 and 2; cutting the fraction off would give 1.
  EXPECT_EQ(UIUtil::ColorToInt(Color(0, 0, 0, 1.5f / 255.f)), 2);
  // A bright or odd colour gives each channel its own byte, full or empty, and never spills into the next.
  EXPECT_EQ(static_cast<uint32_t>(UIUtil::ColorToInt(Color(2.f, -1.f, 0.f, 1.f))), 0xFF0000FFu);
  // A channel that is not a number counts as empty, so only the alpha byte is left, and the text
  // drops the zeros before it.
  EXPECT_EQ(UIUtil::ColorToStr(Color(0.f, 0.f, std::nanf(""), 1.f)), "0xFF");
}

TEST(UiHelpers, FlagTextsAndRounding) {
  EXPECT_TRUE(UIUtil::ConvertStrToBool("1"));
  EXPECT_TRUE(UIUtil::ConvertStrToBool("true"));
  EXPECT_FALSE(UIUtil::ConvertStrToBool("TRUE"));
  EXPECT_FALSE(UIUtil::ConvertStrToBool(std::nullopt));
  EXPECT_EQ(UIUtil::ConvertBoolToStr(true), "true");
  // False is written as no text at all, which reads back as false.
  EXPECT_EQ(UIUtil::ConvertBoolToStr(false), std::nullopt);

  // Halves move away from zero, so the positive and the negative value mirror each other.
  EXPECT_FLOAT_EQ(UIUtil::CalEffectiveValue(2.345f, 2), 2.35f);
  EXPECT_FLOAT_EQ(UIUtil::CalEffectiveValue(-2.345f, 2), -2.35f);
  EXPECT_FLOAT_EQ(UIUtil::CalEffectiveValue(2.5f, 0), 3.f);
  // A negative number of digits counts as zero digits.
  EXPECT_FLOAT_EQ(UIUtil::CalEffectiveValue(2.345f, -3), 2.f) << "no division by zero";
  // A factor of 10^40 does not fit a float, so the value comes back unchanged.
  EXPECT_FLOAT_EQ(UIUtil::CalEffectiveValue(2.345f, 40), 2.345f) << "no overflow";
}

TEST(UiHelpers, QuadCornersAndBorders) {
  std::array<Vector2, 4> corners;
  // The second argument is the pivot's distance from the lower left corner, so that corner is (10
  // - 2, 10 - 1). The others follow as upper left, upper right and lower right. A full turn must
  // give exact numbers, with no error from sine and cosine.
  UIUtil::CalPosArray({10, 10}, {2, 1}, 4, 2, 360.f, corners);
  EXPECT_EQ(corners, (std::array<Vector2, 4>{Vector2(8, 9), Vector2(8, 11), Vector2(12, 11), Vector2(12, 9)}));
  // With the pivot at the corner itself, the upper right corner (4, 2) turns by 90 degrees to (-2,
  // 4).
  UIUtil::CalPosArray({0, 0}, {0, 0}, 4, 2, 90.f, corners);
  EXPECT_NEAR(corners[2].x, -2.f, 1e-5f);
  EXPECT_NEAR(corners[2].y, 4.f, 1e-5f) << "counter-clockwise";

  // The left and right borders need 60 of a width of 40, so both shrink by 40/60 to 20. Top and
  // bottom need 10 of 100 and stay as they are.
  const Engine::Vector4 borders = UIUtil::GetAdjustedBorders({30, 5, 30, 5}, {0, 0, 40, 100});
  EXPECT_EQ(borders, Engine::Vector4(20, 5, 20, 5));
}

TEST(UiHelpers, ASlicedSpriteIsNineQuadsColumnByColumn) {
  TestEngine engine;
  const auto texture = New<Engine::Texture2D>(32, 32);
  const auto sprite = New<Engine::Sprite>(*texture, Engine::Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 100.f,
                                          Engine::Vector4(8, 8, 8, 8));
  // Nine quads of four corners need 36 entries; the lists must have that size beforehand.
  const auto positions = New<List<Vector2>>(std::vector<Vector2>(36));
  const auto uvs = New<List<Vector2>>(std::vector<Vector2>(36));
  UIUtil::GenerateSlicedSprite(sprite, {0, 0, 100, 50}, *positions, *uvs, nullptr);
  EXPECT_EQ(positions->At(0), Vector2(0, 0));
  EXPECT_EQ(positions->At(2), Vector2(8, 8));
  // The columns start at x 0, 8 and 92 and the rows at y 0, 8 and 42. Quad 4 is the middle one,
  // and its corner 2 is the upper right, at (92, 42).
  EXPECT_EQ(positions->At(4 * 4 + 2), Vector2(92, 42)) << "the centre quad";
  EXPECT_EQ(positions->At(35), Vector2(100, 42));
  // The border of 8 on a texture of 32 gives 0.25.
  EXPECT_EQ(uvs->At(4 * 4), Vector2(0.25f, 0.25f));

  const auto untouched = New<List<Vector2>>(std::vector<Vector2>(35));
  UIUtil::GenerateSlicedSprite(sprite, {0, 0, 100, 50}, *untouched, *uvs, nullptr);
  // A write would have put (8, 8) here, so a zero shows that nothing was touched.
  EXPECT_EQ(untouched->At(2), Vector2()) << "too short a list is left alone";
}

TEST(UiHelpers, DeepSearchPrefersADirectChildThenTheFirstSubtree) {
  TestEngine engine;
  const Ref<UIUtil> util = New<UIUtil>();
  const Ref<Node> root = New<Node>("Root");
  Node& first = *New<Node>("First", *root);
  Node& deep = *New<Node>("Target", *New<Node>("Inner", first));
  New<Node>("Target", *New<Node>("Second", *root));
  // The hit under `First` lies one level deeper than the one under `Second`, yet it wins: the
  // first subtree is searched to its end before the next one.
  EXPECT_EQ(util->FindTfChild(root, "Target", true), &deep);
  EXPECT_EQ(util->FindTfChild(root, "Target", false), nullptr);
  Node& direct = *New<Node>("Target", *root);
  // The direct child was added last and still comes before both deeper nodes.
  EXPECT_EQ(util->FindTfChild(root, "Target", true), &direct);
  EXPECT_EQ(util->FindTfChild(root, "", true), nullptr);
  EXPECT_EQ(util->FindInParents<Engine::RectTransform>(&deep), nullptr);
  Engine::RectTransform::Of(first);
  EXPECT_EQ(util->FindInParents<Engine::RectTransform>(&deep).get(), &Engine::RectTransform::Of(first));
}

TEST(UiHelpers, ACloneKeepsTheSourcesLayoutUnderAnotherParent) {
  TestEngine engine;
  const Ref<UIUtil> util = New<UIUtil>();
  const Ref<Node> panel = New<Node>("Panel"), other = New<Node>("Other");
  // The new parent has another size and other anchors, so a layout recomputed from positions on
  // screen would differ from the source's.
  Engine::RectTransform::Of(*other).Place({1, 1}, {-5, -5}, {300, 200});
  Node& item = *New<Node>("Item", *panel);
  Engine::RectTransform& layout = Engine::RectTransform::Of(item);
  layout.Place({0, 0}, {10, 20}, {30, 40});
  item.set_localScale({2, 2, 1});

  // This copies the panel itself and gives the copy the name; `CLone` below takes the name as that
  // of a child to copy.
  const Ref<Node> copy = util->TryCLone(panel, other, "Copy");
  EXPECT_EQ(copy->name(), "Copy");
  EXPECT_EQ(util->TryCLone(panel, other, "Copy"), copy) << "found, not copied again";
  const Ref<Node> itemCopy = util->CLone(panel, other, "Item");
  const Engine::RectTransform& copied = Engine::RectTransform::Of(*itemCopy);
  EXPECT_EQ(copied.anchoredPosition(), layout.anchoredPosition());
  EXPECT_EQ(copied.sizeDelta(), layout.sizeDelta());
  EXPECT_EQ(copied.anchorMin(), layout.anchorMin());
  EXPECT_EQ(itemCopy->localScale(), item.localScale());
  EXPECT_EQ(itemCopy->parent(), other);
  EXPECT_EQ(util->CLone(panel, other, "Missing"), nullptr);
}

TEST(UiHelpers, WidgetsAreFoundAndClonedAsTheirNodesAre) {
  TestEngine engine;
  const Ref<UIUtil> util = New<UIUtil>();
  const Ref<Node> panel = New<Node>("Panel"), other = New<Node>("Other");
  const Ref<UI::MUI::MUIBase> source = panel->AddComponent<UI::MUI::MUIBase>();
  const Ref<UI::MUI::MUIBase> target = other->AddComponent<UI::MUI::MUIBase>();
  // The extra row puts the item out of reach of a shallow search, while cloning by name still
  // finds it.
  Node& item = *New<Node>("Item", *New<Node>("Row", *panel));
  const Ref<UI::MUI::MUIBase> itemWidget = item.AddComponent<UI::MUI::MUIBase>();
  New<Node>("Bare", *panel);

  EXPECT_EQ(util->FindChild(source, "Item", true), itemWidget);
  EXPECT_EQ(util->FindChild(source, "Item", false), nullptr);
  EXPECT_EQ(util->FindChild(source, "Bare", false), nullptr) << "a node without a widget";

  const Ref<UI::MUI::MUIBase> copy = util->TryCLone(source, target, "Copy");
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->node().name(), "Copy");
  EXPECT_EQ(copy->node().parent(), other);
  EXPECT_EQ(util->TryCLone(source, target, "Copy"), copy) << "found, not copied again";
  // The parent may be given as a widget or as its node, and both find the same copy.
  EXPECT_EQ(util->TryCLone(source, other, "Copy"), copy);
  const Ref<UI::MUI::MUIBase> itemCopy = util->CLone(source, target, "Item");
  ASSERT_TRUE(itemCopy);
  EXPECT_NE(itemCopy, itemWidget);
  EXPECT_EQ(itemCopy->node().parent(), other);
  EXPECT_EQ(util->CLone(nullptr, target, ""), nullptr);
}

TEST(UiHelpers, StateBlocksCompareByTheirFourTexts) {
  UI::StateBlock block{"n", "h", "p", "d"};
  EXPECT_EQ(block, (UI::StateBlock{"n", "h", "p", "d"}));
  block.set_pressedState("other");
  EXPECT_NE(block, (UI::StateBlock{"n", "h", "p", "d"}));
  EXPECT_EQ(UI::StateBlock::emptyStateBlock, UI::StateBlock());
  // No text is not an empty text.
  EXPECT_NE(UI::StateBlock::emptyStateBlock, (UI::StateBlock{"", "", "", ""}));
  EXPECT_EQ(UI::StateBlock::emptyStateBlock.normalState(), std::nullopt);
}

}  // namespace

namespace {

// The list helpers order and search by `GetCompareFlag`; the tag only tells elements with equal
// keys apart.
struct Keyed {
  int key;
  char tag;
  int GetCompareFlag() const { return key; }
};

TEST(UiHelpers, SortedListsAreSearchedAndFilledByKey) {
  std::vector<Keyed> list = {{1, 'a'}, {2, 'b'}, {2, 'c'}, {3, 'd'}};
  // The list becomes 1a, 2e, 2b, 2c, 3d, so a new element goes ahead of older ones with its key.
  EXPECT_EQ(UI::ListUtil::BInsert(list, {2, 'e'}), 1) << "before the equal keys";
  EXPECT_EQ(list[1].tag, 'e');
  int index = -1;
  // Nothing is found, but the index is still set, here to the list's size, since 4 is above every
  // key.
  EXPECT_EQ(UI::ListUtil::BFind(list, 4, index), nullptr);
  EXPECT_EQ(index, 5) << "where it would go";
  EXPECT_EQ(UI::ListUtil::BFind(list, 3)->tag, 'd');
  EXPECT_EQ(UI::ListUtil::BIndexOf(list, 1), 0);
  EXPECT_EQ(UI::ListUtil::BIndexOf(std::vector<Keyed>{}, 1), -1);
}

}  // namespace

namespace {

TEST(UiHelpers, MembersAreCopiedByNameBetweenClasses) {
  TestEngine engine;
  const Ref<Node> node = New<Node>("Prop");
  const Ref<FFTweenScale> source = node->AddComponent<FFTweenScale>();
  source->to = {3, 3, 3};
  source->lifeTime = 2.5f;
  source->style = FFTweenStyle::PingPong;
  source->set_enabled(false);
  const Ref<FFTweenPosition> target = node->AddComponent<FFTweenPosition>();
  // The two classes need no common layout: members are matched by name, and the target keeps
  // whatever has no match.
  UIUtil::BindJsonPro(source, target);
  EXPECT_FALSE(target->enabled()) << "properties are copied as well as fields";
  EXPECT_EQ(target->to, Engine::Vector3(3, 3, 3));
  EXPECT_EQ(target->lifeTime, 2.5f);
  EXPECT_EQ(target->style, FFTweenStyle::PingPong);
  EXPECT_EQ(target->positionType, FFPositionType::Local) << "a member the source lacks keeps its value";
  // A null source has to be accepted without an exception.
  UIUtil::BindJsonPro(nullptr, target);
}

}  // namespace
