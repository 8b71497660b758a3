#pragma once

#include "base/dictionary.h"
#include "base/event.h"
#include "base/exposure.h"
#include "script/bridge/bridge.h"

namespace Zoo {

enum class Diet { Plants = 1, Meat = 4 };
enum class FLAGS Habit { Swims = 1, Climbs = 2 };

template <class T, class Base = Object>
class Single : public Base {
 public:
  PROPERTY static T& Instance() {
    static T* const instance = new T;
    return *instance;
  }
};

class ITrick : public Object {
 public:
  virtual int Perform(int times, OUT std::string& remark) = 0;
  virtual std::string Title() const { return "a trick"; }
  PROPERTY virtual float difficulty() const = 0;
};

class Animal : public Object {
 public:
  struct Label {
    STORED std::string text;
    STORED int size = 3;
  };

  explicit Animal(std::string name = "nameless");

  static constexpr int kLegs = 4;
  static inline int s_born = 0;

  PROPERTY const std::string& name() const;
  PROPERTY float speed() const { return m_speed; }
  void set_speed(float speed) { m_speed = speed; }

  virtual std::string Cry() const;
  /// Not overridden by `Lion`.
  virtual int Rest(int hours);
  /// Calls `Rest` virtually from its own source file.
  int Nap();
  /// Calls `Cry` and the private `Mood` from its own source file.
  std::string Greet() const;
  int Feed(int amount);
  /// Eats each of them in turn, and gives the weight after each.
  std::vector<int> FeedAll(const std::vector<int>& amounts);
  /// The length of a walk from the first point through the others in turn.
  float PathLength(const std::vector<Vector3>& path) const;
  std::string Take(int);
  std::string Take(float);
  std::string Take(const std::string&);
  std::string Take(const Vector3&);
  std::string Take(Animal& other, bool politely = true);
  bool Split(int total, OUT int& half, Vector3& moved) const;
  static int Twice(int value);
  static std::string Join(const std::string& separator, VarArgs parts);
  void Fail() const;

  int weight = 0;
  uint8_t small = 0;
  uint64_t id = 0;
  Diet diet = Diet::Plants;
  Habit habits = Habit::Swims;
  Label label;
  Vector3 home;
  Any note;
  Ref<Animal> mate;
  Ref<ITrick> trick;
  Ref<List<int>> meals = New<List<int>>();
  Ref<Dictionary<std::string, Vector3>> places;
  Bytes tag;
  Ref<ByteArray> scratch;
  Delegate<int(Animal&, int)> onFed;
  Event<void(int)> counted;
  NATIVE void* secret = nullptr;

 private:
  std::string Mood() const;

  float m_speed = 1.f;
};

class Lion : public Animal {
 public:
  Lion();
  std::string Cry() const override;
  void Die();
};

class Keeper : public Single<Keeper> {
 public:
  /// The animals' label is the keeper's too, so scripts find it under both names.
  using Label = Animal::Label;
  /// Only a shortcut: scripts know the lion by its own name.
  using Pet = Lion;

  /// Of a class that scripts do not know, derived from `Lion`.
  static Ref<Animal> Cub();
  static bool IsKind(const Animal& animal, const Type& kind) { return kind.IsInstance(animal); }
  EXTENSION static int Pat(Animal& animal, int times) { return animal.weight += times; }

  Ref<Animal> favourite;
  Action onOpen;
};

}  // namespace Zoo

namespace LuaGenConfig {

using ZooTypes = Exposed<Zoo::Keeper, Bridge, Enum, Lists, ListBase, DictionaryBase, EventBase>;
using ZooInterfaces = Bound<Zoo::ITrick>;
using ZooPatches = Patchable<Zoo::Animal, Zoo::Lion>;

}  // namespace LuaGenConfig

/// Once, before the first `LuaEnv`.
void RegisterZoo();
