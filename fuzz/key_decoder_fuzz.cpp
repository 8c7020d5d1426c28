// The terminal key decoder against any byte stream, in two modes chosen by the first byte.
//
// Built streams (even first byte): the input picks a series of units, each either a key as a
// real terminal sends it (with the key string it stands for) or junk that names no key (a
// sequence of a kind the decoder knows but with nothing the PC keyboard has, a reply to a
// query, a complete control string, a mouse or position report, a sequence whose parameters
// fit no key, an overlong sequence, a character the program does not read). The bytes are fed
// in pieces cut anywhere, also inside a sequence, with a pause (Expire) only between units,
// and after a lone Esc as a terminal's user would pause. Alt-P, Alt-X, Alt-^, Alt-] and Alt-_
// begin control strings: the keys after them are held until a pause and then given as typed
// (no unit holds a terminator, BEL or ESC \, so none completes the string). The keys that
// come out must be exactly the keys of the units, once each and in order: junk is dropped
// whole and takes no neighbour with it. The second bit of the first byte has replies expected
// (a query outstanding) throughout, which changes no key.
//
// Raw streams (odd first byte): any bytes, with options from the first byte (among them the
// function keys of a vt52 and a wyse terminal: ESC P, ESC _, ^A @ CR), in pieces. Every
// key that comes out is a valid key string (one character other than NUL, or a NUL and a scan
// code other than 0), nothing stays held after the last pause, and the same bytes fed in one
// piece and fed one byte at a time give the same keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/KeyDecoder.h"

