/*
 * Checks the two model objects and passes the call to the destination's ModelMountPointComponent,
 * which keeps the bindings.
 */
#include "logic/mount/mono_interface.h"

#include "logic/mount/model_mount_point_component.h"

namespace Logic::Mono {

void MonoInterface::BindModleTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest, const std::string& mpName,
                                const Vector3& pos, const Vector3& fw) {
  if (!source || !dest) return;
  // The component sits on `dest` and is added at the first bind, so it holds the bindings of every
  // source there.
  dest->GetOrAddComponent<ModelMountPointComponent>()->BindModle(source, mpName, pos.x, pos.y, pos.z, fw.x, fw.y, fw.z);
}

void MonoInterface::BindEffectTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest,
                                 const std::string& mpName, const Vector3& pos, const Vector3& fw) {
  if (source && dest && source->RenderGameObject() && dest->RenderGameObject())
    BindModleTo(source, dest, mpName, pos, fw);
}

void MonoInterface::RemoveBindModleTo(const Ref<ModelObject>& source, const Ref<ModelObject>& dest) {
  if (!source || !dest) return;
  // Looks up without adding, since a destination without the component has no binding to remove.
  if (const auto bindings = dest->GetComponent<ModelMountPointComponent>()) bindings->RemoveBind(source);
}

}  // namespace Logic::Mono
