#include "terminal/KeyDecoder.h"

#include <array>
#include <cstdint>

namespace ironmaw {
namespace {

constexpr char kEsc = '\x1b';
// Longest CSI or SS3 sequence held while waiting for its final byte; longer ones are garbage
// and are skipped up to their final byte.
constexpr std::size_t kMaxSequence = 64;
// Longest control string (a terminal's reply) held while waiting for its terminator.
constexpr std::size_t kMaxControlString = 4096;

KeyString Extended(int scanCode) {
  return KeyString{'\0', static_cast<char>(static_cast<unsigned char>(scanCode))};
}

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// xterm's modifier parameter: 1 plus a bit mask of Shift 1, Alt 2, Ctrl 4, Meta 8 (Meta counts
// as Alt, as the PC has no Meta key).
Modifiers FromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

// F1-F12 with modifiers. The PC keyboard reports one modifier: Alt before Ctrl before Shift.
KeyString FunctionKeyString(int n, Modifiers mods) {
  if (n >= 11) {
    const int base = mods.alt ? 139 : mods.ctrl ? 137 : mods.shift ? 135 : 133;
    return Extended(base + n - 11);
  }
  const int base = mods.alt ? 103 : mods.ctrl ? 93 : mods.shift ? 83 : 58;
  return Extended(base + n);
}

enum class EditKey { kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete };

// Scan codes of the cursor and editing keys alone (and with Shift), with Ctrl, with Alt.
constexpr std::array<std::array<int, 3>, 10> kEditScanCodes = {{
    {72, 141, 152},  // Up
    {80, 145, 160},  // Down
    {75, 115, 155},  // Left
    {77, 116, 157},  // Right
    {71, 119, 151},  // Home
    {79, 117, 159},  // End
    {73, 132, 153},  // PgUp
    {81, 118, 161},  // PgDn
    {82, 146, 162},  // Ins
    {83, 147, 163},  // Del
}};

KeyString EditKeyString(EditKey key, Modifiers mods) {
  const auto& codes = kEditScanCodes[static_cast<std::size_t>(key)];
  return Extended(mods.alt ? codes[2] : mods.ctrl ? codes[1] : codes[0]);
}

// The key that an extended key string becomes when Alt is held too (rxvt sends Alt with a
// function or cursor key as Esc followed by the key's own sequence).
KeyString WithAlt(const KeyString& key) {
  if (key.size() != 2 || key[0] != '\0') return key;
  const int scan = static_cast<unsigned char>(key[1]);
  if (scan >= 59 && scan <= 68) return Extended(scan - 59 + 104);
  if (scan >= 84 && scan <= 103) return Extended((scan - 84) % 10 + 104);
  if (scan >= 133 && scan <= 138) return Extended((scan - 133) % 2 + 139);
  for (const auto& codes : kEditScanCodes) {
    if (scan == codes[0] || scan == codes[1]) return Extended(codes[2]);
  }
  return key;
}

bool IsFinal(unsigned char b) {
  return b >= 0x40 && b <= 0x7e;
}
bool IsParameter(unsigned char b) {
  return b >= 0x30 && b <= 0x3f;
}
bool IsIntermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x2f;
}

// The numbers of a parameter string "a;b:c;d": one per ';' field, each the part before any ':'
// (a sub-parameter), 0 where empty. Values are held below 65536.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers(1, 0);
  bool sub = false;
  for (char ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
      sub = false;
    } else if (ch == ':') {
      sub = true;
    } else if (ch >= '0' && ch <= '9' && !sub) {
      int& n = numbers.back();
      n = n * 10 + (ch - '0');
      if (n > 65535) n = 65535;
    }
  }
  return numbers;
}

// What CSI n ~ (and rxvt's n $, n ^, n @) stands for.
struct TildeKey {
  int function = 0;  // 1-12, or 0 for an editing key
  EditKey edit = EditKey::kUp;
  bool shifted = false;
  bool known = false;
};

