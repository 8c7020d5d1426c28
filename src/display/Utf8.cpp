/*
 * Encodes code points as UTF-8; length and bytes agree because both functions pass the value
 * through Valid and split at the same limits.
 */
#include "display/Utf8.h"

namespace ironmaw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t Valid(char32_t ch) {
  return (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF ? kReplacement : ch;
}

}  // namespace

std::size_t Utf8Length(char32_t ch) {
  ch = Valid(ch);
  return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

void AppendUtf8(char32_t ch, std::string& out) {
  ch = Valid(ch);
  const auto byte = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (ch < 0x80) {
    byte(ch);
  } else if (ch < 0x800) {
    byte(0xC0 | (ch >> 6));
    byte(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2800 becomes E2 A0 80: the top four bits go in the lead byte, then six bits in each
    // following byte.
    byte(0xE0 | (ch >> 12));
    byte(0x80 | ((ch >> 6) & 0x3F));
    byte(0x80 | (ch & 0x3F));
  } else {
    byte(0xF0 | (ch >> 18));
    byte(0x80 | ((ch >> 12) & 0x3F));
    byte(0x80 | ((ch >> 6) & 0x3F));
    byte(0x80 | (ch & 0x3F));
  }
}

std::string Utf8(char32_t ch) {
  std::string out;
  AppendUtf8(ch, out);
  return out;
}

}  // namespace ironmaw
