#include "base/object.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <thread>

#include "base/error.h"
#include "base/ref.h"
#include "base/type.h"

namespace {

using Detail::Anchor;

std::atomic<int64_t> s_liveObjects{0};
thread_local Detail::Construction* s_construction = nullptr;

/// The count during destruction: far enough below zero that passing references cannot free the object again.
constexpr int32_t kExpiredCount = -(1 << 30);

/// Pools that every object reaches when it is made or goes, thousands when a crowd leaves: each is held for a few
/// instructions each time, less than a mutex costs to take and give back.
class Hold {
 public:
  explicit Hold(std::atomic_flag& busy) : m_busy(busy) {
    while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~Hold() { m_busy.clear(std::memory_order_release); }
  Hold(const Hold&) = delete;

 private:
  std::atomic_flag& m_busy;
};

class AnchorPool {
 public:
  static AnchorPool& Instance() {
    static auto& pool = *new AnchorPool;
    return pool;
  }

  Anchor* Take() {
    const Hold hold(m_busy);
    if (m_free) return std::exchange(m_free, m_free->nextFree);
    if (m_used == Block::kSize) {
      m_block = new Block{m_block, {}};
      m_used = 0;
    }
    return &m_block->anchors[m_used++];
  }

  void Give(Anchor* anchor) {
    const Hold hold(m_busy);
    anchor->nextFree = std::exchange(m_free, anchor);
  }

 private:
  struct Block {
    static constexpr int kSize = 4096;
    Block* previous;
    Anchor anchors[kSize];
  };

  std::atomic_flag m_busy;
  Block* m_block = nullptr;
  int m_used = Block::kSize;
  Anchor* m_free = nullptr;
};

/// The memory of objects, by size, kept for the next objects of that size when they go. It is made before anything
/// runs and never destroyed, since objects go until the process ends. Sizes are rounded up to a grain, and each size
/// is cut from runs of one region, apart from the heap; once the region is used up, further objects come from the heap
/// and go back to it.
///
/// Kept memory is handed out lowest address first, and apart from the heap, so that a crowd made after another went
/// lies in the order it is made, as the first one did. Taken last in first out from among the heap's blocks, a new
/// crowd lay scattered and backwards, and the heap memory that each part took beside it was cut from the holes between
/// them, so that every walk over the crowd missed the caches where the first one's had not. Each run marks its free
/// blocks in a bitmap, so that the lowest is found in a few instructions.
class ObjectMemory {
 public:
  static constexpr size_t kGrain = 16, kLargest = 4096, kRun = size_t{64} << 10, kRuns = 256;

  void* Take(size_t size) {
    if (size > kLargest) return ::operator new(size);
    const size_t kind = KindOf(size);
    {
      const Hold hold(m_busy);
      for (Given* given = std::exchange(m_given[kind], nullptr); given;) MarkFree(std::exchange(given, given->next));
      uint16_t run = m_lowest[kind];
      while (run != kNone && !m_runs[run].free) run = m_runs[run].next;
      if (run == kNone) run = Start(kind);
      m_lowest[kind] = run;
      if (run != kNone) return TakeFrom(run);
    }
    return ::operator new(SizeOf(kind));
  }

  void Give(void* memory, size_t size) {
    if (size <= kLargest) {
      const Hold hold(m_busy);
      if (m_region && memory >= m_region && memory < m_region + kRun * kRuns) {
        // Marked free only when the next object of its size is made, so that a crowd that goes pays no more for its
        // memory than a write into each block.
        Given*& given = m_given[KindOf(size)];
        given = new (memory) Given{given};
        return;
      }
    }
    ::operator delete(memory);
  }

 private:
  static constexpr uint16_t kNone = UINT16_MAX;

  struct Given {
    Given* next;
  };

  struct Run {
    uint16_t kind, next, firstWord, free;
    /// 2^32 over the size, rounded up: an offset in the run times this, shifted back, is its block's number, since
    /// every block begins at a multiple of the size and the rounding adds less than one block over a whole run.
    uint64_t reciprocal;
    uint64_t bits[kRun / kGrain / 64];  // a set bit for each free block
  };

  /// A new run for a size after its last, all of it free; none once the region is used up.
  uint16_t Start(size_t kind) {
    if (m_used == kRuns) return kNone;
    // The region is the heap's own memory, outside the objects' count of allocations.
    if (!m_region && !(m_region = static_cast<char*>(std::malloc(kRun * kRuns)))) return kNone;
    const auto run = static_cast<uint16_t>(m_used++);
    Run& each = m_runs[run];
    const size_t blocks = kRun / SizeOf(kind);
    for (size_t block = 0; block < blocks; block += 64) {
      each.bits[block / 64] = blocks - block >= 64 ? ~uint64_t{0} : (uint64_t{1} << (blocks - block)) - 1;
    }
    each.kind = static_cast<uint16_t>(kind);
    each.reciprocal = ((uint64_t{1} << 32) + SizeOf(kind) - 1) / SizeOf(kind);
    each.next = kNone;
    each.firstWord = 0;
    each.free = static_cast<uint16_t>(blocks);
    if (m_last[kind] != kNone) m_runs[m_last[kind]].next = run;
    m_last[kind] = run;
    return run;
  }

  void MarkFree(void* memory) {
    const char* const bytes = static_cast<const char*>(memory);
    const auto run = static_cast<uint16_t>((bytes - m_region) / kRun);
    Run& each = m_runs[run];
    const size_t block = static_cast<size_t>(bytes - m_region - run * kRun) * each.reciprocal >> 32;
    each.bits[block / 64] |= uint64_t{1} << (block % 64);
    each.firstWord = std::min(each.firstWord, static_cast<uint16_t>(block / 64));
    ++each.free;
    // The runs of a size follow one another in address order.
    m_lowest[each.kind] = std::min(m_lowest[each.kind], run);
  }

