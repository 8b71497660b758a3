/*
 * Tests the object model: references that throw once their object is gone, weak links and leases,
 * delegates and events, `Any`, and types that can list their fields. Several tests free an object
 * and make another at once, because memory or anchors used again are where an old link could find
 * the wrong object. `Object::liveObjects` counts beyond a single test, so it is compared with a
 * count taken at the start. Field lists close when first read, so `Score::Registered` has to come
 * before any such reading.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "base/dictionary.h"
#include "base/event.h"
#include "base/exact_cast.h"
#include "base/math/curve.h"
#include "base/math/matrix.h"
#include "base/type_builder.h"

namespace {

struct Named {
  virtual ~Named() = default;
  virtual std::string name() const = 0;
};

struct Counter : Named, Object {
  std::string name() const override { return "counter"; }
  int Add(int amount) { return total += amount; }
  int Subtract(int amount) { return total -= amount; }
  // Ends the object while references to it are still held, which dropping references cannot do.
  void Destroy() { MarkDestroyed(); }

  int total = 0;
  Ref<Counter> next;
};

using Step = Delegate<int(int)>;

/// A record with fields of three kinds, one of them inherited.
struct Tally : Object {
  int count = 0;
  std::vector<std::string> names;
};
struct Score final : Tally {
  static const Type& Registered() {
    // The initialiser of a local static runs once, even if threads meet here, so the fields are
    // not registered twice.
    [[maybe_unused]] static const bool once = [] {
      TypeBuilder<Tally> tally;
      tally.Stored<&Tally::count>("count");
      tally.Stored<&Tally::names>("names");
      TypeBuilder<Score> score;
      // Puts the two inherited fields into the list of `Score`, ahead of its own.
      score.Base<Tally>();
      score.Stored<&Score::place>("place");
      return true;
    }();
    return TypeOf<Score>();
  }

  Vector3 place;
};

TEST(Ref, AbsentAndDestroyedObjectsThrowWhenUsed) {
  Ref<Counter> counter;
  EXPECT_THROW(counter->Add(1), NullReference);
  counter = New<Counter>();
  const Weak<Counter> weak = counter;
  const Ref<Named> named = counter;
  EXPECT_EQ(named->name(), "counter");
  EXPECT_EQ(Cast<Counter>(named), counter);

  counter->Destroy();
  // `counter` and `named` still hold the object, yet every kind of link tests as absent, and using
  // one throws.
  EXPECT_TRUE(!counter && !weak && !named && counter == nullptr);
  EXPECT_THROW(counter->Add(1), NullReference);
  EXPECT_THROW(weak->Add(1), NullReference);
}

/// Final, with `Object` as its second base, so that the object and its `Object` lie at different addresses.
struct LastCounter final : Counter {};

// Nothing can derive from a final class, so comparing the exact type is enough to decide the cast.
TEST(Ref, ExactCastFindsWhatCastFindsForAFinalClass) {
  const Ref<LastCounter> last = New<LastCounter>();
  const Ref<Counter> counter = New<Counter>();
  const Ref<Score> score = New<Score>();
  // One object of the class, one of its base, one of an unrelated class, and null.
  for (const Ref<Object>& object : {Ref<Object>(last), Ref<Object>(counter), Ref<Object>(score), Ref<Object>()}) {
    EXPECT_EQ(ExactCast<LastCounter>(object), Cast<LastCounter>(object));
    EXPECT_EQ(ExactCast<Score>(object), Cast<Score>(object));
  }
  // From `Named` the cast starts at another address than from `Object`, and must still arrive at
  // the same object.
  EXPECT_EQ(ExactCast<LastCounter>(Ref<Named>(last)).get(), last.get());
  EXPECT_EQ(ExactCast<LastCounter>(Ref<Named>(last))->Add(2), 2);

  last->Destroy();  // tests as absent, as with Cast
  EXPECT_EQ(ExactCast<LastCounter>(Ref<Object>(last)).identity(), nullptr);
}

TEST(Ref, MayBeAssignedFromTheObjectThatItFrees) {
  const int64_t before = Object::liveObjects();
  Ref<Counter> head = New<Counter>();
  head->next = New<Counter>();
  head->next->total = 7;
  // Letting go of the old head frees the object that holds the `next` being read, so the new value
  // has to be secured first. One of the two objects remains, hence `before + 1` below.
  head = head->next;
  EXPECT_EQ(head->total, 7);
  EXPECT_EQ(Object::liveObjects(), before + 1);
}

/// Bytes that tell which maker wrote them, in objects of sizes on both sides of the kept memory's grain and largest
/// size, and one aligned wider than the heap aligns.
struct Filled : Object {
  virtual bool Holds(unsigned char fill) const = 0;
};
template <size_t kBytes, size_t kAlign = alignof(std::max_align_t)>
struct alignas(kAlign) FilledWith final : Filled {
  explicit FilledWith(unsigned char fill) { std::ranges::fill(bytes, fill); }
  bool Holds(unsigned char fill) const override {
    // Bytes that another object had written over would no longer all match, so this shows
    // overlapping memory as well as bad alignment.
    return reinterpret_cast<uintptr_t>(this) % kAlign == 0 && std::ranges::count(bytes, fill) == kBytes;
  }
  std::array<unsigned char, kBytes> bytes;
};

TEST(Ref, ObjectsOfEverySizeHaveMemoryOfTheirOwnWhateverThreadMadeOrFreedTheOnesBefore) {
  const auto make = [](unsigned char fill) {
    return std::vector<Ref<Filled>>{
        New<FilledWith<1>>(fill),    New<FilledWith<15>>(fill),   New<FilledWith<16>>(fill),
        New<FilledWith<17>>(fill),   New<FilledWith<500>>(fill),  New<FilledWith<4064>>(fill),
        New<FilledWith<4100>>(fill), New<FilledWith<9000>>(fill), New<FilledWith<40, 64>>(fill)};
  };
  const int64_t before = Object::liveObjects();
  // Each thread makes its own, checks them, and frees half of the ones that the thread before it handed over.
  std::mutex handed;
  std::vector<Ref<Filled>> handedOver;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (unsigned char fill = 1; fill <= 4; ++fill) {
    threads.emplace_back([&, fill] {
      for (int round = 0; round < 500; ++round) {
        std::vector<Ref<Filled>> mine = make(fill), older = make(fill);
        // Frees five of the nine objects, so that `more` can take up their memory while the first
        // four and `older` must stay untouched.
        mine.resize(4);
        std::vector<Ref<Filled>> more = make(fill);
        for (const auto* list : {&mine, &older, &more}) {
          for (const Ref<Filled>& each : *list) wrong += each->Holds(fill) ? 0 : 1;
        }
        const std::lock_guard lock(handed);
        // This frees objects that other threads made, the case under test, and also keeps the list
        // from growing past 209.
        if (handedOver.size() > 200) handedOver.erase(handedOver.begin(), handedOver.begin() + 100);
        handedOver.insert(handedOver.end(), older.begin(), older.end());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  // The last shared objects go here, on the main thread; the count can only return to `before`
  // after that.
  handedOver.clear();
  EXPECT_EQ(Object::liveObjects(), before);
}

TEST(Ref, ObjectsMadeAfterOthersOfTheirSizeWentLieInTheOrderTheyAreMade) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "objects take their memory from the heap when it watches for use after free";
#endif
  const auto crowd = [] {
    std::vector<Ref<Filled>> crowd;
    // Each object gets a fill of its own, so that two sharing memory would be noticed at the end.
    for (int i = 0; i < 64; ++i) crowd.push_back(New<FilledWith<200>>(static_cast<unsigned char>(i)));
    return crowd;
  };
  const auto inOrder = [](const std::vector<Ref<Filled>>& crowd) {
    // `std::less` gives pointers to separate objects a total order, which a plain `<` does not
    // promise.
    return std::ranges::is_sorted(crowd, std::less<>(), [](const Ref<Filled>& each) { return each.get(); });
  };
  std::vector<Ref<Filled>> first = crowd();
  EXPECT_TRUE(inOrder(first));
  // Every other one goes, then the rest from the last made, as a crowd goes part by part.
  for (size_t i = 0; i < first.size(); i += 2) first[i] = nullptr;
  while (!first.empty()) first.pop_back();
  const std::vector<Ref<Filled>> second = crowd();
  // The memory came back in mixed order. A simple free list would lend the last freed block first
  // and fail here.
  EXPECT_TRUE(inOrder(second));
  for (size_t i = 0; i < second.size(); ++i) EXPECT_TRUE(second[i]->Holds(static_cast<unsigned char>(i)));
}

TEST(Weak, NeverSeesTheObjectThatTakesItsPlaceAndStaysAKey) {
  Ref<Counter> counter = New<Counter>();
  const Weak<Counter> old = counter;
  // A link must keep its hash and equality after its object has gone, or the set could no longer
  // find it.
  const std::unordered_set<Weak<Counter>> keys{old};
  counter = nullptr;
  counter = New<Counter>();
  const Weak<Counter> fresh = counter;
  EXPECT_TRUE(!old.Lock() && fresh && keys.contains(old) && !keys.contains(fresh));
}

TEST(Weak, LocksSafelyWhileAnotherThreadFrees) {
  for (int round = 0; round < 300; ++round) {
    Ref<Counter> counter = New<Counter>();
    // The thread has its own copy of the link and never touches `counter`, which this thread
    // changes meanwhile.
    std::thread reader([weak = Weak<Counter>(counter)] {
      for (int i = 0; i < 2000; ++i) {
        // Must give either null or a reference that keeps the object alive through the check
        // below, even if `counter` lets go in between.
        const Ref<Counter> held = weak.Lock();
        if (!held) return;
        ASSERT_EQ(held->total, 0);
      }
    });
    std::this_thread::yield();
    counter = nullptr;
    reader.join();
  }
}

TEST(Weak, MadeWhileItsObjectIsDestroyedElsewhereNeverFindsTheNextObject) {
  // Each round another thread makes weak links while this one destroys their object; the next object made here takes
  // the freed anchor, and none of the late links may find it. The gap is a few instructions wide, so a link that goes
  // wrong turns up in most runs of this length, not in every one.
  constexpr int kRounds = 60000;
  constexpr int kLinks = 16;
  const auto await = [](const std::atomic<int>& value, int wanted) {
    for (int spins = 0; value.load(std::memory_order_acquire) != wanted; ++spins) {
      // Waits are short, so it spins first; yielding later lets the other thread on when both
      // share a core.
      if (spins > 1000) std::this_thread::yield();
    }
  };
  std::atomic<int> started{0}, made{0};
  Ref<Counter> doomed;
  std::array<Weak<Counter>, kLinks> late;
  std::thread maker([&] {
    for (int round = 1; round <= kRounds; ++round) {
      await(started, round);
      // `doomed` itself is safe to read here, as the other thread does not assign it again before
      // `made` reaches this round.
      for (Weak<Counter>& link : late) link = Weak<Counter>(doomed.get());
      made.store(round, std::memory_order_release);
    }
  });
  int found = 0;
  for (int round = 1; round <= kRounds; ++round) {
    doomed = New<Counter>();
    // The object needs its anchor before the race begins, or there would be none for `next` to
    // take over.
    [[maybe_unused]] const Weak<Counter> anchored = doomed;
    // Opens the round. The release pairs with the acquire in `await`, so the maker sees the new
    // `doomed`; `made` hands back `late` in the same way.
    started.store(round, std::memory_order_release);
    doomed->Destroy();
    await(made, round);
    const Ref<Counter> next = New<Counter>();
    [[maybe_unused]] const Weak<Counter> reused = next;
    found +=
        static_cast<int>(std::ranges::count_if(late, [&](const Weak<Counter>& link) { return link.Lock() == next; }));
  }
  maker.join();
  EXPECT_EQ(found, 0);
}

TEST(Lease, EndsWhenItsObjectIsRecycled) {
  const auto counter = New<Counter>();
  const Lease<Counter> first = counter;
  const Step bound(counter.get(), &Counter::Add);
  counter->MarkRecycled();
  const Lease<Counter> second = counter;
  // Recycling ends the leases taken before it, but not the object: the delegate still has its
  // target, and a lease taken afterwards is valid.
  EXPECT_TRUE(!first && second && bound);
}

TEST(Delegate, ComparesByTargetAndMethodAndOwnsOnlyOnRequest) {
  auto a = New<Counter>(), b = New<Counter>();
  const Step add(a.get(), &Counter::Add);
  Step owning = Step::Owning(a.get(), &Counter::Add);
  // Owning plays no part in equality; the target and the method both do.
  EXPECT_TRUE(add == owning && add != Step(b.get(), &Counter::Add) && add != Step(a.get(), &Counter::Subtract));
  EXPECT_EQ(Any::Of(add), Any::Of(owning));

  a = nullptr;
  // The owning delegate alone now keeps the counter alive, so the plain one still works: 0 + 2 =
  // 2.
  EXPECT_EQ(add(2), 2);
  owning = nullptr;
  EXPECT_FALSE(add.TryInvoke(1));
  EXPECT_THROW(add(1), NullReference);
}

TEST(Delegate, SurvivesBeingReplacedByItsOwnCall) {
  Delegate<std::string()> callback;
  callback = [&callback, text = std::string(100, 'x')] {
    // Replaces the function that is running. `text` lives inside it, so the call must keep the
    // function alive until it has returned.
    callback = nullptr;
    return text;
  };
  EXPECT_EQ(callback().size(), 100u);
}

TEST(Event, ListenersMayChangeTheListWhileItFires) {
  Event<void()> event;
  std::string heard;
  const Action removed = [&] { heard += 'r'; };
  const Action added = [&] { heard += 'a'; };
  // Declared ahead of its value so that the lambda can name it in order to remove itself.
  Action first;
  first = [&] {
    heard += 'f';
    event.RemoveListener(first);
    event.RemoveListener(removed);
    for (int i = 0; i < 3; ++i) event.AddListener(added);
  };
  event.AddListener(first);
  event.AddListener(removed);
  event.Invoke();
  event.Invoke();
  // The first round gives only `f`: `removed` is taken out before its turn, and the new listeners
  // wait for the next round. There the one added three times is heard three times.
  EXPECT_EQ(heard, "faaa");
}

TEST(Any, ConvertsOnlyWhatLosesNothing) {
  EXPECT_EQ(Any(3.0).As<int>(), 3);
  // A double cannot hold this number exactly, so whole numbers must not pass through one.
  EXPECT_EQ(Any(UINT64_MAX).As<uint64_t>(), UINT64_MAX);
  EXPECT_EQ(Any::Of(Vector3::up).As<Vector3>(), Vector3::up);
  EXPECT_EQ(Any::Of(Matrix4x4::Scale(Vector3::up)).As<Matrix4x4>()(0, 0), 0.f);
  EXPECT_EQ(Any::Of(std::vector{1, 2}).As<std::vector<float>>(), (std::vector{1.f, 2.f}));
  EXPECT_THROW(Any(3.5).As<int>(), InvalidCast);
  EXPECT_THROW(Any(-1).As<uint32_t>(), InvalidCast);
  EXPECT_THROW(Any("1").As<int>(), InvalidCast);
  EXPECT_THROW(Any::Of(Vector3::up).As<Vector2>(), InvalidCast);
  EXPECT_THROW(Any(New<ByteArray>()).As<Ref<Counter>>(), InvalidCast);

  const std::unordered_set<Any> keys{1, 1.0, true, "1", Any::Of(Vector2::one), Any::Of(Vector2::one), nullptr};
  // 1 and 1.0 are one key, and so are the two equal vectors, which leaves five of the seven;
  // `true` and "1" stay apart from 1.
  EXPECT_EQ(keys.size(), 5u);
}

TEST(List, ChecksEveryIndex) {
  List<int> list({1, 2, 3});
  EXPECT_THROW(list[3], OutOfRange);
  EXPECT_THROW(list.Insert(-1, 0), OutOfRange);
  // 2 + INT32_MAX does not fit in 32 bits, so a check that simply added the two would go wrong.
  EXPECT_THROW(list.RemoveRange(2, INT32_MAX), OutOfRange);
  // The index equal to the count is allowed and appends.
  list.Insert(3, 4);
  // Takes a value, not an index; by index the 3 would have gone.
  EXPECT_TRUE(list.Remove(2));
  EXPECT_THAT(list.items(), testing::ElementsAre(1, 3, 4));
}

TEST(Type, KnowsEnumeratorsFieldsAndPropertiesByName) {
  EXPECT_EQ(ParseEnum<Engine::WrapMode>("pingpong", true), Engine::WrapMode::PingPong);
  EXPECT_EQ(EnumName(Engine::WrapMode::Loop), "Loop");

  const Ref<const Type> type = Type::Find("Engine.Vector3");
  const Ref<Object> box = type->Create();
  type->FindStored("y")->set(*box, -2);
  // The length of (0, -2, 0), read from the box that `set` has just changed in place.
  EXPECT_EQ(type->FindProperty("magnitude")->get(*box), Any(2));
  EXPECT_EQ(Any(box).As<Vector3>(), Vector3(0.f, -2.f, 0.f));
  EXPECT_EQ(New<Counter>()->GetType().name(), "Counter");
}

TEST(Type, CopiesStoredFieldsBetweenTwoObjectsInPlace) {
  const Type& type = Score::Registered();
  const auto from = New<Score>(), to = New<Score>();
  from->count = 3;
  from->names = {"left", "right"};
  from->place = Vector3(1.f, 2.f, 3.f);
  for (const Type::Member* field : type.StoredFields()) field->copy(*from, *to);
  // Added after the copy, so a list shared by both objects would show a third name.
  from->names.push_back("more");
  EXPECT_EQ(to->count, 3);
  EXPECT_THAT(to->names, testing::ElementsAre("left", "right"));
  EXPECT_EQ(to->place, Vector3(1.f, 2.f, 3.f));

  // A struct's field, between two boxes of it.
  const Type& vector = TypeOf<Vector3>();
  const Ref<Object> box = vector.Create(), other = vector.Create();
  vector.FindStored("z")->set(*box, 5);
  vector.FindStored("z")->copy(*box, *other);
  EXPECT_EQ(Any(other).As<Vector3>(), Vector3(0.f, 0.f, 5.f));
  // A computed property has nothing stored to copy, so it offers no function for it.
  EXPECT_EQ(vector.FindProperty("magnitude")->copy, nullptr);
}

TEST(Type, ListsStoredFieldsOnceAndTakesNoneAfterwards) {
  const Type& type = Score::Registered();
  const std::vector<const Type::Member*>& fields = type.StoredFields();
  EXPECT_EQ(&type.StoredFields(), &fields);
  std::vector<std::string_view> names;
  for (const Type::Member* field : fields) names.push_back(field->name);
  EXPECT_THAT(names, testing::ElementsAre("count", "names", "place"));

  // The subclass's list was made from the base's, which is now closed too.
  EXPECT_THROW(TypeBuilder<Score>().Stored<&Score::place>("again"), InvalidOperation);
  EXPECT_THROW(TypeBuilder<Tally>().Stored<&Tally::count>("again"), InvalidOperation);
  // The refused field has left no trace in the base's list.
  EXPECT_EQ(TypeOf<Tally>().StoredFields().size(), 2u);
}

}  // namespace
