#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/dictionary.h"
#include "ui/framework/core/res/bundle_state.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::UIRes {

class BundleCfg;
class UIResMgr;

using ResLoadedCallback = Delegate<void()>;
using ResLoadedErrorCallback = Delegate<void()>;

/// One UI bundle: its load state, its records, who waits for it, how many references its records hold and the bundle
/// it takes its assets from. The base decides waiting, counting and release; the game's subclass reads the files
/// through `DoLoad` and `DoGetSelfResObj`, and ends each load with `CompleteLoad` or `FailLoad`.
class UIResBundle : public Object {
 public:
  UIResBundle() = default;

  /// Takes the key and finds the parent bundle that the configuration names. A parent link that would close a cycle is
  /// logged and left out.
  virtual void Init(const std::string& bundleUrl, const std::string& resName);
  virtual const std::string& GetCompareFlag() const;

  /// Records are found by name alone: a later request with another extension gets the first record. None for an
  /// empty name.
  virtual Ref<ResData> GetResData(const std::string& resName, const std::string& ext);
  /// Of the class that `resDataTypeDic` gives for the extension.
  virtual Ref<ResData> CreateResData(const std::string& resName, const std::string& ext);
  virtual std::string GetResFullPath(const std::string& path);

  /// The atlas description, the resource "cfg.asset"; fetched again while it is absent or destroyed.
  PROPERTY virtual Ref<BundleCfg> cfg();
  PROPERTY virtual std::optional<std::string> mainTextureName();
  PROPERTY virtual Ref<Engine::Texture> mainTexture();
  PROPERTY virtual bool alphaSplit();
  PROPERTY virtual std::optional<std::string> alphaTextureName();
  /// name + "/" + the alpha texture's name; none without one. The flag is the same text: its material group's key.
  PROPERTY virtual std::optional<std::string> alphaTextureResName();
  PROPERTY virtual std::optional<std::string> alphaTextureFlag() { return alphaTextureResName(); }
  PROPERTY virtual Ref<Engine::Texture> alphaTexture();

  /// Loaded: calls `successFunc` now. Loading: waits. Empty: waits and starts `DoLoad`; when that throws, the load
  /// has failed and the error goes on to the caller. `LoadError`: nothing, and neither callback is kept.
  virtual void TryLoad(const ResLoadedCallback& successFunc, const ResLoadedErrorCallback& errorFunc);
  /// Starts reading the bundle named by `name` and returns at once. Empty in the base.
  virtual void DoLoad();
  virtual void CancelLoading(const ResLoadedCallback& successFunc, const ResLoadedErrorCallback& errorFunc);

  /// A bundle with a parent takes every asset from its topmost ancestor.
  virtual Ref<Object> DoGetResObj(ResData& resData);
  /// The asset of a record, stored into it with `SetResObj`, or none. The base has none.
  virtual Ref<Object> DoGetSelfResObj(ResData&);
  virtual Ref<Object> GetResObj(const std::string& resName, const std::string& ext);

  /// The count never goes below 0. The parent bundle is not counted.
  virtual void AddResRefer(const Ref<ResData>& resData);
  virtual void RemoveResRefer(const Ref<ResData>& resData);

  PROPERTY virtual bool isReady() const { return state == BundleState::LoadedSuccess; }
  /// Loaded, not never-release, and no reference left.
  PROPERTY virtual bool NeedClear() const;

  /// Each list holds a callback at most once.
  virtual void AddCallback(const ResLoadedCallback& loaded, const ResLoadedErrorCallback& error);
  virtual void RemoveCallback(const ResLoadedCallback& loaded, const ResLoadedErrorCallback& error);
  /// Forgets every waiting callback.
  void DropCallbacks();
  /// Calls the waiting callbacks in order, those added meanwhile too, then empties that list. An exception ends only
  /// its own callback.
  virtual void OnLoadedCallback();
  virtual void OnErrorCallback();

  /// How the loader ends a load. Success: loaded, the success waiters called and the error waiters let go, since
  /// they would only keep their widgets alive. Failure: the error waiters called, then the assets and both lists let go
  /// while the references stay with the widgets that hold them; the bundle is `Empty`, so a later `TryLoad` loads
  /// again.
  virtual void CompleteLoad(bool isNeverRelease);
  virtual void FailLoad();

  virtual void CheckClear();
  /// Releases the bundle: drops the assets, the callbacks and the references, and makes it `Empty`. The records stay.
  virtual void Clear();
  /// "总引用:count\t资源包:name" and a line, then one line for each record.
  virtual std::string ResReferInfo() const;

  PROPERTY int referCount() const { return m_referCount; }
  PROPERTY Ref<UIResBundle> parentBundle() const { return m_parentBundle.Lock(); }
  PROPERTY Ref<Dictionary<std::string, Ref<ResData>>> resDatas() const { return m_resDatas; }

  /// Classes as values: the record class made for an extension ("png" makes a `SpriteData`), and the one for every
  /// other extension, a plain `ResData` while it is none.
  PROPERTY static Dictionary<std::string, Ref<const Type>>& resDataTypeDic();
  static inline Ref<const Type> resDataDefaultType;

  /// Drops the shared material group of a bundle's alpha texture (its `alphaTextureFlag`) when the bundle lets go of
  /// its assets. The materials' owner fills it at start-up.
  static inline Delegate<void(const std::string& alphaTextureFlag)> RemoveMaterialGroup;

  std::string name;
  BundleState state = BundleState::Empty;
  bool neverRelease = false;

  /// Set by the manager that makes it, before `Init`.
  NATIVE Weak<UIResMgr> resMgr;

 protected:
  /// Lets go of what a load gave: the assets and the callbacks. The counts stay.
  void DropLoad();

  int m_referCount = 0;
  const Ref<Dictionary<std::string, Ref<ResData>>> m_resDatas = New<Dictionary<std::string, Ref<ResData>>>();
  std::vector<ResLoadedCallback> m_callbacks;
  std::vector<ResLoadedErrorCallback> m_errorCallbacks;
  Weak<BundleCfg> m_cfg;
  Weak<UIResBundle> m_parentBundle;  // the manager owns every bundle
};

}  // namespace UI::UIRes
