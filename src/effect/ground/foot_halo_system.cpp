/*
 * Runs the foot halos from one registered update and reuses them through a pool. `AddFootHalo`
 * takes a halo from the pool and fills it before it joins the running list. `RemoveHalo` only
 * retires it, and the next `Update` recovers it and hands it back.
 */
#include "effect/ground/foot_halo_system.h"

#include "core/logic_base_global.h"

namespace FootHalo {

void FootHaloPool::RecoverNode(const Ref<FootHaloObject>& node) {
  // The nodes and the target are let go before the halo can be handed out again.
  node->Recover();
  m_Pool.RecoverNode(node);
}

void FootHaloSystem::Init() { LogicBaseGlobal::RegisterUpdate({this, &FootHaloSystem::Update}, "FootHaloSystem"); }

void FootHaloSystem::Update() {
  // The sweep comes first, so retired halos are back in the pool before the others are updated.
  m_halos.Sweep([&](const Ref<FootHaloObject>& halo) { m_Pool.RecoverNode(halo); });
  m_halos.ForEach([](const Ref<FootHaloObject>& halo) { halo->Update(); });
}

Ref<FootHaloObject> FootHaloSystem::AddFootHalo(const Ref<LogicObjectBase>& target, const std::string& path,
                                                float width, float height, float yOffset, bool isRotBytarget,
                                                bool isAlawysOnGround, uint32_t segmentX, uint32_t segmentY) {
  return AddFootHalo(target, std::vector{path}, width, height, yOffset, isRotBytarget, isAlawysOnGround, segmentX,
                     segmentY);
}

Ref<FootHaloObject> FootHaloSystem::AddFootHalo(const Ref<LogicObjectBase>& target,
                                                const std::vector<std::string>& paths, float width, float height,
                                                float yOffset, bool isRotBytarget, bool isAlawysOnGround,
                                                uint32_t segmentX, uint32_t segmentY) {
  if (!target) return nullptr;
  const Ref<FootHaloObject> halo = m_Pool.GetNode();
  halo->SetData(target, paths, width, height, yOffset, isRotBytarget, isAlawysOnGround, segmentX, segmentY);
  m_halos.Add(halo);
  return halo;
}

void FootHaloSystem::RemoveHalo(const Ref<FootHaloObject>& halo) {
  // A halo that is not on the running list is ignored.
  if (m_halos.running->Contains(halo)) m_halos.Retire(halo);
}

}  // namespace FootHalo
