/*
 * Ids come from a counter, but returned ones are stacked and go out first.
 */
#include "core/message/id_creator.h"

#include <algorithm>

#include "base/error.h"

int IDCreator::GetID() {
  if (m_IDCache.empty()) return m_iMaxID++;
  const int id = m_IDCache.back();
  m_IDCache.pop_back();
  return id;
}

void IDCreator::RecoverID(int value) {
  CheckIndex(value, m_iMaxID);
  m_IDCache.push_back(value);
}

void IDCreator::Clear() {
  m_iMaxID = 0;
  m_IDCache.clear();
}

bool IDCreatorNotify::Contains(int id) const {
  // After 0, 1 and 2 went out and 1 came back, 1 and 3 give true, 0 and 2 false.
  return id < 0 || id >= m_iMaxID || std::ranges::count(m_IDCache, id) > 0;
}
