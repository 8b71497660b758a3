/*
 * Keeps the three parts of a resource URL and joins them only when asked. Each setter empties the
 * joined text, and the next resUrl() builds it again from the parts. Equality and hash read the
 * parts alone, so whether the text was joined yet makes no difference to them.
 */
#include "ui/framework/core/res/res_url.h"

ResUrl::ResUrl(std::string bundleUrl, std::string resName, std::string resExt)
    : m_bundleUrl(std::move(bundleUrl)), m_resName(std::move(resName)), m_resExt(std::move(resExt)) {}

void ResUrl::set_bundleUrl(std::string value) {
  m_bundleUrl = std::move(value);
  m_resUrl.clear();
}

void ResUrl::set_resName(std::string value) {
  m_resName = std::move(value);
  m_resUrl.clear();
}

void ResUrl::set_resExt(std::string value) {
  m_resExt = std::move(value);
  m_resUrl.clear();
}

std::optional<std::string_view> ResUrl::resUrl() const {
  if (isEmpty()) return std::nullopt;
  if (m_resUrl.empty()) {
    // The 2 counts the "/" and the ".": "ui/common", "btn_ok" and "png" need 9 + 6 + 3 + 2 = 20
    // characters.
    m_resUrl.reserve(m_bundleUrl.size() + m_resName.size() + m_resExt.size() + 2);
    m_resUrl.append(m_bundleUrl).append("/").append(m_resName).append(".").append(m_resExt);
  }
  // The view points into m_resUrl, so it ends with the next setter call or with this object.
  return m_resUrl;
}

bool ResUrl::Equals(const ResUrl& other) const {
  return m_bundleUrl == other.m_bundleUrl && m_resName == other.m_resName && m_resExt == other.m_resExt;
}

size_t ResUrl::GetHashCode() const {
  const std::hash<std::string> hash;
  size_t seed = hash(m_bundleUrl);
  for (const std::string* part : {&m_resName, &m_resExt})
    seed ^= hash(*part) + 0x9e3779b97f4a7c15u + (seed << 6) + (seed >> 2);
  return seed;
}

std::string ResUrl::ToString() const { return std::string(resUrl().value_or("")); }

const ResUrl& ResUrl::Empty() {
  static const ResUrl empty;
  return empty;
}
