#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "base/annotations.h"

class Object;
class Type;

namespace Detail {

/// What weak references watch. Anchors are reused but never freed, so a stale one is always safe to look at.
struct Anchor {
  std::atomic<uint64_t> generation{1};
  std::atomic_flag busy;
  Object* object = nullptr;
  Anchor* nextFree = nullptr;
};

/// While it exists, it knows the object that the `new` after it is building on this thread.
class Construction {
 public:
  Construction();
  Construction(const Construction&) = delete;
  ~Construction();

  /// Such an object must not reach a script: if its constructor throws, it is freed whatever its count says.
  static bool IsBuilding(const Object& object);

 private:
  friend class ::Object;

  const Object* m_object = nullptr;
  Construction* m_outer;
};

class RefBase;
class WeakBase;

}  // namespace Detail

/// The base of everything that is counted. Make one with `New<T>()`; hold it with `Ref`, `Weak` or `Lease`.
/// A constructor may already hand out references to its object, provided that it does not throw afterwards.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The most derived type.
  const Type& GetType() const;

  /// A destroyed object stays valid memory, but every reference to it tests as absent.
  NATIVE bool IsDestroyed() const { return m_destroyed.load(std::memory_order_relaxed); }

  /// Pools call this when they take the object back: it ends every `Lease` on it.
  NATIVE void MarkRecycled() { ++m_useSerial; }
  NATIVE uint32_t useSerial() const { return m_useSerial; }

  /// How many `Ref`s hold it. Caches use it to find what nobody else needs.
  NATIVE int useCount() const { return m_count.load(std::memory_order_acquire); }

  /// How many objects exist in the process.
  PROPERTY static int64_t liveObjects();

  /// Objects come and go by the thousand, a crowd at a time, in a few sizes: the memory of those that go is kept, up
  /// to a bound, for the next of their size, which takes it back for a few instructions where the heap took a hundred.
  NATIVE static void* operator new(size_t size);
  NATIVE static void operator delete(void* memory, size_t size) noexcept;
  NATIVE static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  /// The heap's aligned delete without the size, which not every compiler declares by default.
  NATIVE static void operator delete(void* memory, size_t /*size*/, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);
  }

 protected:
  Object();
  void MarkDestroyed();

 private:
  friend class Detail::RefBase;
  friend class Detail::WeakBase;

  void Expire();
  void RetireAnchor();

  std::atomic<Detail::Anchor*> m_anchor{nullptr};
  std::atomic<int32_t> m_count{1};
  uint32_t m_useSerial = 0;
  std::atomic<bool> m_destroyed{false};
};
