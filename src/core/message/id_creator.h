#pragma once

#include <vector>

#include "base/object.h"

/// Hands out the ids 0, 1, 2 and so on, and reuses those that come back, the last one first.
class IDCreator : public Object {
 public:
  int GetID();
  /// Throws `OutOfRange` for an id that was never handed out.
  void RecoverID(int value);
  void Clear();

 protected:
  int m_iMaxID = 0;
  std::vector<int> m_IDCache;
};

class IDCreatorNotify final : public IDCreator {
 public:
  /// Whether the id is *not* handed out at present.
  bool Contains(int id) const;
};