TildeKey ReadTilde(int n, bool shiftedFromF11) {
  TildeKey key;
  key.known = true;
  switch (n) {
    case 1:
    case 7:
      key.edit = EditKey::kHome;
      return key;
    case 2:
      key.edit = EditKey::kInsert;
      return key;
    case 3:
      key.edit = EditKey::kDelete;
      return key;
    case 4:
    case 8:
      key.edit = EditKey::kEnd;
      return key;
    case 5:
      key.edit = EditKey::kPageUp;
      return key;
    case 6:
      key.edit = EditKey::kPageDown;
      return key;
    default:
      break;
  }
  // F1-F5 are 11-15, F6-F10 17-21, F11 and F12 23 and 24, and F13-F20 (Shift-F3 to Shift-F10
  // where Shift-F1 is F11) 25, 26, 28, 29, 31-34: the numbering skips 16, 22, 27 and 30.
  static constexpr std::array<int, 20> kCodes = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                                 23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i] != n) continue;
    const int f = static_cast<int>(i) + 1;  // F1-F20
    if (f <= 10 || (f <= 12 && !shiftedFromF11)) {
      key.function = f;
    } else {
      key.function = f - 10;
      key.shifted = true;
    }
    return key;
  }
  key.known = false;
  return key;
}

// A key named by its Unicode code point and modifiers, as the keyboard protocols send it.
bool OtherKey(int code, Modifiers mods, std::vector<KeyString>& keys) {
  if (code >= 0x20 && code < 0x7f) {
    char ch = static_cast<char>(code);
    if (mods.alt) {
      const int scan = AltScanCode(ch);
      if (scan != 0) keys.push_back(Extended(scan));
      return true;
    }
    if (mods.ctrl && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
      keys.push_back(KeyString(1, static_cast<char>(ch & 0x1f)));
      return true;
    }
    if (mods.shift && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    keys.push_back(KeyString(1, ch));
    return true;
  }
  if (mods.alt) return true;  // Alt with Enter, Tab, Esc...: nothing the program reads
  switch (code) {
    case 13:
      keys.push_back("\r");
      return true;
    case 9:
      keys.push_back(mods.shift ? Extended(15) : KeyString("\t"));
      return true;
    case 27:
      keys.push_back("\x1b");
      return true;
    case 8:
    case 127:
      keys.push_back("\b");
      return true;
    default:
      return true;  // a key with no PC equivalent: dropped
  }
}

}  // namespace

