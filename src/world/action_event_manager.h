#pragma once

#include <string>

#include "base/math/vector.h"
#include "base/ref.h"
#include "core/core_singleton.h"

namespace Flock {
class FlockControl;
}

class BuffTextureObject;
class CreatureObject;

namespace Engine {
class Material;
class Node;
}  // namespace Engine

/// Starts the controllers of the lower libraries, and fills the slots through which they reach the game.
class ActionEventManager final : public CoreSingleton<ActionEventManager> {
 public:
  /// At boot, before Lua exists. The controllers' updates run in the order in which they are started here.
  void InitPre();
  /// When the scripts start the game layer: fills the slots.
  void Init();

 private:
  void StartCDNotify(const Ref<CreatureObject>& gameObject, int iSkillID);
  /// Whoever it was that arrived; the scripts rely on that.
  void MoveComplete(const Ref<CreatureObject>& MoveObject, uint64_t TargetID);
  void TellServerSlip(const Ref<CreatureObject>& co, int slipID, const Vector3& startPos, const Vector3& toPos,
                      float time);
  Vector3 getNearestRushPos(const Vector3& targetPos, const Vector3& starPos);
  Ref<Object> loadBuffTexture(const std::string& name, const Ref<BuffTextureObject>& bmo);
  Ref<Engine::Material> LoadDamageMaterial();
  Vector3 GetOwnerSlipHandOffest(const Ref<CreatureObject>& co);
  /// Gives nothing: the head gets the model when that has loaded.
  Ref<Engine::Node> LoadFloackItem(const std::string& path, const Ref<Flock::FlockControl>& fc);

  Ref<Engine::Material> DamageMaterial;
};
