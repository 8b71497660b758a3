/*
 * Both directions shift bits into an integer from the right, with a count of those not yet written
 * out; older bits above them are masked or cast away.
 */
#include "base/text/base64.h"

#include "base/error.h"

namespace Text {
namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToBase64(std::string_view bytes) {
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (const uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= 6; count -= 6) text += kDigits[bits >> (count - 6) & 63];
  }
  if (count > 0) text += kDigits[bits << (6 - count) & 63];
  // Unsigned negation gives what is missing to a multiple of four: 2 characters get two signs, 3
  // get one.
  return text.append(-text.size() % 4, '=');
}

std::string FromBase64(std::string_view text) {
  std::string symbols(text);
  std::erase_if(symbols, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  if (symbols.size() % 4 != 0) throw FormatError("Base64 comes in groups of four characters");
  // At most two come off, so a third sign fails the lookup below.
  for (int padding = 0; padding < 2 && symbols.ends_with('='); ++padding) symbols.pop_back();

  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char symbol : symbols) {
    const size_t digit = kDigits.find(symbol);
    if (digit == std::string_view::npos) throw FormatError("the text holds a character that is not Base64");
    bits = bits << 6 | static_cast<unsigned>(digit);
    count += 6;
    if (count >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  // Left-over bits are dropped: "TQ==" holds 12, of which 8 make "M".
  return bytes;
}

}  // namespace Text
