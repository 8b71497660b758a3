#pragma once

#include "logic/model/model_object.h"

namespace Logic::Mono {

/// Binds one model object to a mount point of another; see `ModelMountPointComponent`. `pos` is the local position
/// there and `fw` the local Euler angles. Nothing happens when an object is missing.
class MonoInterface {
 public:
  static void BindModleTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest, const std::string& mpName,
                          const Vector3& pos, const Vector3& fw);
  /// The same, provided both have a render root.
  static void BindEffectTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest, const std::string& mpName,
                           const Vector3& pos, const Vector3& fw);
  static void RemoveBindModleTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest);
};

}  // namespace Logic::Mono

using Logic::Mono::MonoInterface;
