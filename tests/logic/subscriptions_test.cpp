#include <gtest/gtest.h>

#include "logic/message/subscriptions.h"

namespace {

TEST(Subscriptions, WithdrawOnlyTheirOwnFromEachBusAndOutliveABus) {
  std::string heard;
  const auto listener = [&heard](char letter) -> LogicalMessageNotifyCallback {
    return [&heard, letter](const Any&, const Any&) { heard += letter; };
  };
  const auto post = [&heard](NotifyBase& bus, std::string_view message) {
    heard.clear();
    bus.Notify(message);
    return heard;
  };
  const auto a = New<NotifyBase>(), b = New<NotifyBase>();
  auto gone = New<NotifyBase>();
  a->AddNotify("m", listener('x'));  // not theirs

  Subscriptions subscriptions;
  subscriptions.Add(*a, "m", listener('a'));
  subscriptions.Add(*b, "m", listener('b'));
  subscriptions.Add(*gone, "m", listener('g'));
  subscriptions.Add(*a, "m", listener('c'));
  subscriptions.Add(*a, "a message whose name is longer than most", listener('l'));
  EXPECT_EQ(post(*a, "m"), "cax");
  EXPECT_EQ(post(*b, "m"), "b");

  subscriptions.WithdrawFrom(*b);
  EXPECT_EQ(post(*b, "m"), "");
  EXPECT_EQ(post(*a, "m"), "cax");

  gone = nullptr;
  subscriptions.WithdrawAll();
  EXPECT_EQ(post(*a, "m"), "x");
  EXPECT_EQ(post(*a, "a message whose name is longer than most"), "");

  // They may be used again.
  subscriptions.Add(*b, "m", listener('b'));
  EXPECT_EQ(post(*b, "m"), "b");
}

}  // namespace
