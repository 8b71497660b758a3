#pragma once

#include "core/core_singleton.h"
#include "effect/ground/foot_halo_object.h"
#include "logic/model/running_list.h"

namespace FootHalo {

/// The idle halos.
class NATIVE FootHaloPool {
 public:
  Ref<FootHaloObject> GetNode() { return m_Pool.GetNode(); }
  /// Calls its `Recover` first.
  void RecoverNode(const Ref<FootHaloObject>& node);

 private:
  SimpleObjectPoll<FootHaloObject> m_Pool;
};

/// Makes foot halos, runs them and pools them. The client does not start it: a script that wants it calls `Init`.
class FootHaloSystem final : public CoreSingleton<FootHaloSystem> {
 public:
  void Init();
  void Update();

  /// See `FootHaloObject::SetData`. Both give nothing without a target.
  Ref<FootHaloObject> AddFootHalo(const Ref<LogicObjectBase>& target, const std::string& path, float width,
                                  float height, float yOffset, bool isRotBytarget, bool isAlawysOnGround,
                                  uint32_t segmentX, uint32_t segmentY);
  Ref<FootHaloObject> AddFootHalo(const Ref<LogicObjectBase>& target, const std::vector<std::string>& paths,
                                  float width, float height, float yOffset, bool isRotBytarget, bool isAlawysOnGround,
                                  uint32_t segmentX, uint32_t segmentY);
  /// It goes at the next update.
  void RemoveHalo(const Ref<FootHaloObject>& halo);

 private:
  RunningList<FootHaloObject> m_halos;
  FootHaloPool m_Pool;
};

}  // namespace FootHalo
