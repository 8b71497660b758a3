/*
 * Encodes and decodes addresses byte by byte, and tells local paths from addresses by their
 * scheme.
 */
#include "engine/web/url.h"

#include <fmt/core.h>

#include "base/text/text.h"

namespace Engine {

namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

bool IsPrintable(char c) { return c > ' ' && c <= '~'; }

}  // namespace

std::string Url::Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == ' ') {
      escaped += '+';
    } else if (IsPrintable(c) && kReserved.find(c) == kReserved.npos) {
      // A literal "+" is reserved and becomes "%2b", so `Unescape` can read each bare "+" as a
      // blank.
      escaped += c;
    } else {
      escaped += fmt::format("%{:02x}", static_cast<uint8_t>(c));
    }
  }
  return escaped;
}

std::string Url::Unescape(std::string_view text) {
  const auto digitAt = [text](size_t at) { return at < text.size() ? Text::HexDigitValue(text[at]) : -1; };
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && digitAt(at + 1) >= 0 && digitAt(at + 2) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, which is "A".
      plain += static_cast<char>(digitAt(at + 1) * 16 + digitAt(at + 2));
      at += 2;
    } else {
      plain += text[at] == '+' ? ' ' : text[at];
    }
  }
  return plain;
}

std::string Url::MakeSendable(std::string_view url) {
  std::string sendable;
  for (const char c : url) {
    if (IsPrintable(c)) {
      // "%" is printable and passes, so what is already encoded is not encoded twice.
      sendable += c;
    } else {
      sendable += fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
  }
  return sendable;
}

bool Url::IsLocalPath(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  return schemeEnd == url.npos || url.find('/') < schemeEnd;
}

}  // namespace Engine
