#include "ui/game/ui_game_res_bundle.h"

#include "base/text/text.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/platform/log.h"
#include "engine/scene/asset.h"
#include "engine/scene/node.h"
#include "resource/load/async_load_interface.h"
#include "ui/game/ui_game_res_mgr.h"

using ResourceLoad::AsyncLoadInterface;
using UI::UIRes::BundleState;
using UI::UIRes::ResData;

namespace {

/// Bundles hold assets and node templates; both have names.
std::string NameOf(const Engine::EngineObject& object) {
  if (const auto* asset = dynamic_cast<const Engine::Asset*>(&object)) return asset->name();
  if (const auto* node = dynamic_cast<const Engine::Node*>(&object)) return node->name();
  return {};
}

std::string_view LastPart(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == url.npos ? url : url.substr(slash + 1);
}

}  // namespace

UIGameResBundle::UIGameResBundle()
    : m_OnSuccess(this, &UIGameResBundle::AsyncLoadSuccess), m_OnError(this, &UIGameResBundle::AsyncLoadError) {}

std::string UIGameResBundle::GetResFullPath(const std::string& path) {
  return FileSystem::Instance().GetFullPath(path, false);
}

std::string UIGameResBundle::LoaderName() const { return Text::ToLower(name); }

int UIGameResBundle::GetResCount() const { return static_cast<int>(m_reses.size()); }

void UIGameResBundle::PrintRes() const {}

void UIGameResBundle::DoLoad() {
  AsyncLoadInterface::Instance().LoadResource("", LoaderName(), "", &TypeOf<ListBase>(), 5000, m_OnSuccess,
                                              Ref<Object>(this), m_OnError, Ref<Object>(this));
}

bool UIGameResBundle::AsyncLoadSuccess(const Ref<Object>& obj, const std::string&, const Any&) {
  const Ref<UIGameResBundle> self(this);
  // Registered meanwhile from elsewhere: that load stands and this one is not kept, but the waiters are answered.
  if (state == BundleState::LoadedSuccess) {
    CompleteLoad(neverRelease);
    return false;
  }
  SetResArray(Cast<List<Ref<Engine::EngineObject>>>(obj));
  m_holdsLoaderRefer = true;
  const Ref<UIGameResMgr> owner = Cast<UIGameResMgr>(resMgr.Lock());
  CompleteLoad(owner && owner->IsNeverRelease(self));
  return true;
}

void UIGameResBundle::AsyncLoadError(const std::string&, const Any&, const std::string&) {
  m_reses.clear();
  FailLoad();
}

void UIGameResBundle::SetResArray(const Ref<List<Ref<Engine::EngineObject>>>& objs) {
  if (!objs) return;
  for (int i = 0; i < objs->Count(); ++i) {
    if (const Ref<Engine::EngineObject>& object = (*objs)[i]) m_reses[NameOf(*object)] = object;
  }
}

Ref<Object> UIGameResBundle::DoGetSelfResObj(ResData& resData) {
  if (Ref<Object> held = resData.GetResObj()) return held;
  // An animation "run.asset" stands beside its sprite "run" under its name with the ending, which comes first. No
  // other kind of record has such a name, so the others look once.
  auto own = m_reses.end();
  if (dynamic_cast<const UI::UIRes::FAniResData*>(&resData)) own = m_reses.find(resData.name + "." + resData.extention);
  if (own == m_reses.end()) own = m_reses.find(resData.name);
  if (own != m_reses.end()) {
    resData.SetResObj(own->second, false);
  } else if (resData.name != "cfg") {
    const std::string atlasName(LastPart(name));
    if (const auto atlas = m_reses.find(atlasName); atlas != m_reses.end()) {
      if (!atlas->second) {
        Engine::Log::Error("图集加载失败：" + atlasName);
      } else if (Cast<Engine::SpriteAtlas>(atlas->second)) {
        // Only an atlas: a panel bundle's main template has the bundle's name too, and is no stand-in for another.
        resData.SetResObj(atlas->second, true);
      }
    }
  }
  return resData.GetResObj();
}

void UIGameResBundle::Clear() {
  m_reses.clear();
  UIResBundle::Clear();
  if (std::exchange(m_holdsLoaderRefer, false)) AsyncLoadInterface::Instance().UnLoadResource("", LoaderName());
}
