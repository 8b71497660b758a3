#pragma once

#include "base/list.h"

namespace Algorithm {

class IBFSNode : public Object {
 public:
  /// Whether it has a parent. The start of a search is its own.
  PROPERTY bool isVisit() const { return static_cast<bool>(m_parent); }
  PROPERTY Ref<IBFSNode> parent() const { return m_parent.Lock(); }
  void SetParent(const Ref<IBFSNode>& parent) { m_parent = parent; }

 protected:
  IBFSNode() = default;

 private:
  Weak<IBFSNode> m_parent;
};

/// A breadth-first search, whose graph a subclass supplies.
class BFSBase : public Object {
 public:
  /// The goal, from which parents lead back to the start; nothing when it cannot be reached.
  virtual Ref<IBFSNode> Find();

  /// Prepares a search, and gives its start; nothing to call it off.
  virtual Ref<IBFSNode> FindInit() = 0;
  virtual bool FindEnd(IBFSNode& node) = 0;
  /// The neighbour of that index, if there is one. The index moves on, to -1 when there are no more.
  virtual Ref<IBFSNode> FindLoop(IBFSNode& node, int& index) = 0;
  /// Records that `found` was reached from `node`.
  virtual void Finded(IBFSNode& node, IBFSNode& found);
  /// Whether a node may be entered.
  virtual bool IsAviliable(IBFSNode& node);
  virtual void ClearData();

 protected:
  /// The nodes from `goal` back to the start, which is left out.
  static std::vector<Ref<IBFSNode>> WayBack(Ref<IBFSNode> goal, size_t nodeCount);
};

}  // namespace Algorithm
