#include <gmock/gmock.h>

#include "base/type_builder.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/graphics/image.h"
#include "engine/controls/text/label.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

std::string s_trace;
/// Creations that came outside the activating call, or before the whole tree existed.
std::string s_faults;
/// Set around the call that is meant to bring the tree to life.
bool s_inCall = false;

std::string TakeTrace() { return std::exchange(s_trace, ""); }

/// Notes its creation, whether that came inside the activating call and whether the whole tree existed by then, and
/// then does what the test asked of it.
struct Recorder : Component {
  static void Register() {
    TypeBuilder<Recorder> type;
    type.Base<Component>();
    type.Creatable();
  }

  void OnCreate() override {
    Node& top = node().root();
    s_trace += node().name() + ' ';
    if (!s_inCall) s_faults += node().name() + " outside ";
    if (!top.FindInTree("leaf") || !top.FindInTree("last")) s_faults += node().name() + " partial ";
    std::exchange(reaction, nullptr).TryInvoke(*this);
  }
  void OnUpdate() override { s_trace += node().name() + ".update "; }
  void OnLateUpdate() override { s_trace += node().name() + ".late "; }
  void OnDestroy() override { s_trace += node().name() + ".destroy "; }

  Delegate<void(Recorder&)> reaction;
};

/// root, with mid (holding leaf) and last below it, as a template. Every node records.
struct Tree {
  Tree() {
    Recorder::Register();
    for (Node* node : {root.get(), mid.get(), leaf.get(), last.get()}) node->AddComponent<Recorder>();
  }
  Ref<Recorder> On(const Ref<Node>& node) const { return node->GetComponent<Recorder>(); }

  Ref<Node> root = New<Node>(Node::Detached{}, "root");
  Ref<Node> mid = New<Node>("mid", *root);
  Ref<Node> leaf = New<Node>("leaf", *mid);
  Ref<Node> last = New<Node>("last", *root);
};

template <class F>
void Activating(F call) {
  s_inCall = true;
  call();
  s_inCall = false;
}

TEST(Lifecycle, CreationRunsOnceInsideTheActivatingCallAfterTheWholeTreeExists) {
  TestEngine engine;
  const auto holder = New<Node>("holder");
  const std::pair<const char*, Delegate<void(Tree&)>> ways[] = {
      {"added to a scene", [](Tree& tree) { Scenes::active().Add(*tree.root); }},
      {"given a parent", [&](Tree& tree) { tree.root->SetParent(holder); }},
      {"switched on",
       [&](Tree& tree) {
         tree.root->SetActive(false);
         tree.root->SetParent(holder);
         Activating([&] { tree.root->SetActive(true); });
       }},
      {"cloned",
       [&](Tree& tree) {
         tree.root->SetParent(holder);
         TakeTrace();
         Activating([&] { tree.root->Clone(holder); });
       }},
  };
  for (const auto& [way, bring] : ways) {
    Tree tree;
    EXPECT_EQ(TakeTrace(), "") << way;
    Activating([&] { bring(tree); });
    EXPECT_EQ(TakeTrace(), "root mid leaf last ") << way;
    EXPECT_EQ(std::exchange(s_faults, ""), "") << way;
    // Never again, however often it is switched or moved.
    tree.root->SetActive(false);
    tree.root->SetActive(true);
    tree.root->SetParent(nullptr);
    engine.RunFrames();
    EXPECT_THAT(TakeTrace(), testing::Not(testing::HasSubstr("last "))) << way;
    tree.root->DestroyNow();
    TakeTrace();
  }
}

