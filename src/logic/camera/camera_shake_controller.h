#pragma once

#include <vector>

#include "base/math/vector.h"
#include "base/ref.h"
#include "core/core_singleton.h"

namespace Engine {
class Node;
}

/// One shake at a time: offsets that take over from each other as their times come. Cameras add it to their position.
class CameraShakeController final : public CoreSingleton<CameraShakeController> {
 public:
  /// One offset, from now on. During a shake, `ContinueTime` counts from that shake's start.
  void SetData(float offsetX, float offsetY, float offsetZ, float ContinueTime);
  /// A timeline, in seconds from now. It is ignored during a shake. Throws unless the four lists are equally long.
  void SetData(const std::vector<float>& timeArr, const std::vector<float>& OffsetXArr,
               const std::vector<float>& OffsetYArr, const std::vector<float>& OffsetZArr, float ContinueTime);

  /// Adds the present offset: in the space of `t`, or without one in the world's. This is also what ends a shake.
  void Update(Vector3& pos, const Ref<Engine::Node>& t);
  /// Drops the offsets.
  void Release();

 private:
  struct CameraShakeData {
    float startTime;
    Vector3 offset;
  };

  std::vector<CameraShakeData> m_List;
  float m_StartShakeTime = 0.f;
  float m_ContinueShakeTime = 2.f;
  bool m_IsShaking = false;
};