namespace {

using ironmaw::KeyDecoder;
using ironmaw::KeyDecoderOptions;
using ironmaw::KeyString;

KeyString Ext(int scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}

struct Unit {
  std::string bytes;
  std::vector<KeyString> keys;  // empty for junk
  bool opensString = false;     // an Alt key that begins a control string
};

const std::vector<Unit>& Units() {
  static const std::vector<Unit> units = [] {
    std::vector<Unit> u;
    // Plain characters, some of them bytes that also occur inside sequences.
    for (char ch : std::string("a5 [O~;PqyN.-")) u.push_back({std::string(1, ch), {{ch}}});
    // Control keys.
    u.push_back({"\r", {"\r"}});
    u.push_back({"\n", {"\r"}});
    u.push_back({"\x7f", {"\b"}});
    u.push_back({"\b", {"\b"}});
    u.push_back({"\t", {"\t"}});
    u.push_back({"\x01", {"\x01"}});
    u.push_back({std::string(1, '\0'), {Ext(3)}});  // Ctrl-Space
    u.push_back({"\x1b", {"\x1b"}});                // followed by a pause
    // Function keys: xterm, VT220, the Linux console, with modifiers.
    for (int n = 1; n <= 4; ++n) {
      u.push_back({std::string("\x1bO") + static_cast<char>('O' + n), {Ext(58 + n)}});
    }
    const int tilde[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    for (int n = 1; n <= 10; ++n) {
      u.push_back({"\x1b[" + std::to_string(tilde[n - 1]) + "~", {Ext(58 + n)}});
    }
    u.push_back({"\x1b[[A", {Ext(59)}});
    u.push_back({"\x1b[[E", {Ext(63)}});
    u.push_back({"\x1b[1;2P", {Ext(84)}});      // Shift-F1
    u.push_back({"\x1b[15;5~", {Ext(98)}});     // Ctrl-F5
    u.push_back({"\x1b[21;3~", {Ext(113)}});    // Alt-F10
    u.push_back({"\x1b[15^", {Ext(98)}});       // rxvt Ctrl-F5
    u.push_back({"\x1b\x1b[11~", {Ext(104)}});  // rxvt Alt-F1
    // Cursor and editing keys.
    u.push_back({"\x1b[A", {Ext(72)}});
    u.push_back({"\x1b[B", {Ext(80)}});
    u.push_back({"\x1bOC", {Ext(77)}});
    u.push_back({"\x1bOD", {Ext(75)}});
    u.push_back({"\x1b[H", {Ext(71)}});
    u.push_back({"\x1b[4~", {Ext(79)}});
    u.push_back({"\x1b[3~", {Ext(83)}});
    u.push_back({"\x1b[Z", {Ext(15)}});  // Shift-Tab
    // Alt with a character, as an Esc prefix.
    u.push_back(
        {"\x1b"
         "a",
         {Ext(30)}});
    u.push_back({"\x1bq", {Ext(16)}});
    u.push_back(
        {"\x1b"
         "1",
         {Ext(59)}});  // Alt-1 is F1
    // Alt keys that begin control strings (the PC has no Alt-^ or Alt-_).
    u.push_back({"\x1bP", {Ext(25)}, true});
    u.push_back({"\x1bX", {Ext(45)}, true});
    u.push_back({"\x1b]", {Ext(27)}, true});
    u.push_back({"\x1b^", {}, true});
    u.push_back({"\x1b_", {}, true});
    // Keyboard-protocol sequences, the keypad in application mode.
    u.push_back({"\x1b[27u", {"\x1b"}});
    u.push_back({"\x1b[97;5u", {"\x01"}});
    u.push_back({"\x1b[13u", {"\r"}});
    u.push_back({"\x1bOM", {"\r"}});
    u.push_back({"\x1b[57414u", {"\r"}});    // keypad Enter
    u.push_back({"\x1b[57399u", {"0"}});     // keypad 0
    u.push_back({"\x1b[97;3u", {Ext(30)}});  // Alt-a
    u.push_back({"\x1b[49;3u", {Ext(59)}});  // Alt-1 is F1
    u.push_back({"\x1b[13;3u", {Ext(28)}});  // Alt-Enter
    u.push_back({"\x1b[127;5u", {"\x7f"}});  // Ctrl-Backspace is DEL
    u.push_back({"\x1bOp", {"0"}});
    // Junk: dropped whole.
    for (const char* junk :
         {"\x1b[5X", "\x1b[99~", "\x1b[200~", "\x1b[?1;2c", "\x1b[>0;276;0c", "\x1b[1 q", "\x1bOE",
          "\x1b[57441;2u", "\x1b[[Z", "\x1b!", "\xe2\x82\xac", "\xe4\xb8\xad"}) {
      u.push_back({junk, {}});
    }
    // Stray terminal input: complete control strings, mouse and position reports, sequences
    // whose parameters fit no key.
    for (const char* junk :
         {"\x1bP1$r0m\x1b\\", "\x1b_Gi=31;OK\x1b\\", "\x1b]11;rgb:0000/0000/0000\x07",
          "\x1b]10;?\x1b\\", "\x1b^pm\x1b\\", "\x1bXsos\x07", "\x1bP\x1b\\", "\x1b[M !!",
          "\x1b[M#\x7f\xff", "\x1b[5;1R", "\x1b[24;80R", "\x1b[1;5;2A", "\x1b[15;5;1~",
          "\x1b[6;20;10t", "\x1b[?0u"}) {
      u.push_back({junk, {}});
    }
    std::string overlong = "\x1b[";
    for (int i = 0; i < 40; ++i) overlong += "1;";
    u.push_back({overlong + "5X", {}});
    return u;
  }();
  return units;
}

std::string Show(const std::vector<KeyString>& keys) {
  std::string text;
  for (const KeyString& key : keys) {
    char item[16];
    if (key.size() == 2 && key[0] == '\0') {
      std::snprintf(item, sizeof item, " x%d", static_cast<unsigned char>(key[1]));
    } else if (key.size() == 1) {
      std::snprintf(item, sizeof item, " %d", static_cast<unsigned char>(key[0]));
    } else {
      std::snprintf(item, sizeof item, " <%zu bytes>", key.size());
    }
    text += item;
  }
  return text;
}

[[noreturn]] void Fail(const char* why, const std::vector<KeyString>& got,
                       const std::vector<KeyString>* expected = nullptr) {
  std::fprintf(stderr, "%s\n  got:     %s\n", why, Show(got).c_str());
  if (expected) std::fprintf(stderr, "  expected:%s\n", Show(*expected).c_str());
  std::abort();
}

// Longest run of bytes after an Alt key that begins a control string before the stream pauses:
// well below the length at which the decoder skips a control string as garbage.
constexpr std::size_t kMaxOpenString = 2048;

void BuiltStream(const std::uint8_t* data, std::size_t size, bool replies) {
  const auto& units = Units();
  std::string bytes;
  std::vector<KeyString> expected;
  std::vector<std::size_t> cuts;              // Feed piece ends
  std::vector<std::size_t> pauses;            // Expire after this many bytes
  std::size_t openSince = std::string::npos;  // where an unterminated control string began
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const Unit& unit = units[data[i] % units.size()];
    const std::uint8_t how = data[i + 1];
    // A cut inside the unit, anywhere.
    if (unit.bytes.size() > 1 && (how & 1))
      cuts.push_back(bytes.size() + 1 + (how >> 4) % (unit.bytes.size() - 1));
    bytes += unit.bytes;
    expected.insert(expected.end(), unit.keys.begin(), unit.keys.end());
    if (how & 2) cuts.push_back(bytes.size());
    if (unit.opensString && openSince == std::string::npos) openSince = bytes.size();
    const bool longOpen =
        openSince != std::string::npos && bytes.size() - openSince > kMaxOpenString;
    if ((how & 4) || unit.bytes == "\x1b" || longOpen) {
      pauses.push_back(bytes.size());
      openSince = std::string::npos;
    }
  }
  cuts.insert(cuts.end(), pauses.begin(), pauses.end());
  cuts.push_back(bytes.size());
  std::sort(cuts.begin(), cuts.end());

  KeyDecoder decoder;
  decoder.ExpectReplies(replies);
  std::vector<KeyString> keys;
  std::size_t at = 0;
  std::size_t nextPause = 0;
  for (std::size_t cut : cuts) {
    if (cut > at) {
      decoder.Feed(std::string_view(bytes).substr(at, cut - at), keys);
      at = cut;
    }
    while (nextPause < pauses.size() && pauses[nextPause] <= at) {
      decoder.Expire(keys);
      ++nextPause;
    }
  }
  decoder.Expire(keys);
  if (decoder.Waiting()) Fail("bytes still held after the last pause", keys);
  if (keys != expected) Fail("the keys differ from the keys of the stream", keys, &expected);
}

bool Valid(const KeyString& key) {
  return (key.size() == 1 && key[0] != '\0') ||
         (key.size() == 2 && key[0] == '\0' && key[1] != '\0');
}

void RawStream(const std::uint8_t* data, std::size_t size) {
  KeyDecoderOptions options;
  options.utf8 = (data[0] & 2) != 0;
  options.shiftedFunctionKeysFromF11 = (data[0] & 4) != 0;
  options.terminalKeys = {{"\x1b[224z", {ironmaw::NamedKey::kF1}},
                          {"\x1bH", {ironmaw::NamedKey::kHome}}};
  if (data[0] & 16) {
    // A terminal whose function keys look like control strings (vt52) or end in CR (wyse).
    options.terminalKeys.insert(options.terminalKeys.end(), {{"\x1bP", {ironmaw::NamedKey::kF1}},
                                                             {"\x1b_", {ironmaw::NamedKey::kF2}},
                                                             {"\x01@\r", {ironmaw::NamedKey::kF1}},
                                                             {"\x01"
                                                              "A\r",
                                                              {ironmaw::NamedKey::kF2}}});
  }
  const bool replies = (data[0] & 8) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  auto run = [&](std::size_t piece) {
    KeyDecoder decoder(options);
    decoder.ExpectReplies(replies);
    std::vector<KeyString> keys;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      decoder.Feed(bytes.substr(at, piece), keys);
    }
    decoder.Expire(keys);
    if (decoder.Waiting()) Fail("bytes still held after the last pause", keys);
    decoder.TakeReplies();
    return keys;
  };
  const std::vector<KeyString> whole = run(bytes.size() + 1);
  for (const KeyString& key : whole) {
    if (!Valid(key)) Fail("a key string that is not one", whole);
  }
  const std::vector<KeyString> byByte = run(1);
  if (byByte != whole)
    Fail("fed one byte at a time, the same bytes give other keys", byByte, &whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    RawStream(data, size);
  } else {
    BuiltStream(data + 1, size - 1, (data[0] & 2) != 0);
  }
  return 0;
}
