/*
 * Turns resource URLs into bundles and records. A URL is checked, split into bundle, name and
 * extension, and the bundle is found by key or made; the bundle then supplies the record. Making a
 * bundle runs its Init, which comes back to GetBundleByUrl for the parent, so m_initing holds the
 * keys still under way to cut cycles and limit depth. Clear lets bundles release their contents
 * but keeps their entries.
 */
#include "ui/framework/core/res/ui_res_mgr.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/text/text.h"
#include "engine/controls/graphics/sprite.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"

namespace UI::UIRes {

namespace {

/// The pieces of a sprite sheet's file name "x.cols.rows.ms.png" after the name.
bool IsSheetName(const std::vector<std::string_view>& pieces) {
  // "walk.4.2.80.png" splits into "walk", "4", "2", "80" and "png" and passes; "walk.4.2.png" has
  // four pieces and does not.
  if (pieces.size() != 5 || pieces[4] != "png") return false;
  return std::all_of(pieces.begin() + 1, pieces.begin() + 4, [](std::string_view piece) {
    return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t dot = text.find('.', start);
    // Without a further dot the length is a huge number, which substr cuts at the end of the text.
    // Empty text still gives one empty piece, so callers may read pieces[0].
    pieces.push_back(text.substr(start, dot - start));
    if (dot == std::string_view::npos) return pieces;
    start = dot + 1;
  }
}

/// A name inside a bundle is one segment.
bool IsSafeName(std::string_view name) {
  // The empty name passes, which lets a bundle be asked for without a resource.
  return name.find('/') == std::string_view::npos && name != "." && UIResMgr::IsSafePath(name);
}

/// Lookups answer a refused URL with none and a warning: they run while texts are laid out, where nothing may throw.
bool Admit(bool safe, std::string_view what, std::string_view path, std::string_view joint = {},
           std::string_view more = {}) {
  if (!safe) {
    Engine::Log::Warning(fmt::format("UIResMgr: refused the UI resource {} \"{}{}{}\"", what, path, joint, more));
  }
  return safe;
}

}  // namespace

bool UIResMgr::IsSafePath(std::string_view path) {
  if (path.starts_with('/')) return false;
  // The explicit length 3 keeps the NUL in the set; as a plain literal the text would end before
  // it.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    // Compares whole segments: "ui/../x" is refused at its second one, while "ui/a..b" passes.
    if (path.substr(start, slash - start) == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool UIResMgr::AlongAB(const std::string& url) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter URL.
  // "ui/Icon" matches, but "icon" alone lacks the "/".
  const auto endsWith = [&](std::string_view end) {
    return url.size() >= end.size() &&
           Text::EqualsIgnoreCase(std::string_view(url).substr(url.size() - end.size()), end);
  };
  return endsWith("/icon") || endsWith("_big");
}

void UIResMgr::Clear() {
  // A bundle's clean-up may run scripts; walk a copy, made in storage that is kept from one clean-up to the next. A
  // clean-up inside another makes its own.
  static auto& spare = *new std::vector<Ref<UIResBundle>>;
  std::vector<Ref<UIResBundle>> bundles = std::exchange(spare, {});
  for (const auto& [key, bundle] : m_bundles->items()) bundles.push_back(bundle);
  for (const Ref<UIResBundle>& bundle : bundles) bundle->CheckClear();
  // Lets go of the references but keeps the storage; otherwise the spare list would hold these
  // bundles until the next clean-up.
  bundles.clear();
  spare = std::move(bundles);
}

void UIResMgr::DropWaiters() {
  // States are untouched, so a bundle that is still loading takes new waiters afterwards.
  for (const auto& [key, bundle] : m_bundles->items()) bundle->DropCallbacks();
}

void UIResMgr::AnalyticResName(const std::string& resUrl, std::string& bundleUrl, std::string& resName,
                               std::string& ext) {
  // Emptied before the checks, so a throw leaves no stale parts. For the same reason no output may
  // be the string passed as resUrl.
  bundleUrl.clear();
  resName.clear();
  ext.clear();
  if (resUrl.empty()) return;
  if (!IsSafePath(resUrl)) throw InvalidArgument("refused the UI resource URL \"{}\"", resUrl);
  // The last "/" splits, so the bundle part may itself have several segments.
  const size_t slash = resUrl.rfind('/');
  if (slash == std::string::npos) throw FormatError("a UI resource URL needs a bundle: \"{}\"", resUrl);

  const std::string_view file = std::string_view(resUrl).substr(slash + 1);
  const std::vector<std::string_view> pieces = SplitAtDots(file);
  bundleUrl = resUrl.substr(0, slash);
  if (IsSheetName(pieces)) {
    // Cuts the 4 characters of ".png": "walk.4.2.80.png" gives "walk.4.2.80".
    resName = file.substr(0, file.size() - 4);
    ext = "png";
  } else {
    // Pieces after the second are dropped: "btn.ok.png" gives "btn" and "ok", and "btn" alone has
    // an empty extension.
    resName = pieces[0];
    if (pieces.size() > 1) ext = pieces[1];
  }
}

void UIResMgr::AnalyticResName(const std::string& resUrl, ResUrl& ru) {
  if (resUrl.empty()) {
    ru = ResUrl::Empty();
    return;
  }
  // Parsed into locals first, so a throw leaves ru with its old value.
  std::string bundleUrl, resName, ext;
  AnalyticResName(resUrl, bundleUrl, resName, ext);
  ru = ResUrl(std::move(bundleUrl), std::move(resName), std::move(ext));
}

void UIResMgr::AnalyticBundleName(const std::string& bundleUrl, std::string& bundleFolderUrl,
                                  std::string& bundleFileName) {
  bundleFolderUrl.clear();
  bundleFileName.clear();
  if (bundleUrl.empty()) return;
  std::string_view url = bundleUrl;
  // Removes one "/" only; "ui/main//" still ends with one and fails the test below.
  if (url.ends_with('/')) url.remove_suffix(1);
  // "^(\S+)/(\S+)$": the last "/" splits, and neither side is empty or holds white space.
  const size_t slash = url.rfind('/');
  // For "ui/main" the slash is at 2 of 7 characters, so both sides hold text. The cast to uint8_t
  // matters because isspace is undefined for negative values, which the bytes of non-ASCII text
  // can be.
  const bool matches = slash != std::string_view::npos && slash > 0 && slash + 1 < url.size() &&
                       std::none_of(url.begin(), url.end(), [](char c) { return std::isspace(uint8_t(c)); });
  if (!matches) throw FormatError("资源完整路径有误:{}", bundleUrl);
  bundleFolderUrl = url.substr(0, slash);
  bundleFileName = url.substr(slash + 1);
}

std::string UIResMgr::GetBundleUrlByResUrl(const std::string& resUrl, std::string& resName) {
  std::string bundleUrl, ext;
  AnalyticResName(resUrl, bundleUrl, resName, ext);
  return bundleUrl;
}

std::string UIResMgr::GetBundleFileName(const std::string& bundleUrl) {
  std::string folder, file;
  AnalyticBundleName(bundleUrl, folder, file);
  return file;
}

std::optional<std::string> UIResMgr::GetBundleTextureDynUrl(const std::string& bundleUrl) {
  if (bundleUrl.empty()) return std::nullopt;
  // "ui/main" and "ui/main/" both give "ui/main/DynMainTexture.png".
  return bundleUrl + (bundleUrl.ends_with('/') ? "" : "/") + "DynMainTexture.png";
}

std::string UIResMgr::GetBundleUrl(const std::string& bundleUrl, const std::string& resName) {
  // "ui/icon" with "sword" gives the key "ui/icon/sword", while every name in "ui/common" shares
  // the key "ui/common". Without a name the URL itself is the key.
  if (resName.empty() || !AlongAB(bundleUrl)) return bundleUrl;
  return bundleUrl + "/" + resName;
}

Ref<UIResBundle> UIResMgr::GetBundleByUrl(const std::string& bundleUrl, const std::string& resName) {
  if (bundleUrl.empty()) return nullptr;
  // The name is checked even when it will not become part of the key.
  if (!Admit(IsSafePath(bundleUrl) && IsSafeName(resName), "bundle", bundleUrl, "/", resName)) return nullptr;
  const std::string key = GetBundleUrl(bundleUrl, resName);
  if (const auto found = m_bundles->items().find(key); found != m_bundles->items().end()) return found->second;
  if (m_initing.contains(key)) {
    // Only a cycle among the configured parents comes back here: leave out the link that closes it.
    Engine::Log::Warning(
        fmt::format("UIResMgr: the UI bundle \"{}\" is its own ancestor; that parent link is left out", key));
    return nullptr;
  }

  // Each unfinished Init holds one key, so the size is the current depth. A parent that is already
  // registered was returned above and adds none.
  if (m_initing.size() >= kDeepestParentChain) {
    // Each parent is made inside its child's Init, so a configured chain deeper than this would overflow the stack.
    Engine::Log::Warning(
        fmt::format("UIResMgr: the UI bundle \"{}\" lies more than {} parents deep; that parent link is left out", key,
                    kDeepestParentChain));
    return nullptr;
  }

  const Ref<UIResBundle> bundle = CreateNewBundle();
  // Must precede Init, which looks for the parent through this manager and otherwise falls back to
  // IU::resMgr.
  bundle->resMgr = this;
  m_initing.insert(key);
  try {
    // If a names b as parent and b names a, asking for a makes b in here; b's search finds a in
    // m_initing and gets none, so b is registered without a parent and a keeps b as its own.
    bundle->Init(key, resName);
  } catch (...) {
    // A key left behind would make later requests for this bundle look like a cycle. The bundle is
    // not registered, so the next request tries again.
    m_initing.erase(key);
    throw;
  }
  m_initing.erase(key);
  // The parent's own search may have made this key meanwhile, through a cycle that was cut further up.
  return m_bundles->items().try_emplace(key, bundle).first->second;
}

Ref<UIResBundle> UIResMgr::CreateNewBundle() {
  const Ref<const Type> type = BundleType ? BundleType : Ref<const Type>(&TypeOf<UIResBundle>());
  const Ref<UIResBundle> bundle = Cast<UIResBundle>(type->Create());
  if (!bundle) throw InvalidOperation("{} cannot be made as a UI bundle", type->name());
  return bundle;
}

Ref<UIResBundle> UIResMgr::GetBundleByResUrl(const std::string& resUrl) {
  // Both conditions would make AnalyticResName throw, so they are tested first and answered with
  // none. An empty URL skips the warning.
  if (resUrl.empty() || !Admit(IsSafePath(resUrl) && resUrl.find('/') != std::string::npos, "URL", resUrl)) {
    return nullptr;
  }
  std::string resName;
  const std::string bundleUrl = GetBundleUrlByResUrl(resUrl, resName);
  return GetBundleByUrl(bundleUrl, resName);
}

Ref<ResData> UIResMgr::GetResData(const std::string& bundleUrl, const std::string& resName, const std::string& ext) {
  if (bundleUrl.empty() || resName.empty()) return nullptr;
  // Empty parts have already returned without a warning. The bundle URL is checked by
  // GetBundleByUrl.
  if (!Admit(IsSafeName(resName) && IsSafeName(ext), "name", resName, ".", ext)) return nullptr;
  const Ref<UIResBundle> bundle = GetBundleByUrl(bundleUrl, resName);
  return bundle ? bundle->GetResData(resName, ext) : nullptr;
}

Ref<ResData> UIResMgr::GetResData(const ResUrl& resUrl) {
  if (resUrl.isEmpty()) return nullptr;
  // The other record lookups end in the three-part overload, so an override of that one reaches
  // them and the GetResObj overloads too.
  return GetResData(resUrl.bundleUrl(), resUrl.resName(), resUrl.resExt());
}

Ref<ResData> UIResMgr::GetResData(const std::string& resUrl) {
  if (resUrl.empty() || !Admit(IsSafePath(resUrl) && resUrl.find('/') != std::string::npos, "URL", resUrl)) {
    return nullptr;
  }
  std::string bundleUrl, resName, ext;
  AnalyticResName(resUrl, bundleUrl, resName, ext);
  return GetResData(bundleUrl, resName, ext);
}

Ref<Object> UIResMgr::GetResObj(const std::string& bundleUrl, const std::string& resName, const std::string& ext) {
  const Ref<ResData> data = GetResData(bundleUrl, resName, ext);
  // None can mean a refused or incomplete URL as well as a record without an asset.
  return data ? data->obj() : nullptr;
}

Ref<Object> UIResMgr::GetResObj(const ResUrl& resUrl) {
  const Ref<ResData> data = GetResData(resUrl);
  return data ? data->obj() : nullptr;
}

Ref<Object> UIResMgr::GetResObj(const std::string& resUrl) {
  const Ref<ResData> data = GetResData(resUrl);
  return data ? data->obj() : nullptr;
}

// An asset of another class gives none, just as an absent one does.
Ref<Engine::Sprite> UIResMgr::GetImageByPath(const std::string& path) { return GetResObj<Engine::Sprite>(path); }

Ref<Engine::Texture> UIResMgr::GetTextureByPath(const std::string& path) { return GetResObj<Engine::Texture>(path); }

Ref<Engine::Node> UIResMgr::GetGameObjByPath(const std::string& path) { return GetResObj<Engine::Node>(path); }

// The steps that scripts may replace, out of line so that a patch reaches them.

void UIResMgr::Init() {}

void UIResMgr::AddResData(const Ref<ResData>&) {}

void UIResMgr::RecordAppFile() {}

}  // namespace UI::UIRes
