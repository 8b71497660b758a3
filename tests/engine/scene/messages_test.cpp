/*
 * Checks how text messages addressed to a node by name are queued and delivered. Messages::Send
 * may be called on worker threads or the main one, and nothing arrives until engine.RunFrames()
 * runs a frame; the method registered as "Hear" then records the text and the thread.
 * Listener::Register() comes before the sends, so that the name is known when they are delivered.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/type_builder.h"
#include "engine/scene/messages.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// Takes messages by the name "Hear", and notes on which thread each arrived.
struct Listener : Component {
  static void Register() {
    TypeBuilder<Listener> type;
    type.Base<Component>();
    type.TextMethod("Hear", [](Object& self, const std::string& text) { static_cast<Listener&>(self).Hear(text); });
  }

  void Hear(const std::string& text) {
    heard.push_back(text);
    // Once false it stays false, so a single delivery on the wrong thread still shows after all
    // 150.
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    // Sends from inside a delivery: the new message has to wait for the next frame rather than
    // join this one.
    if (text == "again") Messages::Send(node().name(), "Hear", "later");
  }

  std::vector<std::string> heard;
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = true;
};

TEST(Messages, FromAnyThreadTheyReachTheNamedNodeOnTheMainThreadInOrder) {
  TestEngine engine;
  Listener::Register();
  const auto host = New<Node>("Host")->AddComponent<Listener>();
  constexpr int kThreads = 3, kEach = 50;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) Messages::Send("Host", "Hear", fmt::format("{} {}", t, i));
    });
  }
  for (std::thread& sender : senders) sender.join();
  // The senders are joined, so an empty list means that sending only queues, not that the threads
  // were late.
  EXPECT_TRUE(host->heard.empty());
  engine.RunFrames();
  ASSERT_EQ(host->heard.size(), size_t{kThreads * kEach});
  EXPECT_TRUE(host->onMainThread);
  for (int t = 0; t < kThreads; ++t) {
    // Threads interleave freely, so order is checked per sender: for t = 1 the texts must be "1
    // 0", "1 1" and on to "1 49", whatever stands between them.
    int next = 0;
    for (const std::string& text : host->heard) {
      if (text.starts_with(fmt::format("{} ", t))) {
        EXPECT_EQ(text, fmt::format("{} {}", t, next++));
      }
    }
  }

  host->heard.clear();
  Messages::Send("Host", "Hear", "again");
  engine.RunFrames();
  EXPECT_THAT(host->heard, testing::ElementsAre("again"));
  engine.RunFrames();
  EXPECT_THAT(host->heard, testing::ElementsAre("again", "later"));
}

TEST(Messages, OnesThatFindNoReceiverAreDroppedWithAWarning) {
  TestEngine engine;
  Listener::Register();
  const auto parent = New<Node>("Parent");
  const auto hidden = New<Node>("Hidden", *parent)->AddComponent<Listener>();
  const auto shown = New<Node>("Shown", *parent)->AddComponent<Listener>();
  hidden->node().SetActive(false);
  Messages::Send("Hidden", "Hear", "1");
  Messages::Send("Nobody", "Hear", "2");
  Messages::Send("Shown", "Whisper", "3");
  // A path serves as well as a bare name; of the four messages this one alone is delivered.
  Messages::Send("Parent/Shown", "Hear", "4");
  engine.RunFrames();
  EXPECT_TRUE(hidden->heard.empty());
  EXPECT_THAT(shown->heard, testing::ElementsAre("4"));
  EXPECT_EQ(engine.log.Count("No active node \"Hidden\""), 1);
  EXPECT_EQ(engine.log.Count("No active node \"Nobody\""), 1);
  EXPECT_EQ(engine.log.Count("has a method Whisper"), 1);
}

}  // namespace
