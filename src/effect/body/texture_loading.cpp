/*
 * Looks a texture up by name, first among the built-in resources and then through an asynchronous
 * bundle request.
 */
#include "effect/body/texture_loading.h"

#include "engine/assets/resources.h"
#include "engine/render/texture/texture.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_manifest.h"

using Engine::Texture;

Ref<Texture> FindOrRequestTexture(const std::string& name, const Ref<IAsynLoadObject>& receiver) {
  if (name.empty()) return nullptr;
  if (const Ref<Texture> builtIn = Engine::Resources::Load<Texture>(name)) return builtIn;
  // The receiver travels with the request as its attached object. Null is returned even if the
  // answer has already come.
  ResourceLoad::AsyncLoadInterface::Instance().LoadResource(
      ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, name, "", &TypeOf<Texture>(), 0, IAsynLoadObject::AsynLoadObjectLoaded,
      Ref<Object>(receiver.identity()), IAsynLoadObject::AsynLoadObjectError);
  return nullptr;
}
