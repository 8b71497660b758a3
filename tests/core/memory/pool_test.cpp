/*
 * Checks the object pools and the address set for what they keep, refuse and call on their
 * objects. A pool's answer to RecoverNode tells whether the object was kept, and PooledModel notes
 * the calls made on it, so a test can read both the outcome and the order. The address set is
 * compared with a plain map of counts over a long pseudo-random run.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "core/memory/address_set.h"
#include "core/memory/common_pool.h"
#include "core/memory/object_poll.h"
#include "support/core_services.h"

struct PooledModel : Object {
  void Recycle() { calls += 'r'; }
  void Destory() { calls += 'd'; }
  std::string calls;
};

namespace {

TEST(SimpleObjectPoll, KeepsEachNodeOnceAndEndsItsLeases) {
  SimpleObjectPoll<PooledModel> pool(2);
  const auto a = pool.GetNode(), b = pool.GetNode();
  // The lease ends when its node goes back to the pool, although a still keeps the object itself
  // alive.
  const Lease<PooledModel> lease = a;
  EXPECT_TRUE(pool.RecoverNode(a));
  EXPECT_FALSE(lease);
  EXPECT_FALSE(pool.RecoverNode(a));
  EXPECT_FALSE(pool.RecoverNode(nullptr));
  EXPECT_TRUE(pool.RecoverNode(b));
  // Both places are taken by a and b, so a third node is refused. The next one handed out is b,
  // the last to come in.
  EXPECT_FALSE(pool.RecoverNode(New<PooledModel>()));
  EXPECT_EQ(pool.GetNode(), b);
  pool.Clear();
  EXPECT_FALSE(pool.GetPoolNode());
}

// Takings out move the entries that follow them, so a long run of mixed changes is checked against a plain count.
TEST(AddressSet, CountsEachAddressThroughManyChanges) {
  std::vector<int64_t> objects(3000);
  std::map<const void*, int> expected;
  AddressSet set;
  std::mt19937 random(7);
  for (int step = 0; step < 100000; ++step) {
    // The first half spreads over 3000 addresses; the second stays on 40, about 1250 steps each,
    // so that single addresses gather high counts.
    const void* address = &objects[random() % (step < 50000 ? objects.size() : 40)];
    if (random() % 3 == 0) {
      // This also erases addresses that are not in the set, which must change nothing; the lookup
      // below enters them in the map with 0, so their absence is checked too.
      set.Erase(address);
      if (expected[address] > 0) --expected[address];
    } else {
      set.Insert(address);
      ++expected[address];
    }
    if (step % 997 == 0) {
      for (const auto& [each, count] : expected) ASSERT_EQ(set.Contains(each), count > 0) << step;
    }
  }
  for (const auto& [each, count] : expected) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(set.Contains(each));
      set.Erase(each);
    }
    ASSERT_FALSE(set.Contains(each));
  }
  set.Insert(&objects[0]);
  set.Clear();
  EXPECT_FALSE(set.Contains(&objects[0]));
  EXPECT_FALSE(set.Contains(nullptr));
}

TEST(SimpleObjectPoll, ReadsTheDefaultCapWhenItIsMade) {
  SimpleObjectPoll<PooledModel> before;
  SimpleObjectPollGlobal::iMaxNodeCount = 0;
  EXPECT_TRUE(before.RecoverNode(New<PooledModel>()));
  EXPECT_FALSE(SimpleObjectPoll<PooledModel>().RecoverNode(New<PooledModel>()));
}

TEST(ModelObjectPoll, RecyclesWhatItKeepsAndDestroysWhatItDrops) {
  CoreServices core;
  ModelObjectPoll<PooledModel> pool(1);
  const auto kept = pool.GetNode(), spare = pool.GetNode();
  EXPECT_TRUE(pool.RecoverNode(kept));
  EXPECT_FALSE(pool.RecoverNode(kept));
  EXPECT_EQ(core.log.Count("重复回收 PooledModel"), 1);
  // With a cap of 1 the spare is destroyed without being recycled, hence "d", while the kept one
  // is recycled now and destroyed by Clear, hence "rd".
  EXPECT_FALSE(pool.RecoverNode(spare));
  pool.Clear();
  EXPECT_EQ(kept->calls, "rd");
  EXPECT_EQ(spare->calls, "d");
}

TEST(LogicObjectPoll, KeepsOneMoreThanItsCap) {
  // The pool is shared by the whole process, so the count holds only if nothing has recycled a
  // PooledModel before. The loop's bound of 200 ends it even if no object is refused.
  int kept = 0;
  while (kept < 200 && LogicObjectPoll<PooledModel>::RecycleLogicObject(New<PooledModel>())) ++kept;
  EXPECT_EQ(kept, 101);
}

TEST(CommonPool, CountsAndNoticesARepeatedRelease) {
  CoreServices core;
  CommonPool<PooledModel> pool([](PooledModel& model) { model.calls += 'g'; },
                               [](PooledModel& model) { model.Recycle(); });
  const auto a = pool.Get(), b = pool.Get();
  pool.Release(a);
  pool.Release(a);
  EXPECT_EQ(core.log.Count("already released to pool"), 1);
  EXPECT_EQ(pool.countActive(), 1);
  pool.MAX_POOL = 1;
  // One object is already idle, so b is dropped without the release callback and leaves the total:
  // a has "gr" and b just "g".
  pool.Release(b);
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(a->calls + b->calls, "grg");
}

TEST(CommonPool, AScratchListComesBackEmpty) {
  List<int>* used = nullptr;
  {
    SafeList<int> list;
    list->Add(1);
    used = &*list;
  }
  const auto again = ListPool<int>::Get();
  EXPECT_EQ(again, used);
  EXPECT_EQ(again->Count(), 0);
}

}  // namespace
