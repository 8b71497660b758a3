#include "base/object.h"

#include <array>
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

  /// Every object that is linked weakly takes an anchor and gives it back when it goes, thousands when a crowd leaves:
  /// the pool is held for a few instructions each time, less than a mutex costs to take and give back.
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

  std::atomic_flag m_busy;
  Block* m_block = nullptr;
  int m_used = Block::kSize;
  Anchor* m_free = nullptr;
};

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
