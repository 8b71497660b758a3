/*
 * Gives the bodies of a small family of classes made to be called from scripts, with overloads,
 * virtual calls, out parameters and an exception among them. Feeding and resting share one state,
 * the weight: both change it and return the new value.
 */
#include "script_fixture/zoo.h"

void RegisterTypes_script_fixture();
void RegisterWrappers_script_fixture();

void RegisterZoo() {
  // A function-local static is initialised once, so later calls register nothing again; the comma
  // operator runs the types before the wrappers.
  [[maybe_unused]] static const bool once = (RegisterTypes_script_fixture(), RegisterWrappers_script_fixture(), true);
}

namespace Zoo {

Animal::Animal(std::string name) : label{std::move(name)} { ++s_born; }
const std::string& Animal::name() const { return label.text; }
std::string Animal::Cry() const { return "..."; }
std::string Animal::Mood() const { return "calm"; }
int Animal::Rest(int hours) { return weight -= hours; }
int Animal::Nap() { return Rest(1); }
std::string Animal::Greet() const { return name() + ' ' + Cry() + ' ' + Mood(); }
int Animal::Feed(int amount) { return weight += amount; }
std::vector<int> Animal::FeedAll(const std::vector<int>& amounts) {
  std::vector<int> weights;
  for (const int amount : amounts) weights.push_back(Feed(amount));
  return weights;
}
float Animal::PathLength(const std::vector<Vector3>& path) const {
  float length = 0.f;
  for (size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
  return length;
}
std::string Animal::Take(int) { return "integer"; }
std::string Animal::Take(float) { return "float"; }
std::string Animal::Take(const std::string&) { return "text"; }
std::string Animal::Take(const Vector3&) { return "vector"; }
std::string Animal::Take(Animal&, bool politely) { return politely ? "polite" : "rude"; }
int Animal::Twice(int value) { return 2 * value; }
void Animal::Fail() const { throw InvalidOperation("not today"); }

// `half` rounds towards zero: 7 gives 3 and false, -7 gives -3 and false. `moved` is added to, so
// it must hold a value on entry.
bool Animal::Split(int total, int& half, Vector3& moved) const {
  half = total / 2;
  moved.x += 1.f;
  return total % 2 == 0;
}

std::string Animal::Join(const std::string& separator, VarArgs parts) {
  std::string text;
  // The separator follows the last part too: "a" and "b" with "-" give "a-b-".
  for (const Any& part : parts) text += part.ToString() + separator;
  return text;
}

Lion::Lion() : Animal("lion") { Feed(100); }
std::string Lion::Cry() const { return "roar" + Animal::Cry(); }
void Lion::Die() { MarkDestroyed(); }

Ref<Animal> Keeper::Cub() {
  struct Young : Lion {};
  return New<Young>();
}

}  // namespace Zoo
