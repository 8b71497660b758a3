#pragma once

#include <string>

#include "base/dictionary.h"
#include "engine/scene/node.h"

namespace tarvek {

class GameExtension {
 public:
  /// By name or "a/b" path. At each level the direct children come before anything deeper.
  static Ref<Engine::Node> FindDeepChild(const Engine::Node& target, std::string_view childName);
  template <class T>
  static Ref<T> FindDeepChild(const Engine::Node& target, std::string_view childName) {
    const Ref<Engine::Node> child = FindDeepChild(target, childName);
    return child ? child->GetComponent<T>() : nullptr;
  }

  /// Nearest first.
  static void SortDistance(const Ref<List<Ref<Engine::Node>>>& enemyList, const Engine::Node& self);
  /// Switches the node off now, and destroys it once twenty are waiting.
  static void MyDestory(Engine::Node& node);
  /// Makes each blank an invisible dot, at which rich text does not wrap.
  static std::string ReplaceSpace(std::string_view text);

  /// Throws `InvalidCast` for a component of another type.
  template <class T>
  static Ref<T> ToClass(const Ref<Engine::Component>& component) {
    return Any(component).As<Ref<T>>();
  }

  /// These give the type's empty value for what is missing, and log an error. Panels come and go, so they log none.
  template <class Value>
  static Value TryGet(const List<Value>& list, int id) {
    if (id >= 0 && id < list.Count()) return list[id];
    ReportMissingIndex(id, TypeNamed(std::type_identity<Value>()));
    return {};
  }
  template <class Key, class Value>
  static Value TryGet(const Dictionary<Key, Value>& dictionary, const std::type_identity_t<Key>& key) {
    const auto found = dictionary.items().find(key);
    if (found != dictionary.items().end() && !Any::Of(found->second).empty()) return found->second;
    ReportMissingKey(Any::Of(key), TypeOf<Key>());
    return {};
  }

 private:
  template <class T>
  static const Type& TypeNamed(std::type_identity<T>) {
    return TypeOf<T>();
  }
  template <class T>
  static const Type& TypeNamed(std::type_identity<Ref<T>>) {
    return TypeOf<T>();
  }
  static void ReportMissingIndex(int id, const Type& elementType);
  static void ReportMissingKey(const Any& key, const Type& keyType);
};

}  // namespace tarvek