int AltScanCode(char ch) {
  // Scan codes of the PC keyboard's main block, by row.
  static constexpr std::string_view kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  static constexpr std::array<int, 26> kLetterCodes = {16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                       25, 30, 31, 32, 33, 34, 35, 36, 37,
                                                       38, 44, 45, 46, 47, 48, 49, 50};
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  const std::size_t letter = kLetters.find(ch);
  if (ch != '\0' && letter != std::string_view::npos) return kLetterCodes[letter];
  if (ch >= '1' && ch <= '9') return 120 + (ch - '1');
  switch (ch) {
    case '0':
      return 129;
    case '-':
      return 130;
    case '=':
      return 131;
    case '[':
      return 26;
    case ']':
      return 27;
    case ';':
      return 39;
    case '\'':
      return 40;
    case '`':
      return 41;
    case '\\':
      return 43;
    case ',':
      return 51;
    case '.':
      return 52;
    case '/':
      return 53;
    default:
      return 0;
  }
}

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(std::move(options)) {
  for (const auto& [sequence, key] : options_.terminalKeys) {
    if (sequence.size() >= 2 && sequence[0] == kEsc) terminalKeys_.emplace(sequence, key);
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyString>& keys) {
  held_.append(bytes);
  Decode(false, keys);
}

void KeyDecoder::Expire(std::vector<KeyString>& keys) {
  Decode(true, keys);
  skippingCsi_ = false;
  skippingString_ = false;
}

std::vector<std::string> KeyDecoder::TakeReplies() {
  std::vector<std::string> replies;
  replies.swap(replies_);
  return replies;
}

void KeyDecoder::Decode(bool expired, std::vector<KeyString>& keys) {
  while (!held_.empty()) {
    if (DecodeOne(expired, keys) == Step::kNeedMore) return;
  }
}

bool KeyDecoder::TerminalKey(std::size_t start, std::size_t length, bool alt,
                             std::vector<KeyString>& keys) {
  if (terminalKeys_.empty()) return false;
  const auto found = terminalKeys_.find(held_.substr(start, length - start));
  if (found == terminalKeys_.end()) return false;
  keys.push_back(alt ? WithAlt(found->second) : found->second);
  return true;
}

KeyDecoder::Step KeyDecoder::DecodeOne(bool expired, std::vector<KeyString>& keys) {
  const auto b = static_cast<unsigned char>(held_[0]);
  if (skippingCsi_) {
    if (IsParameter(b) || IsIntermediate(b)) {
      Consume(1);
      return Step::kDone;
    }
    skippingCsi_ = false;
    if (IsFinal(b)) Consume(1);
    return Step::kDone;
  }
  if (skippingString_) {
    if (b == 0x07) {
      skippingString_ = false;
    } else if (b == kEsc) {
      if (held_.size() < 2 && !expired) return Step::kNeedMore;
      skippingString_ = false;
      // The terminator ends the string; any other sequence is read afresh.
      if (held_.size() >= 2 && held_[1] != '\\') return Step::kDone;
      if (held_.size() >= 2) Consume(1);
    }
    Consume(1);
    return Step::kDone;
  }
  if (b == kEsc) return DecodeEscape(expired, keys);
  if (b >= 0x80) return DecodeHighByte(expired, keys);
  Consume(1);
  switch (b) {
    case 0x00:  // Ctrl-@ (Ctrl-Space): the PC reports it as scan code 3
      keys.push_back(Extended(3));
      break;
    case '\r':
    case '\n':
      keys.push_back("\r");
      break;
    case 0x08:
    case 0x7f:
      keys.push_back("\b");
      break;
    default:
      keys.push_back(KeyString(1, static_cast<char>(b)));
      break;
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool expired, std::vector<KeyString>& keys) {
  if (held_.size() == 1) {
    if (!expired) return Step::kNeedMore;
    keys.push_back("\x1b");
    Consume(1);
    return Step::kDone;
  }
  const auto c = static_cast<unsigned char>(held_[1]);
  if (c == '[') return DecodeCsi(2, false, expired, keys);
  if (c == 'O') return DecodeSs3(2, false, expired, keys);
  if (c == kEsc) {
    // Esc before a sequence is Alt with that key (rxvt); otherwise these are two Esc keys.
    if (held_.size() == 2 && !expired) return Step::kNeedMore;
    if (held_.size() > 2 && held_[2] == '[') return DecodeCsi(3, true, expired, keys);
    if (held_.size() > 2 && held_[2] == 'O') return DecodeSs3(3, true, expired, keys);
    keys.push_back("\x1b");
    Consume(1);
    return Step::kDone;
  }
  if (expectReplies_ && (c == 'P' || c == '_' || c == ']' || c == 'X' || c == '^')) {
    return DecodeControlString(expired);
  }
  if (TerminalKey(0, 2, false, keys)) {
    Consume(2);
    return Step::kDone;
  }
  if (c >= 0x20 && c < 0x7f) {
    const int scan = AltScanCode(static_cast<char>(c));
    if (scan != 0) keys.push_back(Extended(scan));
    Consume(2);
    return Step::kDone;
  }
  if (c >= 0x80) {
    Consume(1);  // Alt with a non-ASCII character: the character alone decides
    return Step::kDone;
  }
  switch (c) {
    case 0x7f:
    case 0x08:
      keys.push_back(Extended(14));  // Alt-Backspace
      Consume(2);
      return Step::kDone;
    case '\r':
    case '\n':
      keys.push_back(Extended(28));  // Alt-Enter
      Consume(2);
      return Step::kDone;
    default:
      // Esc followed by another control key: both keys, one after the other.
      keys.push_back("\x1b");
      Consume(1);
      return Step::kDone;
  }
}

KeyDecoder::Step KeyDecoder::Unfinished(bool expired) {
  if (expired) {
    Consume(held_.size());  // an unfinished sequence: dropped
    return Step::kDone;
  }
  // A sequence that grows this long is garbage: the rest of it is skipped as it comes. The
  // same length limit applies to one that arrives whole, so that how the bytes were split
  // never changes the keys.
  if (held_.size() >= kMaxSequence) {
    skippingCsi_ = true;
    Consume(held_.size());
    return Step::kDone;
  }
  return Step::kNeedMore;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::size_t start, bool alt, bool expired,
                                       std::vector<KeyString>& keys) {
  const std::size_t size = held_.size();
  std::size_t i = start;
  if (i >= size) {
    if (!expired) return Step::kNeedMore;
    if (!alt) keys.push_back(Extended(AltScanCode('[')));  // Esc [ alone: Alt-[
    Consume(size);
    return Step::kDone;
  }
  if (held_[i] == '[') {  // the Linux console's F1-F5: ESC [ [ A to ESC [ [ E
    if (i + 1 >= size) {
      if (!expired) return Step::kNeedMore;
      Consume(size);
      return Step::kDone;
    }
    const auto f = static_cast<unsigned char>(held_[i + 1]);
    if (f >= 'A' && f <= 'E') {
      keys.push_back(FunctionKeyString(f - 'A' + 1, Modifiers{false, alt, false}));
      Consume(i + 2);
    } else {
      Consume(f >= 0x20 && f < 0x7f ? i + 2 : i + 1);
    }
    return Step::kDone;
  }
  char marker = 0;
  if (held_[i] == '<' || held_[i] == '=' || held_[i] == '>' || held_[i] == '?') {
    marker = held_[i];
    ++i;
  }
  const std::size_t parametersStart = i;
  while (i < size && IsParameter(static_cast<unsigned char>(held_[i]))) ++i;
  const std::size_t parametersEnd = i;
  // rxvt ends Shift-modified keys with '$', which is an intermediate byte elsewhere. A '$'
  // beyond the length limit is not taken as one: read in pieces, such a sequence is already
  // being skipped as garbage when the '$' arrives, and skipping reads '$' as an intermediate.
  const bool rxvtShift =
      marker == 0 && i < size && held_[i] == '$' && i > parametersStart && i + 1 <= kMaxSequence;
  bool malformed = false;
  if (!rxvtShift) {
    // Intermediate bytes. A parameter byte among them makes the sequence malformed: it is read
    // on, and dropped, up to its final byte, as terminals do.
    while (i < size && (IsIntermediate(static_cast<unsigned char>(held_[i])) ||
                        IsParameter(static_cast<unsigned char>(held_[i])))) {
      malformed = malformed || IsParameter(static_cast<unsigned char>(held_[i]));
      ++i;
    }
  }
  if (i >= size) return Unfinished(expired);
  const auto final = static_cast<unsigned char>(held_[i]);
  if (!rxvtShift && !IsFinal(final)) {
    Consume(i);  // broken off by a byte that cannot be part of it; that byte is read afresh
    return Step::kDone;
  }
  const std::size_t length = i + 1;
  if (malformed || length > kMaxSequence) {
    Consume(length);  // garbage, however it arrived (see Unfinished)
    return Step::kDone;
  }
  const bool hasIntermediates = !rxvtShift && i > parametersEnd;
  // Private-marker sequences (device attributes) and window reports (CSI ... t) are answers
  // to the program's own queries, never keys.
  if (marker != 0 || hasIntermediates || (expectReplies_ && final == 't')) {
    if (expectReplies_) replies_.push_back(held_.substr(start - 2, length - (start - 2)));
    Consume(length);
    return Step::kDone;
  }
  if (TerminalKey(start - 2, length, alt, keys)) {
    Consume(length);
    return Step::kDone;
  }
  const std::vector<int> p =
      Numbers(std::string_view(held_).substr(parametersStart, parametersEnd - parametersStart));
  Consume(length);
  // The modifier of the cursor keys and F1-F4: the second parameter (CSI 1;5A), or the only
  // one in older forms (CSI 5A).
  const int modifier = p.size() >= 2 ? p[1] : p[0];
  Modifiers mods = FromParameter(modifier);
  mods.alt = mods.alt || alt;
  switch (final) {
    case '~':
    case '$':
    case '^':
    case '@': {
      if (final == '~' && p[0] == 27 && p.size() >= 3) {  // xterm's modifyOtherKeys
        Modifiers other = FromParameter(p[1]);
        other.alt = other.alt || alt;
        OtherKey(p[2], other, keys);
        return Step::kDone;
      }
      TildeKey key = ReadTilde(p[0], options_.shiftedFunctionKeysFromF11);
      if (!key.known) return Step::kDone;
      Modifiers keyMods = final == '~' ? FromParameter(p.size() >= 2 ? p[1] : 1) : Modifiers{};
      keyMods.alt = keyMods.alt || alt;
      keyMods.shift = keyMods.shift || key.shifted || final == '$' || final == '@';
      keyMods.ctrl = keyMods.ctrl || final == '^' || final == '@';
      keys.push_back(key.function != 0 ? FunctionKeyString(key.function, keyMods)
                                       : EditKeyString(key.edit, keyMods));
      return Step::kDone;
    }
    case 'u': {  // CSI code;modifiers u
      Modifiers other = FromParameter(p.size() >= 2 ? p[1] : 1);
      other.alt = other.alt || alt;
      OtherKey(p[0], other, keys);
      return Step::kDone;
    }
    case 'A':
    case 'a':
      keys.push_back(EditKeyString(EditKey::kUp, mods));
      return Step::kDone;
    case 'B':
    case 'b':
      keys.push_back(EditKeyString(EditKey::kDown, mods));
      return Step::kDone;
    case 'C':
    case 'c':
      keys.push_back(EditKeyString(EditKey::kRight, mods));
      return Step::kDone;
    case 'D':
    case 'd':
      keys.push_back(EditKeyString(EditKey::kLeft, mods));
      return Step::kDone;
    case 'H':
      keys.push_back(EditKeyString(EditKey::kHome, mods));
      return Step::kDone;
    case 'F':
      keys.push_back(EditKeyString(EditKey::kEnd, mods));
      return Step::kDone;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      keys.push_back(FunctionKeyString(final - 'P' + 1, mods));
      return Step::kDone;
    case 'Z':
      keys.push_back(Extended(15));  // Shift-Tab
      return Step::kDone;
    default:
      return Step::kDone;  // a sequence that names no key
  }
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::size_t start, bool alt, bool expired,
                                       std::vector<KeyString>& keys) {
  const std::size_t size = held_.size();
  std::size_t i = start;
  while (i < size && IsParameter(static_cast<unsigned char>(held_[i]))) ++i;
  const std::size_t parametersEnd = i;
  while (i < size && (IsIntermediate(static_cast<unsigned char>(held_[i])) ||
                      IsParameter(static_cast<unsigned char>(held_[i])))) {
    ++i;
  }
  if (i >= size) {
    if (expired && i == start && !alt) {
      keys.push_back(Extended(AltScanCode('O')));  // Esc O alone: Alt-O
      Consume(size);
      return Step::kDone;
    }
    return Unfinished(expired);
  }
  const auto final = static_cast<unsigned char>(held_[i]);
  if (!IsFinal(final)) {
    Consume(i);
    return Step::kDone;
  }
  const std::size_t length = i + 1;
  if (i > parametersEnd || length > kMaxSequence) {
    Consume(length);
    return Step::kDone;
  }
  if (TerminalKey(start - 2, length, alt, keys)) {
    Consume(length);
    return Step::kDone;
  }
  const std::vector<int> p = Numbers(std::string_view(held_).substr(start, parametersEnd - start));
  Consume(length);
  Modifiers mods = FromParameter(p.back());
  mods.alt = mods.alt || alt;
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      keys.push_back(FunctionKeyString(final - 'P' + 1, mods));
      return Step::kDone;
    case 'A':
      keys.push_back(EditKeyString(EditKey::kUp, mods));
      return Step::kDone;
    case 'B':
      keys.push_back(EditKeyString(EditKey::kDown, mods));
      return Step::kDone;
    case 'C':
      keys.push_back(EditKeyString(EditKey::kRight, mods));
      return Step::kDone;
    case 'D':
      keys.push_back(EditKeyString(EditKey::kLeft, mods));
      return Step::kDone;
    case 'H':
      keys.push_back(EditKeyString(EditKey::kHome, mods));
      return Step::kDone;
    case 'F':
      keys.push_back(EditKeyString(EditKey::kEnd, mods));
      return Step::kDone;
    case 'a':  // rxvt's Ctrl with the cursor keys
    case 'b':
    case 'c':
    case 'd': {
      static constexpr std::array<EditKey, 4> kArrows = {EditKey::kUp, EditKey::kDown,
                                                         EditKey::kRight, EditKey::kLeft};
      mods.ctrl = true;
      keys.push_back(EditKeyString(kArrows[final - 'a'], mods));
      return Step::kDone;
    }
    case 'M':  // keypad Enter
      if (!alt) keys.push_back("\r");
      return Step::kDone;
    default:
      break;
  }
  // The keypad in application mode: ESC O j to ESC O y are * + , - . / 0-9, ESC O X is =.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (!alt && final >= 'j' && final <= 'y') keys.push_back(KeyString(1, kKeypad[final - 'j']));
  if (!alt && final == 'X') keys.push_back("=");
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeControlString(bool expired) {
  const std::size_t size = held_.size();
  for (std::size_t i = 2; i < size; ++i) {
    const char b = held_[i];
    if (b == '\x07') {
      if (i + 1 <= kMaxControlString) replies_.push_back(held_.substr(0, i + 1));
      Consume(i + 1);
      return Step::kDone;
    }
    if (b != kEsc) continue;
    if (i + 1 >= size) break;  // may be the start of the terminator
    if (held_[i + 1] == '\\') {
      if (i + 2 <= kMaxControlString) replies_.push_back(held_.substr(0, i + 2));
      Consume(i + 2);
    } else {
      Consume(i);  // broken off by a new sequence
    }
    return Step::kDone;
  }
  if (expired) {
    Consume(size);
    return Step::kDone;
  }
  if (size >= kMaxControlString) {
    skippingString_ = true;
    Consume(size);
    return Step::kDone;
  }
  return Step::kNeedMore;
}

KeyDecoder::Step KeyDecoder::DecodeHighByte(bool expired, std::vector<KeyString>& keys) {
  const auto lead = static_cast<unsigned char>(held_[0]);
  // A character with the meta bit: Alt with the character.
  auto meta = [&] {
    const int scan = AltScanCode(static_cast<char>(lead & 0x7f));
    if (scan != 0) keys.push_back(Extended(scan));
    Consume(1);
    return Step::kDone;
  };
  if (!options_.utf8) return meta();
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
  } else {
    return meta();  // not the start of a UTF-8 character
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= held_.size()) return expired ? meta() : Step::kNeedMore;
    const auto b = static_cast<unsigned char>(held_[i]);
    if (b < 0x80 || b > 0xbf) return meta();
  }
  std::uint32_t code = lead & (0xff >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(held_[i]) & 0x3f);
  }
  Consume(length);
  // A terminal that sets the meta bit in a UTF-8 locale sends the character 128 above the
  // ASCII one (Alt-a arrives as U+00E1). The program reads no other non-ASCII character.
  if ((code >= 0xc1 && code <= 0xda) || (code >= 0xe1 && code <= 0xfa)) {
    keys.push_back(Extended(AltScanCode(static_cast<char>(code & 0x7f))));
  }
  return Step::kDone;
}

}  // namespace ironmaw
