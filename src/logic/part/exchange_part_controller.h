#pragma once

#include "core/core_singleton.h"
#include "logic/model/running_list.h"
#include "logic/part/exchange_part_object.h"

namespace Part {

class ExchangePartObjectPool final : public Object {
 public:
  Ref<ExchangePartObject> GetPartNode(bool bCanPool);
  void RecoverNode(const Ref<ExchangePartObject>& node);
  void ClearPool();

 private:
  ModelObjectPoll<ExchangePartObject> m_PartPool{500};
};

/// Hands out parts, starts their loads a few at a time, and pools them two updates after their release.
class ExchangePartController final : public CoreSingleton<ExchangePartController> {
 public:
  /// The most loads that start in one frame.
  static inline int LOAD_MAX_NUM = 5;

  /// Registers `Update`.
  void Init();
  void Update();

  /// The caller goes on with the part's `Init`.
  Ref<ExchangePartObject> GetPart(const LoadPartCallBack& callBack, bool bCanPool);
  void ReleasePart(const Ref<ExchangePartObject>& obj);

  PROPERTY ExchangePartObjectPool& Pool() const { return *m_pool; }
  /// Frees spare list capacity. The idle parts stay.
  void ClearPool();

 private:
  RunningList<ExchangePartObject> m_RunList;
  const Ref<ExchangePartObjectPool> m_pool = New<ExchangePartObjectPool>();
};

}  // namespace Part

using Part::ExchangePartController;
