/*
 * Takes one bundle from Empty through Loading to LoadedSuccess and hands out its records and
 * assets. TryLoad queues its callers and starts DoLoad; CompleteLoad or FailLoad then empties the
 * queues and sets the final state. An asset request finds or makes a record by name and asks that
 * record for its object, and the atlas texture names come from a description fetched the same way.
 * The reference count decides only whether CheckClear may release the bundle.
 */
#include "ui/framework/core/res/ui_res_bundle.h"

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/render/texture/texture.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/bundle_cfg.h"
#include "ui/framework/core/res/ui_res_mgr.h"

namespace UI::UIRes {

namespace {

template <class F>
bool Holds(const std::vector<F>& list, const F& callback) {
  return std::find(list.begin(), list.end(), callback) != list.end();
}

template <class F>
void RemoveFirst(std::vector<F>& list, const F& callback) {
  // AddCallback queues no empty callbacks, so there is nothing to search for.
  if (!callback) return;
  if (const auto found = std::find(list.begin(), list.end(), callback); found != list.end()) list.erase(found);
}

/// By index, so that callbacks may add more; each runs guarded, so that one failure does not strand the rest.
template <class F>
void CallAndEmpty(std::vector<F>& list) {
  // The size is read anew on each turn and the callback is copied out, because a callback that
  // adds another may reallocate the vector under a reference.
  for (size_t i = 0; i < list.size(); ++i) {
    const F callback = list[i];
    Engine::Guarded([&] { callback.TryInvoke(); });
  }
  list.clear();
}

}  // namespace

Dictionary<std::string, Ref<const Type>>& UIResBundle::resDataTypeDic() {
  // Made on the first call and shared by all bundles, so an entry added later applies to every
  // record made after it.
  static const Ref<Dictionary<std::string, Ref<const Type>>> types = [] {
    auto made = New<Dictionary<std::string, Ref<const Type>>>();
    made->items().emplace("png", &TypeOf<SpriteData>());
    made->items().emplace("asset", &TypeOf<FAniResData>());
    return made;
  }();
  return *types;
}

// The manager passes the key here, so for "ui/icon" and "sword" the name becomes "ui/icon/sword".
// Without a manager or a configuration the bundle simply has no parent.
void UIResBundle::Init(const std::string& bundleUrl, const std::string& resName) {
  name = bundleUrl;
  const Ref<UIResMgr> mgr = resMgr ? resMgr.Lock() : IU::resMgr;
  if (!mgr || !IU::cfgMgr) return;
  const std::optional<std::string> parentName = IU::cfgMgr->GetBundleParentName(bundleUrl);
  // The resource name goes along because a parent ending in "/icon" or "_big" needs it for its own
  // key. The search may make the parent and run its Init before returning.
  if (parentName) m_parentBundle = mgr->GetBundleByUrl(*parentName, resName);
}

Ref<ResData> UIResBundle::GetResData(const std::string& resName, const std::string& ext) {
  if (resName.empty()) return nullptr;
  auto& records = m_resDatas->items();
  if (const auto found = records.find(resName); found != records.end()) return found->second;
  const Ref<ResData> record = CreateResData(resName, ext);
  // Stored only once it is made and attached, so a throw in CreateResData leaves no entry behind.
  records.emplace(resName, record);
  return record;
}

Ref<ResData> UIResBundle::CreateResData(const std::string& resName, const std::string& ext) {
  const auto& types = resDataTypeDic().items();
  const auto found = types.find(ext);
  Ref<const Type> type = found != types.end() ? found->second : resDataDefaultType;
  if (!type) type = &TypeOf<ResData>();
  const Ref<ResData> record = Cast<ResData>(type->Create());
  if (!record) throw InvalidOperation("{} cannot be made as a UI resource record", type->name());
  record->Attach(*this, resName, ext);
  return record;
}

Ref<BundleCfg> UIResBundle::cfg() {
  // The description is held weakly: this does not keep it alive, and a failed lock leads to a new
  // lookup.
  if (const Ref<BundleCfg> kept = m_cfg.Lock()) return kept;
  const Ref<BundleCfg> found = Cast<BundleCfg>(GetResObj("cfg", "asset"));
  m_cfg = found;
  return found;
}

std::optional<std::string> UIResBundle::mainTextureName() {
  const Ref<BundleCfg> atlas = cfg();
  // None means there is no description; a description without a texture name gives an empty
  // string, which GetResData later answers with no record.
  return atlas ? std::optional(atlas->mainTextureName) : std::nullopt;
}

Ref<Engine::Texture> UIResBundle::mainTexture() {
  const std::optional<std::string> texture = mainTextureName();
  return texture ? Cast<Engine::Texture>(GetResObj(*texture, "png")) : nullptr;
}

bool UIResBundle::alphaSplit() {
  const Ref<BundleCfg> atlas = cfg();
  return atlas && atlas->alphaSplit;
}

std::optional<std::string> UIResBundle::alphaTextureName() {
  const Ref<BundleCfg> atlas = cfg();
  return atlas ? std::optional(atlas->alphaTextureName) : std::nullopt;
}

std::optional<std::string> UIResBundle::alphaTextureResName() {
  const std::optional<std::string> texture = alphaTextureName();
  // Stricter than alphaTextureName: an empty name counts as none here, or the result would be a
  // bare "bundle/".
  if (!texture || texture->empty()) return std::nullopt;
  return name + "/" + *texture;
}

Ref<Engine::Texture> UIResBundle::alphaTexture() {
  const std::optional<std::string> texture = alphaTextureName();
  return texture ? Cast<Engine::Texture>(GetResObj(*texture, "png")) : nullptr;
}

void UIResBundle::TryLoad(const ResLoadedCallback& successFunc, const ResLoadedErrorCallback& errorFunc) {
  switch (state) {
    case BundleState::LoadedSuccess:
      successFunc.TryInvoke();
      return;
    case BundleState::Loading:
      AddCallback(successFunc, errorFunc);
      return;
    case BundleState::Empty:
      // Queued and marked Loading before DoLoad runs, so a load that ends inside that call still
      // finds this caller and its final state is not overwritten.
      AddCallback(successFunc, errorFunc);
      state = BundleState::Loading;
      try {
        DoLoad();
      } catch (...) {
        // A load that cannot start has failed: nobody would end it.
        FailLoad();
        // FailLoad has already called the error waiters, so this caller can get both its errorFunc
        // and the exception.
        throw;
      }
      return;
    case BundleState::LoadError:
      return;
  }
}

void UIResBundle::CancelLoading(const ResLoadedCallback& successFunc, const ResLoadedErrorCallback& errorFunc) {
  // Only unhooks the caller: the load goes on and the state stays as it is.
  RemoveCallback(successFunc, errorFunc);
}

Ref<Object> UIResBundle::DoGetResObj(ResData& resData) {
  // The child's own record travels up the chain, and the topmost bundle reads the asset for it. A
  // parent that no longer exists makes the bundle serve itself.
  if (const Ref<UIResBundle> parent = m_parentBundle.Lock()) return parent->DoGetResObj(resData);
  return DoGetSelfResObj(resData);
}

Ref<Object> UIResBundle::GetResObj(const std::string& resName, const std::string& ext) {
  const Ref<ResData> record = GetResData(resName, ext);
  return record ? record->obj() : nullptr;
}

void UIResBundle::AddResRefer(const Ref<ResData>& resData) {
  // Counts calls, not distinct records: two references to one record add 2. The argument is only
  // tested for null.
  if (resData) ++m_referCount;
}

void UIResBundle::RemoveResRefer(const Ref<ResData>& resData) {
  if (resData && m_referCount > 0) --m_referCount;
}

bool UIResBundle::NeedClear() const {
  // A bundle that is still loading stays even at count 0, since clearing it would drop its
  // waiters.
  return !neverRelease && state == BundleState::LoadedSuccess && m_referCount <= 0;
}

void UIResBundle::AddCallback(const ResLoadedCallback& loaded, const ResLoadedErrorCallback& error) {
  // A caller that repeats TryLoad with the same callback during one load is thus called once, and
  // one RemoveCallback is enough to forget it.
  if (loaded && !Holds(m_callbacks, loaded)) m_callbacks.push_back(loaded);
  if (error && !Holds(m_errorCallbacks, error)) m_errorCallbacks.push_back(error);
}

void UIResBundle::RemoveCallback(const ResLoadedCallback& loaded, const ResLoadedErrorCallback& error) {
  RemoveFirst(m_callbacks, loaded);
  RemoveFirst(m_errorCallbacks, error);
}

void UIResBundle::DropCallbacks() {
  m_callbacks.clear();
  m_errorCallbacks.clear();
}

void UIResBundle::OnLoadedCallback() {
  // Holds the bundle while callbacks run, as one of them may let go of the last other reference.
  const Ref<UIResBundle> self(this);
  CallAndEmpty(m_callbacks);
}

void UIResBundle::OnErrorCallback() {
  const Ref<UIResBundle> self(this);
  CallAndEmpty(m_errorCallbacks);
}

void UIResBundle::CompleteLoad(bool isNeverRelease) {
  const Ref<UIResBundle> self(this);
  neverRelease = isNeverRelease;
  // Set before the waiters run, so one that calls TryLoad again is served at once instead of being
  // queued.
  state = BundleState::LoadedSuccess;
  m_errorCallbacks.clear();
  OnLoadedCallback();
}

void UIResBundle::FailLoad() {
  const Ref<UIResBundle> self(this);
  // Emptied first, so that a waiter that tries again starts a new load of its own.
  std::vector<ResLoadedErrorCallback> waiting = std::move(m_errorCallbacks);
  // A moved-from vector has an unspecified content; this makes it surely empty.
  m_errorCallbacks.clear();
  // Runs before the error waiters, so a retry from one of them meets an Empty bundle, and its new
  // callbacks go to m_errorCallbacks and not to the list being walked.
  DropLoad();
  CallAndEmpty(waiting);
}

void UIResBundle::CheckClear() {
  if (NeedClear()) Clear();
}

// The material group goes first: m_cfg is weak, and once the records drop their assets the
// description that names the group may be gone.
void UIResBundle::DropLoad() {
  // From the description that is kept: asking for it again could load it.
  if (const Ref<BundleCfg> atlas = m_cfg.Lock(); atlas && !atlas->alphaTextureName.empty()) {
    const Delegate<void(const std::string&)> remove = RemoveMaterialGroup;
    // This key must stay the same text that alphaTextureResName builds, or a different group would
    // be named.
    remove.TryInvoke(name + "/" + atlas->alphaTextureName);
  }
  for (const auto& [resName, record] : m_resDatas->items()) record->DropResObj();
  DropCallbacks();
  // Makes the next cfg() look the description up afresh, even if someone else still holds the old
  // one.
  m_cfg = nullptr;
  state = BundleState::Empty;
}

void UIResBundle::Clear() {
  // Does not ask NeedClear; CheckClear is the guarded way in. Records are cleared but stay in the
  // dictionary, so a record that a widget still holds is the same one a later lookup finds.
  DropLoad();
  for (const auto& [resName, record] : m_resDatas->items()) record->Clear();
  m_referCount = 0;
}

std::string UIResBundle::ResReferInfo() const {
  // The labels mean "total references" and "resource bundle".
  std::string info = fmt::format("总引用:{}\t资源包:{}\n", m_referCount, name);
  for (const auto& [resName, record] : m_resDatas->items()) info += record->ToString() + "\n";
  return info;
}

// The steps that scripts may replace, out of line so that a patch reaches them.

const std::string& UIResBundle::GetCompareFlag() const { return name; }

std::string UIResBundle::GetResFullPath(const std::string& path) { return path; }

void UIResBundle::DoLoad() {}

Ref<Object> UIResBundle::DoGetSelfResObj(ResData&) { return nullptr; }

}  // namespace UI::UIRes
