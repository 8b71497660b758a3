#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/annotations.h"

/// Names one UI resource: the bundle that holds it, its name in the bundle and its extension. Widgets keep their skins
/// as these and compare them to tell whether a skin changed.
class ResUrl {
 public:
  ResUrl() = default;
  ResUrl(std::string bundleUrl, std::string resName, std::string resExt);

  PROPERTY const std::string& bundleUrl() const { return m_bundleUrl; }
  void set_bundleUrl(std::string value);
  PROPERTY const std::string& resName() const { return m_resName; }
  void set_resName(std::string value);
  PROPERTY const std::string& resExt() const { return m_resExt; }
  void set_resExt(std::string value);

  /// "bundle/name.ext", joined on the first read after a change and kept; none while the value is empty. Reading it
  /// again allocates nothing.
  PROPERTY std::optional<std::string_view> resUrl() const;
  /// Whether any of the three parts is empty.
  PROPERTY bool isEmpty() const { return m_bundleUrl.empty() || m_resName.empty() || m_resExt.empty(); }

  bool Equals(const ResUrl& other) const;
  friend bool operator==(const ResUrl& a, const ResUrl& b) { return a.Equals(b); }
  size_t GetHashCode() const;
  /// The joined URL, or the empty text.
  std::string ToString() const;

  PROPERTY static const ResUrl& Empty();

 private:
  std::string m_bundleUrl;
  std::string m_resName;
  std::string m_resExt;
  mutable std::string m_resUrl;  ///< empty until asked for
};

template <>
struct std::hash<ResUrl> {
  size_t operator()(const ResUrl& url) const { return url.GetHashCode(); }
};
