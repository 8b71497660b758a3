#pragma once

#include "engine/assets/internal/asset_store.h"

namespace Engine {

class Node;

/// A type by its full name; "Engine." may be left out. Throws for an unknown one.
const Type& TypeNamed(const std::string& name);
/// A node by its path below `root`, or by its name anywhere in the tree; "." is the root. Throws when there is none.
Node& NodeNamed(Node& root, std::string_view path);

/// Turns JSON into values of any type that the type information describes. docs/content.md lists the forms. Whatever
/// does not fit is thrown.
class ValueReader {
 public:
  /// `root` is the tree that references to nodes and components mean.
  explicit ValueReader(const Linker& linker, Node* root = nullptr) : m_linker(linker), m_root(root) {}

  Any Read(const Json& json, const Shape& shape) const;
  template <class T>
  T Read(const Json& json) const {
    return Read(json, kShapeOf<T>).template As<T>();
  }

  /// Sets the stored fields, or else the writable properties, that the members of `fields` name. "class" is skipped.
  void Fill(Object& object, const Json& fields) const { Fill(object, object.GetType(), fields); }
  /// One of them.
  void Set(Object& object, const Type& type, const std::string& name, const Json& value) const;

 private:
  void Fill(Object& object, const Type& type, const Json& fields) const;
  Any ReadStruct(const Json& json, const Type& type, Ref<Object> box) const;
  Any ReadObject(const Json& json, const Type& type) const;
  Ref<Object> FindInTree(std::string_view text, const Type& type) const;

  const Linker& m_linker;
  Node* m_root;
};

}  // namespace Engine
