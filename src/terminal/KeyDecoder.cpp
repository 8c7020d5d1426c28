#include "terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "console/KeyTable.h"

namespace ironmaw {
namespace {

constexpr char kEsc = keys::kEscChar;
constexpr char kBel = '\x07';
// Longest CSI or SS3 sequence held while waiting for its final byte; longer ones are garbage
// and are skipped up to their final byte.
constexpr std::size_t kMaxSequence = 64;
// Longest control string (a terminal's reply) held while waiting for its terminator.
constexpr std::size_t kMaxControlString = 4096;

// xterm's modifier parameter is 1 plus a mask of the modifier keys held.
constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;
constexpr int kMetaBit = 8;

// The modifiers of an xterm modifier parameter; 0 or 1 (or none) is no modifier. The PC has no
// Meta key: Meta counts as Alt.
Modifiers FromParameter(int parameter) {
  const int held = parameter > 1 ? parameter - 1 : 0;
  Modifiers mods = With(Modifiers::kNone, Modifiers::kShift, (held & kShiftBit) != 0);
  mods = With(mods, Modifiers::kAlt, (held & (kAltBit | kMetaBit)) != 0);
  return With(mods, Modifiers::kCtrl, (held & kCtrlBit) != 0);
}

Modifiers AltIf(bool alt) {
  return With(Modifiers::kNone, Modifiers::kAlt, alt);
}

// Appends `key`, if it is one, to `keys`.
void Push(Key key, std::vector<KeyString>& keys) {
  if (key) keys.push_back(key.String());
}

// The final bytes that name a key in CSI and SS3 sequences alike (ESC [ A and ESC O A are Up).
struct FinalByteKey {
  char final;
  NamedKey key;
};
constexpr FinalByteKey kFinalByteKeys[] = {
    {'A', NamedKey::kUp},   {'B', NamedKey::kDown}, {'C', NamedKey::kRight}, {'D', NamedKey::kLeft},
    {'H', NamedKey::kHome}, {'F', NamedKey::kEnd},  {'P', NamedKey::kF1},    {'Q', NamedKey::kF2},
    {'R', NamedKey::kF3},   {'S', NamedKey::kF4},
};

std::optional<NamedKey> KeyOfFinalByte(char final) {
  for (const FinalByteKey& entry : kFinalByteKeys) {
    if (entry.final == final) return entry.key;
  }
  return std::nullopt;
}

// rxvt's cursor keys with a modifier end in a lower-case letter: a to d for Up, Down, Right,
// Left (with Shift after CSI, with Ctrl after SS3).
std::optional<NamedKey> RxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return KeyOfFinalByte(static_cast<char>(final - 'a' + 'A'));
}

// What CSI n ~ (and rxvt's n $, n ^, n @) stands for.
struct TildeKey {
  int number;
  NamedKey key;
  bool shifted = false;
};
constexpr TildeKey kTildeKeys[] = {
    {1, NamedKey::kHome},
    {2, NamedKey::kInsert},
    {3, NamedKey::kDelete},
    {4, NamedKey::kEnd},
    {5, NamedKey::kPageUp},
    {6, NamedKey::kPageDown},
    {7, NamedKey::kHome},
    {8, NamedKey::kEnd},
    // F1-F10: the numbering skips 16.
    {11, NamedKey::kF1},
    {12, NamedKey::kF2},
    {13, NamedKey::kF3},
    {14, NamedKey::kF4},
    {15, NamedKey::kF5},
    {17, NamedKey::kF6},
    {18, NamedKey::kF7},
    {19, NamedKey::kF8},
    {20, NamedKey::kF9},
    {21, NamedKey::kF10},
    {23, NamedKey::kF11},
    {24, NamedKey::kF12},
    // F13-F20 are Shift-F3 to Shift-F10 where Shift-F1 is F11: 27 and 30 are skipped.
    {25, NamedKey::kF3, true},
    {26, NamedKey::kF4, true},
    {28, NamedKey::kF5, true},
    {29, NamedKey::kF6, true},
    {31, NamedKey::kF7, true},
    {32, NamedKey::kF8, true},
    {33, NamedKey::kF9, true},
    {34, NamedKey::kF10, true},
};

std::optional<TildeKey> ReadTilde(int number, bool shiftedFromF11) {
  if (shiftedFromF11 && (number == 23 || number == 24)) {
    return TildeKey{number, number == 23 ? NamedKey::kF1 : NamedKey::kF2, true};
  }
  for (const TildeKey& entry : kTildeKeys) {
    if (entry.number == number) return entry;
  }
  return std::nullopt;
}

// ESC P (DCS), ESC X (SOS), ESC ^ (PM), ESC ] (OSC) and ESC _ (APC) begin control strings,
// which run to ST (ESC \\) or BEL.
bool IsControlStringIntroducer(char c) {
  return c == 'P' || c == 'X' || c == '^' || c == ']' || c == '_';
}

// An X10 mouse report is ESC [ M and three bytes: the button and the position.
constexpr std::size_t kX10MouseBytes = 3;

// The largest xterm modifier parameter: 1 plus every modifier bit (Shift, Alt, Ctrl, Meta and
// the four that kitty adds).
constexpr int kMaxModifier = 256;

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

// The number at `index`, or `absent` when there are fewer.
int NumberAt(const std::vector<int>& numbers, std::size_t index, int absent) {
  return index < numbers.size() ? numbers[index] : absent;
}

// Whether the parameters fit the key that the final byte names. What only looks like a key is
// not one: a cursor position report ESC [ 5 ; 1 R beside Ctrl-F3's ESC [ 1 ; 5 R.
bool ParametersFitKey(char final, const std::vector<int>& p) {
  switch (final) {
    case '~':  // n, n;modifier, or modifyOtherKeys' 27;modifier;code
      return p.size() == 1 || (p.size() == 2 && p[1] <= kMaxModifier) ||
             (p.size() == 3 && p[0] == 27 && p[1] <= kMaxModifier);
    case '$':  // rxvt's n$, n^, n@
    case '^':
    case '@':
      return p.size() == 1;
    case 'u':  // code or code;modifier
      return p.size() == 1 || (p.size() == 2 && p[1] <= kMaxModifier);
    default:  // a letter: none, an old-style modifier alone, or 1;modifier
      return (p.size() == 1 && p[0] <= kMaxModifier) ||
             (p.size() == 2 && p[0] <= 1 && p[1] >= 2 && p[1] <= kMaxModifier);
  }
}

// Alt with a character typed: what the key table gives for it (a scan code, a function key
// for a digit), or nothing where the PC has none.
void PushAlt(char ch, std::vector<KeyString>& keys) {
  Push(KeyFor(ch, Modifiers::kAlt), keys);
}

// The kitty keyboard protocol's keypad keys, from code 57399 on: 0-9 . / * - + Enter =, then
// a separator and keys that type nothing.
constexpr int kKeypadFirst = 57399;
constexpr std::string_view kKeypadKeys = "0123456789./*-+\r= ";

// The keypad's keys that are named keys of their own (their Ctrl and Alt forms differ from
// the main block's), by the character they type.
std::optional<NamedKey> KeypadNamedKey(char ch) {
  switch (ch) {
    case '/':
      return NamedKey::kKeypadSlash;
    case '*':
      return NamedKey::kKeypadStar;
    case '-':
      return NamedKey::kKeypadMinus;
    case '+':
      return NamedKey::kKeypadPlus;
    case keys::kEnterChar:
      return NamedKey::kKeypadEnter;
    default:
      return std::nullopt;
  }
}

// A keypad key that types `ch`: a named key, or the character (nothing with Alt, which on the
// PC types a character by its code).
void PushKeypadKey(char ch, Modifiers mods, std::vector<KeyString>& keys) {
  if (const std::optional<NamedKey> named = KeypadNamedKey(ch))
    return Push(KeyFor(*named, mods), keys);
  if (ch != ' ' && !Has(mods, Modifiers::kAlt)) keys.push_back(KeyString(1, ch));
}

// A key named by its Unicode code point and modifiers, as the keyboard protocols send it.
void PushCodePoint(int code, Modifiers mods, std::vector<KeyString>& keys) {
  if (code >= 0x20 && code < 0x7f) return Push(KeyFor(static_cast<char>(code), mods), keys);
  if (code >= kKeypadFirst && code < kKeypadFirst + static_cast<int>(kKeypadKeys.size())) {
    return PushKeypadKey(kKeypadKeys[static_cast<std::size_t>(code - kKeypadFirst)], mods, keys);
  }
  switch (code) {
    case keys::kEnterChar:
      return Push(KeyFor(NamedKey::kEnter, mods), keys);
    case keys::kTabChar:
      return Push(KeyFor(NamedKey::kTab, mods), keys);
    case keys::kEscChar:
      return Push(KeyFor(NamedKey::kEsc, mods), keys);
    case keys::kBackspaceChar:
    case 0x7f:
      return Push(KeyFor(NamedKey::kBackspace, mods), keys);
    default:
      return;  // a key with no PC equivalent: dropped
  }
}

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(std::move(options)) {
  for (const auto& [sequence, key] : options_.terminalKeys) {
    // One byte alone keeps its own meaning (a description's ^H for Left stays Backspace).
    if (sequence.size() < 2) continue;
    const auto first = static_cast<unsigned char>(sequence[0]);
    if (first == kEsc) terminalKeys_.emplace(sequence, key);
    if ((first == kEsc && IsControlStringIntroducer(sequence[1])) ||
        (first < 0x20 && first != kEsc)) {
      ownKeys_.emplace_back(sequence, key);
      ownKeyStarts_[first] = true;
    }
  }
  // The longest first, so that a key is never taken for a shorter one it begins with.
  std::stable_sort(ownKeys_.begin(), ownKeys_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

std::optional<KeyDecoder::Step> KeyDecoder::DecodeOwnKey(bool expired,
                                                         std::vector<KeyString>& keys) {
  const std::string_view held = held_;
  for (const auto& [sequence, press] : ownKeys_) {
    if (held.starts_with(sequence)) {
      Push(KeyFor(press), keys);
      Consume(sequence.size());
      return Step::kDone;
    }
  }
  if (!expired) {
    for (const auto& entry : ownKeys_) {
      if (entry.first.starts_with(held)) return Step::kNeedMore;
    }
  }
  return std::nullopt;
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

bool KeyDecoder::TerminalKey(std::size_t start, std::size_t end, bool alt,
                             std::vector<KeyString>& keys) {
  if (terminalKeys_.empty()) return false;
  const auto found = terminalKeys_.find(held_.substr(start, end - start));
  if (found == terminalKeys_.end()) return false;
  const NamedKeyPress press = found->second;
  Push(KeyFor(press.key, press.modifiers | AltIf(alt)), keys);
  return true;
}

KeyDecoder::Step KeyDecoder::DecodeOne(bool expired, std::vector<KeyString>& keys) {
  if (skippingCsi_) return SkipCsi();
  if (skippingString_) return SkipString(expired);
  const auto b = static_cast<unsigned char>(held_[0]);
  if (ownKeyStarts_[b] &&
      (b != kEsc || (held_.size() >= 2 && IsControlStringIntroducer(held_[1])))) {
    if (const std::optional<Step> step = DecodeOwnKey(expired, keys)) return *step;
  }
  if (b == kEsc) return DecodeEscape(expired, keys);
  if (b >= 0x80) return DecodeHighByte(expired, keys);
  Consume(1);
  switch (b) {
    case 0x00:  // Ctrl-@ (Ctrl-Space): the PC reports it as an extended key
      Push(KeyFor(' ', Modifiers::kCtrl), keys);
      break;
    case '\r':
    case '\n':
      keys.push_back(KeyString(1, keys::kEnterChar));
      break;
    case 0x08:
    case 0x7f:
      keys.push_back(KeyString(1, keys::kBackspaceChar));
      break;
    default:
      keys.push_back(KeyString(1, static_cast<char>(b)));
      break;
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::SkipCsi() {
  const auto b = static_cast<unsigned char>(held_[0]);
  if (IsParameter(b) || IsIntermediate(b)) {
    Consume(1);
    return Step::kDone;
  }
  skippingCsi_ = false;
  if (IsFinal(b)) Consume(1);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::SkipString(bool expired) {
  const char b = held_[0];
  if (b == kBel) {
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

KeyDecoder::Step KeyDecoder::DecodeEscape(bool expired, std::vector<KeyString>& keys) {
  if (held_.size() == 1) {
    if (!expired) return Step::kNeedMore;
    keys.push_back(KeyString(1, kEsc));
    Consume(1);
    return Step::kDone;
  }
  const char c = held_[1];
  if (c == '[') return DecodeCsi(2, false, expired, keys);
  if (c == 'O') return DecodeSs3(2, false, expired, keys);
  if (c == kEsc) return DecodeEscapeEscape(expired, keys);
  if (IsControlStringIntroducer(c)) return DecodeControlString(expired, keys);
  if (TerminalKey(0, 2, false, keys)) {
    Consume(2);
    return Step::kDone;
  }
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x80) {
    Consume(1);  // Alt with a non-ASCII character: the character alone decides
    return Step::kDone;
  }
  if (u >= 0x20 && u < 0x7f) {
    PushAlt(c, keys);
  } else if (u == 0x7f || u == 0x08) {
    Push(KeyFor(NamedKey::kBackspace, Modifiers::kAlt), keys);
  } else if (c == '\r' || c == '\n') {
    Push(KeyFor(NamedKey::kEnter, Modifiers::kAlt), keys);
  } else {
    // Esc followed by another control key: both keys, one after the other.
    keys.push_back(KeyString(1, kEsc));
    Consume(1);
    return Step::kDone;
  }
  Consume(2);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeEscapeEscape(bool expired, std::vector<KeyString>& keys) {
  // Esc before a sequence is Alt with that key (rxvt); otherwise these are two Esc keys.
  if (held_.size() == 2 && !expired) return Step::kNeedMore;
  if (held_.size() > 2 && held_[2] == '[') return DecodeCsi(3, true, expired, keys);
  if (held_.size() > 2 && held_[2] == 'O') return DecodeSs3(3, true, expired, keys);
  keys.push_back(KeyString(1, kEsc));
  Consume(1);
  return Step::kDone;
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

KeyDecoder::Sequence KeyDecoder::Scan(std::size_t start, bool csi) const {
  const std::size_t size = held_.size();
  Sequence s;
  std::size_t i = start;
  if (csi && i < size &&
      (held_[i] == '<' || held_[i] == '=' || held_[i] == '>' || held_[i] == '?')) {
    s.marker = held_[i];
    ++i;
  }
  s.parametersStart = i;
  while (i < size && IsParameter(static_cast<unsigned char>(held_[i]))) ++i;
  s.parametersEnd = i;
  // rxvt ends Shift-modified keys with '$', which is an intermediate byte elsewhere. A '$'
  // beyond the length limit is not taken as one: read in pieces, such a sequence is already
  // being skipped as garbage when the '$' arrives, and skipping reads '$' as an intermediate.
  if (csi && s.marker == 0 && i < size && held_[i] == '$' && i > s.parametersStart &&
      i + 1 <= kMaxSequence) {
    s.final = '$';
    s.end = i + 1;
    return s;
  }
  // Intermediate bytes. A parameter byte among them makes the sequence malformed: it is read
  // on, and dropped, up to its final byte, as terminals do.
  while (i < size && (IsIntermediate(static_cast<unsigned char>(held_[i])) ||
                      IsParameter(static_cast<unsigned char>(held_[i])))) {
    s.malformed = s.malformed || IsParameter(static_cast<unsigned char>(held_[i]));
    ++i;
  }
  s.intermediates = i > s.parametersEnd;
  if (i >= size) return s;  // unfinished
  s.end = i + 1;
  if (IsFinal(static_cast<unsigned char>(held_[i]))) {
    s.final = held_[i];
  } else {
    s.brokenAt = i;  // broken off by a byte that cannot be part of it
  }
  return s;
}

std::vector<int> KeyDecoder::Parameters(const Sequence& s) const {
  return Numbers(
      std::string_view(held_).substr(s.parametersStart, s.parametersEnd - s.parametersStart));
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::size_t start, bool alt, bool expired,
                                       std::vector<KeyString>& keys) {
  const std::size_t size = held_.size();
  if (start >= size) {
    if (!expired) return Step::kNeedMore;
    if (!alt) PushAlt('[', keys);  // Esc [ alone: Alt-[
    Consume(size);
    return Step::kDone;
  }
  if (held_[start] == '[') return DecodeLinuxFunctionKey(start + 1, alt, expired, keys);
  const Sequence s = Scan(start, true);
  if (s.end == 0) return Unfinished(expired);
  if (s.brokenAt != 0) {
    Consume(s.brokenAt);  // the byte that broke it off is read afresh
    return Step::kDone;
  }
  if (s.malformed || s.end > kMaxSequence) {
    Consume(s.end);  // garbage, however it arrived (see Unfinished)
    return Step::kDone;
  }
  if (IsX10Mouse(s)) {
    // A mouse report: ESC [ M and exactly three bytes of button and position, dropped.
    if (held_.size() >= s.end + kX10MouseBytes) {
      Consume(s.end + kX10MouseBytes);
      return Step::kDone;
    }
    if (expired) Consume(held_.size());
    return expired ? Step::kDone : Step::kNeedMore;
  }
  // Sequences with a private marker or intermediate bytes are never keys. While a query is
  // outstanding, the forms of its answers are kept as replies.
  const std::vector<int> p = Parameters(s);
  if (expectReplies_ && IsAskedCsiReply(s, p)) {
    replies_.push_back(held_.substr(start - 2, s.end - (start - 2)));
    Consume(s.end);
    return Step::kDone;
  }
  if (s.marker != 0 || s.intermediates) {
    Consume(s.end);
    return Step::kDone;
  }
  if (TerminalKey(start - 2, s.end, alt, keys)) {
    Consume(s.end);
    return Step::kDone;
  }
  Consume(s.end);
  if (ParametersFitKey(s.final, p)) PushCsiKey(s.final, p, alt, keys);
  return Step::kDone;
}

void KeyDecoder::PushCsiKey(char final, const std::vector<int>& p, bool alt,
                            std::vector<KeyString>& keys) const {
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    return PushTildeKey(final, p, alt, keys);
  }
  if (final == 'u') {  // CSI code;modifiers u
    return PushCodePoint(p[0], FromParameter(NumberAt(p, 1, 1)) | AltIf(alt), keys);
  }
  if (final == 'Z') {
    Push(KeyFor(NamedKey::kTab, Modifiers::kShift), keys);
    return;
  }
  // The modifier of the cursor keys and F1-F4: the second parameter (CSI 1;5A), or the only
  // one in older forms (CSI 5A).
  const Modifiers mods = FromParameter(p.size() >= 2 ? p[1] : p[0]) | AltIf(alt);
  std::optional<NamedKey> key = KeyOfFinalByte(final);
  if (!key) key = RxvtArrow(final);
  if (key) Push(KeyFor(*key, mods), keys);
}

void KeyDecoder::PushTildeKey(char final, const std::vector<int>& p, bool alt,
                              std::vector<KeyString>& keys) const {
  if (final == '~' && p[0] == 27 && p.size() >= 3) {  // xterm's modifyOtherKeys
    return PushCodePoint(p[2], FromParameter(p[1]) | AltIf(alt), keys);
  }
  const std::optional<TildeKey> key = ReadTilde(p[0], options_.shiftedFunctionKeysFromF11);
  if (!key) return;
  // xterm gives modifiers as a parameter; rxvt as the final byte: $ Shift, ^ Ctrl, @ both.
  Modifiers mods = final == '~' ? FromParameter(NumberAt(p, 1, 1)) : Modifiers::kNone;
  mods |= AltIf(alt);
  mods = With(mods, Modifiers::kShift, key->shifted || final == '$' || final == '@');
  mods = With(mods, Modifiers::kCtrl, final == '^' || final == '@');
  Push(KeyFor(key->key, mods), keys);
}

KeyDecoder::Step KeyDecoder::DecodeLinuxFunctionKey(std::size_t at, bool alt, bool expired,
                                                    std::vector<KeyString>& keys) {
  // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
  if (at >= held_.size()) {
    if (!expired) return Step::kNeedMore;
    Consume(held_.size());
    return Step::kDone;
  }
  const auto f = static_cast<unsigned char>(held_[at]);
  if (f >= 'A' && f <= 'E') {
    Push(KeyFor(FunctionKey(f - 'A' + 1), AltIf(alt)), keys);
    Consume(at + 1);
  } else {
    Consume(f >= 0x20 && f < 0x7f ? at + 1 : at);
  }
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::size_t start, bool alt, bool expired,
                                       std::vector<KeyString>& keys) {
  const Sequence s = Scan(start, false);
  if (s.end == 0) {
    if (expired && s.parametersEnd == start && !s.intermediates && !alt) {
      PushAlt('O', keys);  // Esc O alone: Alt-O
      Consume(held_.size());
      return Step::kDone;
    }
    return Unfinished(expired);
  }
  if (s.brokenAt != 0) {
    Consume(s.brokenAt);
    return Step::kDone;
  }
  if (s.intermediates || s.end > kMaxSequence) {
    Consume(s.end);
    return Step::kDone;
  }
  if (TerminalKey(start - 2, s.end, alt, keys)) {
    Consume(s.end);
    return Step::kDone;
  }
  const std::vector<int> p = Parameters(s);
  Consume(s.end);
  PushSs3Key(s.final, p.back(), alt, keys);
  return Step::kDone;
}

void KeyDecoder::PushSs3Key(char final, int modifier, bool alt,
                            std::vector<KeyString>& keys) const {
  Modifiers mods = FromParameter(modifier) | AltIf(alt);
  if (const std::optional<NamedKey> key = KeyOfFinalByte(final))
    return Push(KeyFor(*key, mods), keys);
  if (const std::optional<NamedKey> key = RxvtArrow(final)) {
    return Push(KeyFor(*key, mods | Modifiers::kCtrl), keys);
  }
  // The keypad in application mode: ESC O M is Enter, ESC O j to ESC O y are * + , - . / 0-9,
  // ESC O X is =.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final == 'M') PushKeypadKey(keys::kEnterChar, mods, keys);
  if (final >= 'j' && final <= 'y') PushKeypadKey(kKeypad[final - 'j'], mods, keys);
  if (final == 'X') PushKeypadKey('=', mods, keys);
}

KeyDecoder::Step KeyDecoder::DecodeControlString(bool expired, std::vector<KeyString>& keys) {
  const std::size_t size = held_.size();
  for (std::size_t i = 2; i < size; ++i) {
    const char b = held_[i];
    if (b == kBel) return EndControlString(i + 1);
    if (b != kEsc) continue;
    if (i + 1 >= size) break;  // may be the start of the terminator
    if (held_[i + 1] == '\\') return EndControlString(i + 2);
    // Broken off by a new sequence: typed, unless it had grown as long as only garbage does
    // (as when it is read in pieces and skipped once it reaches that length).
    if (i + 1 < kMaxControlString) return ControlStringAsTyped(keys);
    Consume(i);
    return Step::kDone;
  }
  if (size >= kMaxControlString) {
    // Garbage: skipped to its terminator. A last Esc may begin the terminator and is kept.
    skippingString_ = true;
    Consume(held_[size - 1] == kEsc ? size - 1 : size);
    return Step::kDone;
  }
  // No terminator within the wait: the introducer and what followed it were typed.
  if (expired) return ControlStringAsTyped(keys);
  return Step::kNeedMore;
}

KeyDecoder::Step KeyDecoder::EndControlString(std::size_t end) {
  // A complete control string is never typed: it is a reply when the program asked for one of
  // its form (a kitty graphics answer, ESC _ G ... ST), else it is dropped whole.
  if (expectReplies_ && end <= kMaxControlString && held_[1] == '_' && held_.size() > 2 &&
      held_[2] == 'G') {
    replies_.push_back(held_.substr(0, end));
  }
  Consume(end);
  return Step::kDone;
}

KeyDecoder::Step KeyDecoder::ControlStringAsTyped(std::vector<KeyString>& keys) {
  PushAlt(held_[1], keys);
  Consume(2);
  return Step::kDone;
}

bool KeyDecoder::AwaitingReply() const {
  if (!expectReplies_ || held_.empty() || held_[0] != kEsc || skippingCsi_ || skippingString_) {
    return false;
  }
  if (held_.size() == 1) return true;
  if (held_[1] == '_') return held_.size() == 2 || held_[2] == 'G';
  if (held_[1] != '[') return false;
  // ESC [ ? ... c, ESC [ ? ... u and ESC [ 6 ; ... t, still without their final byte.
  for (std::size_t i = 2; i < held_.size(); ++i) {
    if (!IsParameter(static_cast<unsigned char>(held_[i]))) return false;
  }
  return true;
}

KeyDecoder::Step KeyDecoder::DecodeHighByte(bool expired, std::vector<KeyString>& keys) {
  const auto lead = static_cast<unsigned char>(held_[0]);
  // A character with the meta bit: Alt with the character.
  auto meta = [&] {
    PushAlt(static_cast<char>(lead & 0x7f), keys);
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
    PushAlt(static_cast<char>(code & 0x7f), keys);
  }
  return Step::kDone;
}

}  // namespace ironmaw