TEST(Lifecycle, TheCreationWalkRechecksActivenessAsHooksSwitchNodes) {
  TestEngine engine;
  TakeTrace();  // what the tear-down of the test before traced
  const std::tuple<const char*, const char*, Delegate<void(Tree&)>, const char*> cases[] = {
      {"root switches a child off", "root", [](Tree& tree) { tree.mid->SetActive(false); }, "root last "},
      {"a child switches itself off", "mid", [](Tree& tree) { tree.mid->SetActive(false); }, "root mid last "},
      {"a child switches its sibling off", "leaf", [](Tree& tree) { tree.last->SetActive(false); }, "root mid leaf "},
      {"root switches an inactive child on", "root", [](Tree& tree) { tree.last->SetActive(true); },
       "root last mid leaf "},
      {"a child destroys a later one", "mid", [](Tree& tree) { tree.last->DestroyNow(); }, "root mid leaf "},
      {"a child moves a later one away", "leaf",
       [](Tree& tree) { tree.last->SetParent(New<Node>(Node::Detached{}, "away")); }, "root mid leaf "},
  };
  for (const auto& [what, where, reaction, expected] : cases) {
    Tree tree;
    if (std::string_view(what).ends_with("inactive child on")) tree.last->SetActive(false);
    const Ref<Node> node = std::string_view(where) == "root" ? tree.root : tree.root->FindInTree(where);
    tree.On(node)->reaction = [&tree, reaction](Recorder&) { reaction(tree); };
    Activating([&] { Scenes::active().Add(*tree.root); });
    EXPECT_EQ(TakeTrace(), expected) << what;
    tree.root->DestroyNow();
    TakeTrace();
  }

  // What a hook kept from coming to life comes to life when it is switched on, and only then.
  Tree tree;
  tree.On(tree.root)->reaction = [&](Recorder&) { tree.mid->SetActive(false); };
  Scenes::active().Add(*tree.root);
  TakeTrace();
  Activating([&] { tree.mid->SetActive(true); });
  EXPECT_EQ(TakeTrace(), "mid leaf ");
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndDestroyNowDoesNot) {
  TestEngine engine;
  Tree tree;
  Scenes::active().Add(*tree.root);
  engine.RunFrames();
  TakeTrace();

  // Asked during the updates, it is still there for the late updates of that frame, and gone after them.
  tree.On(tree.mid)->reaction = nullptr;
  const auto asker = tree.root->AddComponent<Recorder>();
  TakeTrace();
  struct Asker : Component {
    void OnUpdate() override {
      if (target) std::exchange(target, nullptr)->Destroy();
      if (twice) twice->Destroy(), twice->Destroy();
    }
    Ref<Node> target;
    Ref<Component> twice;
  };
  const auto destroyer = tree.root->AddComponent<Asker>();
  destroyer->target = tree.mid;
  destroyer->twice = tree.On(tree.last);
  engine.RunFrames();
  EXPECT_EQ(TakeTrace(),
            "root.update mid.update leaf.update last.update root.update root.late mid.late leaf.late "
            "last.late root.late mid.destroy leaf.destroy last.destroy ");
  EXPECT_TRUE(!tree.mid && !tree.leaf && tree.last && tree.last->components().size() == 0);
  destroyer->twice = nullptr;

  // At once, with the hooks run inside the call; a later deferred request for it changes nothing.
  const Ref<Recorder> rootRecorder = tree.On(tree.root);
  rootRecorder->Destroy();
  rootRecorder->DestroyNow();
  EXPECT_EQ(TakeTrace(), "root.destroy ");
  EXPECT_FALSE(rootRecorder);
  engine.RunFrames();
  EXPECT_EQ(TakeTrace(), "root.update root.late ");

  // A delay counts game time, and the object lives its frames until then.
  asker->node().Destroy(2 * TestEngine::kStep + 0.001f);
  engine.RunFrames(2);
  EXPECT_TRUE(tree.root);
  engine.RunFrames();
  EXPECT_FALSE(tree.root);
}

TEST(Lifecycle, AClonedControlKeepsItsPrivateStoredFieldsAndPointsIntoItsOwnTree) {
  TestEngine engine;
  const auto item = New<Node>("item"), icon = New<Node>("icon", *item), caption = New<Node>("caption", *item);
  const auto outside = New<Node>("outside")->AddComponent<Image>();
  const auto image = icon->AddComponent<Image>();
  image->set_type(ImageType::Filled);
  image->set_fillAmount(0.25f);
  const auto label = caption->AddComponent<Label>();
  label->set_text("攻击");
  label->set_fontSize(22);
  const auto button = item->AddComponent<Button>();
  button->set_targetGraphic(image);
  button->set_interactable(false);
  button->set_transition(Transition::SpriteSwap);
  const auto other = item->AddComponent<Button>();
  other->set_targetGraphic(outside);

  const Ref<Node> copy = item->Clone();
  const auto buttons = copy->GetComponents<Button>();
  ASSERT_EQ(buttons.size(), 2u);
  const auto copiedImage = copy->FindChild("icon")->GetComponent<Image>();
  EXPECT_TRUE(copiedImage && copiedImage != image);
  EXPECT_EQ(buttons[0]->targetGraphic(), copiedImage);
  EXPECT_EQ(buttons[1]->targetGraphic(), outside);
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_EQ(buttons[0]->transition(), Transition::SpriteSwap);
  EXPECT_TRUE(copiedImage->type() == ImageType::Filled && copiedImage->fillAmount() == 0.25f);
  const auto copiedLabel = copy->FindChild("caption")->GetComponent<Label>();
  EXPECT_TRUE(copiedLabel->text() == "攻击" && copiedLabel->fontSize() == 22);

  // The copy is its own: changing it leaves the original as it was.
  buttons[0]->set_targetGraphic(nullptr);
  copiedLabel->set_text("");
  EXPECT_TRUE(button->targetGraphic() == image && label->text() == "攻击");
}

}  // namespace
