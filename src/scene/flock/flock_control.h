#pragma once

#include "base/list.h"
#include "resource/load/asyn_load_object.h"
#include "scene/flock/flock_item.h"

namespace Flock {

/// The invisible head of a flock. It wanders in a box around its origin, and its boids follow. While it moves, changes
/// to the count, the scale and the heights take effect in the next frame.
class FlockControl final : public FlockMember, public IAsynLoadObject {
 public:
  /// Gives the boids' template, or nothing and calls `AsyncLoadNotify` when it has it.
  using LoadFlockItem = Delegate<Ref<Engine::Node>(const std::string& path, const Ref<FlockControl>& fc)>;

  static inline LoadFlockItem loadFlockItem;
  /// Every boid looks at every other in each frame, so a larger count is a mistake, and throws.
  NATIVE static constexpr int kMaxItems = 2000;

  /// Takes its position as the origin, finds the ceiling and the floor, and makes the boids. Once for each use.
  void InitData();
  /// Asks for the boids' model, unless it has it.
  void LoadItem();
  void StartMove();
  void StopMove();

  /// Hands the steering values to the boids; `randomFreq` is not inverted on the way.
  void RefreshAllItemConfig();
  void RefreshMaxAndMinHeight();
  void SetItemScale(float scale);
  void SetItemMaxHeight(float height);
  void SetItemMInHeight(float height);
  /// A negative count is ignored.
  void SetItemCount(int count);
  PROPERTY const Ref<List<Ref<FlockItem>>>& ItemList() const { return itemList; }

  bool AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName, const Any& iParameter) override;
  void AsyncLoadError(const std::string& strFileName, const Any& attachObject,
                      const std::string& strErrorInfo) override;

  /// Gives the boids back to the pool. It keeps its model and its settings.
  void Free();
  /// Destroys it with its boids.
  void Release();
  NATIVE bool isReleased() const { return m_released; }

  float Speed = 5.f;
  float maxturnSpeed = 10.f;
  Vector3 NextMovementPositoin;
  /// The centre and the size of the box.
  Vector3 OPos;
  Vector3 BoundSize{10.f, 10.f, 10.f};
  /// The layers of the ceiling and the floor.
  std::string MaxYLayer;
  std::string MinYLayer;
  int MaxLayerMaskValue = 0;
  int MinLayerMaskValue = 0;
  /// The boids' model, which is also the key in the pool.
  std::string Item_path;
  float Item_Scale = 1.f;
  int item_count = 0;
  /// Its own hidden copy of the model.
  Ref<Engine::Node> itemGo;

 private:
  void OnUpdate() override;
  void DropReferences() override;

  float GetMaxHeight(const Vector3& at) const;
  float GetMinHeight(const Vector3& at) const;
  void CalcNextPos();
  void Wander(float deltaTime);
  void ApplyChangedSettings();
  void UseModel(const Engine::Node& model);
  Ref<FlockItem> GetNewItem();
  template <class F>
  void ForEachItem(F visit);

  const Ref<List<Ref<FlockItem>>> itemList = New<List<Ref<FlockItem>>>();
  bool isInit = false;
  bool m_released = false;
  // What the boids were last given.
  int tempCount = 0;
  float tempScale = 1.f;
  float tempMaxHeight = 0.f;
  float tempMinHeight = 0.f;
};

}  // namespace Flock
