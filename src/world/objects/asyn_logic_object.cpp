#include "world/objects/asyn_logic_object.h"

#include "core/log/log_system.h"
#include "engine/platform/log.h"
#include "engine/render/material/material.h"
#include "engine/scene/node.h"
#include "resource/load/async_load_interface.h"
#include "resource/load/res_load_manifest.h"

using namespace Engine;
using ResourceLoad::AsyncLoadInterface;

namespace {

Ref<EngineObject> CopyOf(const Ref<Object>& asset) {
  if (const auto node = Cast<Node>(asset)) return node->Clone();
  if (const auto material = Cast<Material>(asset)) return New<Material>(material);
  return nullptr;
}

}  // namespace

AsynLogicObject::AsynLogicObject(std::string name, const std::optional<std::string>& type)
    : m_strName(std::move(name)) {
  // The request keeps it alive, since a script may hold nothing but its own callback. For the same reason no exception
  // may leave this constructor.
  Guarded([&] {
    AsyncLoadInterface::Instance().LoadResource(
        ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, m_strName, "",
        type == "Material" ? &TypeOf<Material>() : &TypeOf<Node>(), 0,
        ResourceLoad::OnSuccess::Owning(this, &AsynLogicObject::AsyncLoadNotify), {},
        {this, &AsynLogicObject::AsyncLoadError});
  });
}

Ref<Node> AsynLogicObject::ResGameObject() const { return Cast<Node>(m_ResObject); }

void AsynLogicObject::UnLoadRes() {
  AsyncLoadEnd = nullptr;
  if (std::exchange(m_state, State::Done) != State::Holding) return;
  if (const Ref<EngineObject> copy = std::exchange(m_ResObject, nullptr)) copy->DestroyNow();
  AsyncLoadInterface::Instance().UnLoadResource(ResLoadManifest::SCENE_ASSETBUNDLE_ROOT, m_strName);
}

bool AsynLogicObject::AsyncLoadNotify(const Ref<Object>& resObj, const std::string& strObjectName,
                                      const Any& attachObject) {
  if (m_state != State::Waiting) return false;
  m_ResObject = CopyOf(resObj);
  if (!m_ResObject) {
    AsyncLoadError(strObjectName, attachObject, "neither a node nor a material");
    return false;
  }
  m_state = State::Holding;
  // A copy, as the callback may replace itself; it stays set, and `UnLoadRes` lets it go. The reference is ours
  // whatever it does.
  Guarded([this] { Action(AsyncLoadEnd).TryInvoke(); });
  return true;
}

void AsynLogicObject::AsyncLoadError(const std::string& strFileName, const Any&, const std::string&) {
  LogSystem::LogError("AsynLogicObject Error FileName = {}", strFileName);
}