  void* TakeFrom(uint16_t run) {
    Run& each = m_runs[run];
    while (!each.bits[each.firstWord]) ++each.firstWord;
    uint64_t& word = each.bits[each.firstWord];
    const size_t block = size_t{each.firstWord} * 64 + static_cast<size_t>(std::countr_zero(word));
    word &= word - 1;
    --each.free;
    return m_region + run * kRun + block * SizeOf(each.kind);
  }

  static constexpr size_t KindOf(size_t size) { return (size + kGrain - 1) / kGrain; }
  static constexpr size_t SizeOf(size_t kind) { return kind * kGrain; }

  static constexpr std::array<uint16_t, kLargest / kGrain + 1> None() {
    std::array<uint16_t, kLargest / kGrain + 1> none;
    none.fill(kNone);
    return none;
  }

  std::atomic_flag m_busy;
  char* m_region = nullptr;
  size_t m_used = 0;
  std::array<uint16_t, kLargest / kGrain + 1> m_last = None(), m_lowest = None();
  Given* m_given[kLargest / kGrain + 1] = {};
  Run m_runs[kRuns] = {};
};

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer is to see an object used after it was freed, as the heap tells it.
constexpr bool kKeepObjectMemory = false;
#else
constexpr bool kKeepObjectMemory = true;
#endif

constinit ObjectMemory s_objectMemory;

/// Held for a few instructions, to keep an object from being freed under a thread that is locking it.
class AnchorLock {
 public:
  explicit AnchorLock(Anchor& anchor) : m_anchor(anchor) {
    while (anchor.busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~AnchorLock() { m_anchor.busy.clear(std::memory_order_release); }

 private:
  Anchor& m_anchor;
};

}  // namespace

Object::Object() {
  s_liveObjects.fetch_add(1, std::memory_order_relaxed);
  if (s_construction && !s_construction->m_object) s_construction->m_object = this;
}

Object::~Object() {
  RetireAnchor();
  s_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

const Type& Object::GetType() const {
  // A type, once made, lasts for the process, so each thread keeps the ones that it looked up last and passes by the
  // registry's lock: pools ask for the type of each object that comes back.
  struct Recent {
    const std::type_info* info = nullptr;
    const Type* type = nullptr;
  };
  static thread_local std::array<Recent, 64> recent;
  const std::type_info& info = typeid(*this);
  Recent& slot = recent[std::hash<const void*>{}(&info) / alignof(std::type_info) % recent.size()];
  if (slot.info != &info) slot = {&info, &Type::Of(info)};
  return *slot.type;
}

int64_t Object::liveObjects() { return s_liveObjects.load(std::memory_order_relaxed); }

void* Object::operator new(size_t size) { return kKeepObjectMemory ? s_objectMemory.Take(size) : ::operator new(size); }

void Object::operator delete(void* memory, size_t size) noexcept {
  if (kKeepObjectMemory) return s_objectMemory.Give(memory, size);
  ::operator delete(memory);
}

void Object::MarkDestroyed() {
  m_destroyed.store(true, std::memory_order_relaxed);
  RetireAnchor();
}

void Object::Expire() {
  m_count.store(kExpiredCount, std::memory_order_relaxed);
  delete this;
}

void Object::RetireAnchor() {
  Anchor* anchor = m_anchor.load(std::memory_order_acquire);
  if (!anchor) return;
  m_anchor.store(nullptr, std::memory_order_relaxed);
  {
    AnchorLock lock(*anchor);
    anchor->generation.fetch_add(1, std::memory_order_release);
  }
  AnchorPool::Instance().Give(anchor);
}

namespace Detail {

Construction::Construction() : m_outer(std::exchange(s_construction, this)) {}

Construction::~Construction() { s_construction = m_outer; }

bool Construction::IsBuilding(const Object& object) {
  const Construction* current = s_construction;
  while (current && current->m_object != &object) current = current->m_outer;
  return current != nullptr;
}

void ThrowNullReference(bool destroyed) {
  if (destroyed) throw NullReference("the object has been destroyed");
  throw NullReference("an object is needed here, but there is none");
}

WeakBase::WeakBase(Object* object) {
  if (!object || object->IsDestroyed()) return;
  m_anchor = object->m_anchor.load(std::memory_order_acquire);
  if (!m_anchor) {
    Anchor* fresh = AnchorPool::Instance().Take();
    fresh->object = object;
    if (object->m_anchor.compare_exchange_strong(m_anchor, fresh, std::memory_order_acq_rel)) {
      m_anchor = fresh;
    } else {
      AnchorPool::Instance().Give(fresh);
    }
  }
  m_generation = m_anchor->generation.load(std::memory_order_acquire);
  // Destroyed meanwhile on another thread, the object has given its anchor back, and the generation just read may be
  // the one that the anchor's next object gets. The anchor is taken away before its generation moves on.
  if (object->m_anchor.load(std::memory_order_acquire) != m_anchor) m_anchor = nullptr;
}

Object* WeakBase::Acquire() const {
  if (!m_anchor) return nullptr;
  AnchorLock lock(*m_anchor);
  if (!*this) return nullptr;
  Object* object = m_anchor->object;
  int32_t count = object->m_count.load(std::memory_order_relaxed);
  while (count > 0) {
    if (object->m_count.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) return object;
  }
  return nullptr;
}

}  // namespace Detail
