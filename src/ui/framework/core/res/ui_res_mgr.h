#pragma once

#include <string>
#include <unordered_set>

#include "ui/framework/core/res/res_url.h"
#include "ui/framework/core/res/ui_res_bundle.h"

namespace Engine {
class Node;
}

namespace UI::UIRes {

/// The UI's bundles by key, and the records of their resources. Resource URLs are "bundle/name.ext"; the manager
/// parses them, makes bundles and records on first use and never removes them; it loads nothing and counts nothing.
///
/// URLs can come from chat text, so every URL and name that would reach the loader is checked first: one that is
/// absolute, has a scheme, a ".." segment, a backslash or a NUL is refused, and nothing is made. Parsing refuses with
/// `InvalidArgument`; the lookups, which run while texts are laid out, give none and log a warning, as they do for a
/// URL without a bundle.
class UIResMgr : public Object {
 public:
  UIResMgr() = default;

  /// The game's manager starts its release timer here.
  virtual void Init();
  /// Releases every bundle that may be released. Run every 10 seconds and by the memory clean-up.
  virtual void Clear();

  /// "ui/common/btn_ok.png" gives "ui/common", "btn_ok" and "png". The name ends at the first "." and the extension at
  /// the next, except in a sprite sheet's name "x.cols.rows.ms.png", which is kept whole with the extension "png". The
  /// empty URL gives three empty parts; a URL without "/" is a `FormatError`, and a refused one an `InvalidArgument`.
  virtual void AnalyticResName(const std::string& resUrl, OUT std::string& bundleUrl, OUT std::string& resName,
                               OUT std::string& ext);
  virtual void AnalyticResName(const std::string& resUrl, ResUrl& ru);
  /// "ui/main/" gives "ui" and "main". A URL of one part is a `FormatError`.
  virtual void AnalyticBundleName(const std::string& bundleUrl, OUT std::string& bundleFolderUrl,
                                  OUT std::string& bundleFileName);
  virtual std::string GetBundleUrlByResUrl(const std::string& resUrl, OUT std::string& resName);
  virtual std::string GetBundleFileName(const std::string& bundleUrl);
  /// The bundle URL with "/DynMainTexture.png"; none for the empty URL.
  virtual std::optional<std::string> GetBundleTextureDynUrl(const std::string& bundleUrl);
  /// The key of a bundle: its URL, or URL/name for a bundle that holds one resource (`AlongAB`).
  virtual std::string GetBundleUrl(const std::string& bundleUrl, const std::string& resName);
  /// Made, given its parent and registered on first use; none for the empty URL.
  virtual Ref<UIResBundle> GetBundleByUrl(const std::string& bundleUrl, const std::string& resName);
  /// Makes a `BundleType`. The game makes its own bundles here.
  virtual Ref<UIResBundle> CreateNewBundle();
  virtual Ref<UIResBundle> GetBundleByResUrl(const std::string& resUrl);
  virtual void AddResData(const Ref<ResData>&);

  /// The record, made on first use; none when the bundle URL or the name is empty.
  virtual Ref<ResData> GetResData(const std::string& bundleUrl, const std::string& resName, const std::string& ext);
  virtual Ref<ResData> GetResData(const ResUrl& resUrl);
  virtual Ref<ResData> GetResData(const std::string& resUrl);
  /// The record's asset, or none. Loads nothing.
  virtual Ref<Object> GetResObj(const std::string& bundleUrl, const std::string& resName, const std::string& ext);
  virtual Ref<Object> GetResObj(const ResUrl& resUrl);
  virtual Ref<Object> GetResObj(const std::string& resUrl);
  /// The asset when it is a `T`.
  template <class T>
  NATIVE Ref<T> GetResObj(const auto&... url) {
    return Cast<T>(GetResObj(url...));
  }
  virtual Ref<Engine::Sprite> GetImageByPath(const std::string& path);
  virtual Ref<Engine::Texture> GetTextureByPath(const std::string& path);
  virtual Ref<Engine::Node> GetGameObjByPath(const std::string& path);
  /// The game writes the list of its UI bundle folders here.
  virtual void RecordAppFile();
  /// Forgets every bundle's waiting callbacks; loads that are under way end unheard.
  void DropWaiters();

  /// Whether the URL ends with "/icon" or "_big", in any case: such bundles hold one resource each.
  static bool AlongAB(const std::string& url);
  /// Whether a URL or name is free of what could reach outside the UI's folders: a leading "/", a scheme or drive, a
  /// ".." segment, a backslash or a NUL.
  static bool IsSafePath(std::string_view path);

  /// The class that `CreateNewBundle` makes: `UIResBundle` unless set.
  static inline Ref<const Type> BundleType;

  PROPERTY Ref<Dictionary<std::string, Ref<UIResBundle>>> bundles() const { return m_bundles; }

 protected:
  const Ref<Dictionary<std::string, Ref<UIResBundle>>> m_bundles = New<Dictionary<std::string, Ref<UIResBundle>>>();

 private:
  /// The most bundles that a chain of configured parents makes at once.
  static constexpr size_t kDeepestParentChain = 256;
  std::unordered_set<std::string> m_initing;  ///< keys of bundles whose parents are being found
};

}  // namespace UI::UIRes
