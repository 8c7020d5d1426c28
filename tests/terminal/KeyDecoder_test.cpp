#include "terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Keys.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

using testing::AltF;
using testing::CtrlF;
using testing::Extended;
using testing::FunctionKey;
using testing::ShiftF;

// Feeds all bytes at once, then lets the wait expire, as the device does when no more come.
std::vector<KeyString> Decode(const std::string& bytes, KeyDecoderOptions options = {}) {
  KeyDecoder decoder(std::move(options));
  std::vector<KeyString> keys;
  decoder.Feed(bytes, keys);
  decoder.Expire(keys);
  return keys;
}

std::string Show(const std::vector<KeyString>& keys) {
  std::string text;
  for (const KeyString& key : keys) {
    if (!text.empty()) text += ' ';
    if (key.size() == 2 && key[0] == '\0') {
      // Appended piece by piece: "x" + std::to_string(...) trips g++ 12's false -Wrestrict
      // in Release builds.
      text += 'x';
      text += std::to_string(static_cast<unsigned char>(key[1]));
    } else {
      text += std::to_string(static_cast<unsigned char>(key[0]));
    }
  }
  return text;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<KeyString> keys;
};

const Case kCases[] = {
    // Function keys F1-F10 in the encodings of real terminals.
    {"xterm F1", "\x1bOP", {FunctionKey(1)}},
    {"xterm F4", "\x1bOS", {FunctionKey(4)}},
    {"VT220/rxvt F1", "\x1b[11~", {FunctionKey(1)}},
    {"VT220 F5", "\x1b[15~", {FunctionKey(5)}},
    {"F6", "\x1b[17~", {FunctionKey(6)}},
    {"F10", "\x1b[21~", {FunctionKey(10)}},
    {"Linux console F1", "\x1b[[A", {FunctionKey(1)}},
    {"Linux console F5", "\x1b[[E", {FunctionKey(5)}},
    {"CSI P form of F1", "\x1b[P", {FunctionKey(1)}},
    // Shift, Ctrl and Alt with the xterm modifier parameter.
    {"xterm Shift-F1", "\x1b[1;2P", {ShiftF(1)}},
    {"xterm Ctrl-F1", "\x1b[1;5P", {CtrlF(1)}},
    {"xterm Alt-F1", "\x1b[1;3P", {AltF(1)}},
    {"xterm Meta-F1 counts as Alt", "\x1b[1;9P", {AltF(1)}},
    {"xterm Shift-F4", "\x1b[1;2S", {ShiftF(4)}},
    {"xterm Shift-F5", "\x1b[15;2~", {ShiftF(5)}},
    {"xterm Ctrl-F5", "\x1b[15;5~", {CtrlF(5)}},
    {"xterm Alt-F10", "\x1b[21;3~", {AltF(10)}},
    {"xterm Ctrl-Alt-F2: Alt wins", "\x1b[1;7Q", {AltF(2)}},
    {"xterm Ctrl-Shift-F6: Ctrl wins", "\x1b[17;6~", {CtrlF(6)}},
    {"old xterm Shift-F1", "\x1bO2P", {ShiftF(1)}},
    {"old xterm Ctrl-F3", "\x1bO5R", {CtrlF(3)}},
    {"kitty sub-parameters", "\x1b[1;5:1P", {CtrlF(1)}},
    // rxvt: Shift-F3 and up as F13-F20, $ ^ @ for Shift, Ctrl, Ctrl-Shift, Esc for Alt.
    {"rxvt Shift-F3", "\x1b[25~", {ShiftF(3)}},
    {"rxvt Shift-F10", "\x1b[34~", {ShiftF(10)}},
    {"rxvt Ctrl-F1", "\x1b[11^", {CtrlF(1)}},
    {"rxvt Ctrl-F10", "\x1b[21^", {CtrlF(10)}},
    {"rxvt Ctrl-Shift-F5", "\x1b[15@", {CtrlF(5)}},
    {"rxvt Shift-F5 with $", "\x1b[15$", {ShiftF(5)}},
    {"rxvt Alt-F1", "\x1b\x1b[11~", {AltF(1)}},
    {"rxvt Alt-F10", "\x1b\x1b[21~", {AltF(10)}},
    {"Alt with a Linux console F2", "\x1b\x1b[[B", {AltF(2)}},
    {"Alt with an SS3 F3", "\x1b\x1bOR", {AltF(3)}},
    // F11 and F12 have scan codes above 127.
    {"F11", "\x1b[23~", {Extended(133)}},
    {"F12", "\x1b[24~", {Extended(134)}},
    {"Ctrl-F12", "\x1b[24;5~", {Extended(138)}},
    // Cursor and editing keys, normal and application mode, with modifiers.
    {"Up", "\x1b[A", {Extended(72)}},
    {"Down", "\x1b[B", {Extended(80)}},
    {"Right", "\x1b[C", {Extended(77)}},
    {"Left", "\x1b[D", {Extended(75)}},
    {"application Up", "\x1bOA", {Extended(72)}},
    {"application Left", "\x1bOD", {Extended(75)}},
    {"Home", "\x1b[H", {Extended(71)}},
    {"End", "\x1b[F", {Extended(79)}},
    {"application Home", "\x1bOH", {Extended(71)}},
    {"VT Home", "\x1b[1~", {Extended(71)}},
    {"rxvt Home", "\x1b[7~", {Extended(71)}},
    {"VT End", "\x1b[4~", {Extended(79)}},
    {"rxvt End", "\x1b[8~", {Extended(79)}},
    {"Ins", "\x1b[2~", {Extended(82)}},
    {"Del", "\x1b[3~", {Extended(83)}},
    {"PgUp", "\x1b[5~", {Extended(73)}},
    {"PgDn", "\x1b[6~", {Extended(81)}},
    {"Shift-Up is Up", "\x1b[1;2A", {Extended(72)}},
    {"Ctrl-Left", "\x1b[1;5D", {Extended(115)}},
    {"Ctrl-Right", "\x1b[1;5C", {Extended(116)}},
    {"Alt-Up", "\x1b[1;3A", {Extended(152)}},
    {"Ctrl-Del", "\x1b[3;5~", {Extended(147)}},
    {"Ctrl-PgUp", "\x1b[5;5~", {Extended(132)}},
    {"rxvt Shift-Up", "\x1b[a", {Extended(72)}},
    {"rxvt Ctrl-Up", "\x1bOa", {Extended(141)}},
    {"rxvt Alt-Down", "\x1b\x1b[B", {Extended(160)}},
    {"Shift-Tab", "\x1b[Z", {Extended(15)}},
    // Enter, Backspace, Tab and other control keys.
    {"Enter as CR", "\r", {"\r"}},
    {"Enter as LF", "\n", {"\r"}},
    {"keypad Enter", "\x1bOM", {"\r"}},
    {"Backspace as BS", "\b", {"\b"}},
    {"Backspace as DEL", "\x7f", {"\b"}},
    {"Tab", "\t", {"\t"}},
    {"Ctrl-A", "\x01", {"\x01"}},
    {"Ctrl-Space gives scan code 3, not an empty key", std::string(1, '\0'), {Extended(3)}},
    {"keypad digits in application mode", "\x1bOq\x1bOy\x1bOn", {"1", "9", "."}},
    // Esc.
    {"lone Esc", "\x1b", {"\x1b"}},
    {"two Escs", "\x1b\x1b", {"\x1b", "\x1b"}},
    {"Esc before Tab", "\x1b\t", {"\x1b", "\t"}},
    // Alt with a letter or digit: Esc prefix, meta bit in a UTF-8 locale.
    {"Alt-a as Esc a",
     "\x1b"
     "a",
     {Extended(30)}},
    {"Alt-Y as Esc Y", "\x1bY", {Extended(21)}},
    {"Alt-q", "\x1bq", {Extended(16)}},
    {"Alt-m", "\x1bm", {Extended(50)}},
    {"Alt-z", "\x1bz", {Extended(44)}},
    // Alt with a digit is a function key: Alt-1 to Alt-9 are F1 to F9, Alt-0 is F10.
    {"Alt-1 is F1",
     "\x1b"
     "1",
     {FunctionKey(1)}},
    {"Alt-9 is F9",
     "\x1b"
     "9",
     {FunctionKey(9)}},
    {"Alt-0 is F10",
     "\x1b"
     "0",
     {FunctionKey(10)}},
    {"Alt-1 as CSI u is F1", "\x1b[49;3u", {FunctionKey(1)}},
    {"Esc O alone is Alt-O", "\x1bO", {Extended(24)}},
    {"Esc [ alone is Alt-[", "\x1b[", {Extended(26)}},
    {"Alt with a character that has no PC code", "\x1b~", {}},
    {"meta bit in UTF-8: U+00E1 is Alt-A", "\xc3\xa1", {Extended(30)}},
    {"meta bit in UTF-8: U+00D9 is Alt-Y", "\xc3\x99", {Extended(21)}},
    {"a raw meta byte in a UTF-8 locale",
     "\xe1"
     "b",
     {Extended(30), "b"}},
    {"other non-ASCII characters are dropped", "\xc3\x9f\xe2\x82\xac\xf0\x9f\x98\x80x", {"x"}},
    {"stray continuation byte", "\x80z", {"z"}},
    // Keyboard protocols.
    {"CSI u letter", "\x1b[97u", {"a"}},
    {"CSI u Alt-x", "\x1b[120;3u", {Extended(45)}},
    {"CSI u Ctrl-c", "\x1b[99;5u", {"\x03"}},
    {"CSI u Enter", "\x1b[13u", {"\r"}},
    {"modifyOtherKeys Alt-n", "\x1b[27;3;110~", {Extended(49)}},
    // The kitty keyboard protocol's "disambiguate escape codes" mode.
    {"kitty Esc", "\x1b[27u", {"\x1b"}},
    {"kitty Alt-Shift-a", "\x1b[97;4u", {Extended(30)}},
    {"kitty Ctrl-Shift-c", "\x1b[99;6u", {"\x03"}},
    {"kitty Ctrl-Alt-c is Alt-C", "\x1b[99;7u", {Extended(46)}},
    {"kitty Shift-Enter", "\x1b[13;2u", {"\r"}},
    {"kitty Alt-Enter", "\x1b[13;3u", {Extended(28)}},
    {"kitty Shift-Tab", "\x1b[9;2u", {Extended(15)}},
    {"kitty Ctrl-Backspace is DEL, as on the PC", "\x1b[127;5u", {"\x7f"}},
    {"kitty Alt-Backspace", "\x1b[127;3u", {Extended(14)}},
    {"kitty keypad Enter", "\x1b[57414u", {"\r"}},
    {"kitty keypad 7 and decimal point", "\x1b[57406u\x1b[57409u", {"7", "."}},
    {"kitty Shift key alone", "\x1b[57441;2u", {}},
    {"kitty F3 (CSI 13~) and Ctrl-F1", "\x1b[13~\x1b[1;5P", {FunctionKey(3), CtrlF(1)}},
    // Unknown or broken sequences are dropped whole, never as loose characters.
    {"unknown CSI", "\x1b[99;99y", {}},
    {"unknown CSI between keys", "a\x1b[123;45;6zb", {"a", "b"}},
    {"unknown tilde number", "\x1b[99~", {}},
    {"unknown SS3", "\x1bOz", {}},
    {"CSI with an intermediate byte", "\x1b[1 q", {}},
    {"private-marker CSI (a reply nobody asked for)", "\x1b[?62;4c", {}},
    {"mouse report", "\x1b[<0;10;20M", {}},
    {"focus event", "\x1b[I", {}},
    {"unfinished CSI at the end", "\x1b[1;5", {}},
    {"CSI broken off by a new sequence", "\x1b[1;\x1bOP", {FunctionKey(1)}},
    {"CSI broken off by a control key", "\x1b[12\r", {"\r"}},
    {"Linux console sequence with an unknown letter", "\x1b[[Zq", {"q"}},
    // Stray terminal input, dropped whole: complete control strings, mouse reports, position
    // reports and sequences whose parameters fit no key.
    {"DCS reply ended by ST", "a\x1bP1$r0m\x1b\\b", {"a", "b"}},
    {"kitty graphics reply nobody asked for", "a\x1b_Gi=31;OK\x1b\\b", {"a", "b"}},
    {"OSC colour reply ended by BEL",
     "a\x1b]11;rgb:0000/0000/0000\x07"
     "b",
     {"a", "b"}},
    {"OSC reply ended by ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\", {}},
    {"PM string", "\x1b^private\x1b\\q", {"q"}},
    {"SOS string", "\x1bXstart of string\x07q", {"q"}},
    {"Alt-P and digits, no terminator", "\x1bP12\r", {Extended(25), "1", "2", "\r"}},
    {"Alt-] broken off by a key sequence", "\x1b]5\x1b[A", {Extended(27), "5", Extended(72)}},
    {"X10 mouse report", "a\x1b[M !!b", {"a", "b"}},
    {"X10 mouse report with a space-bar button byte", "\x1b[M 5*", {}},
    {"X10 mouse report with high bytes", "\x1b[M\xff\xc3\xa1q", {"q"}},
    {"cursor position report is not F3", "\x1b[5;1R", {}},
    {"cursor position report on a wide screen", "\x1b[24;80R", {}},
    {"three parameters on a cursor key", "\x1b[1;5;2A", {}},
    {"three parameters on a tilde key", "\x1b[15;5;1~", {}},
    {"a parameter on rxvt's Ctrl form", "\x1b[15;5^", {}},
    {"three parameters on CSI u", "\x1b[97;5;1u", {}},
    {"a modifier beyond every bit", "\x1b[1;300P", {}},
    {"window report nobody asked for", "\x1b[6;20;10t", {}},
    // Plain text.
    {"letters, digits and punctuation", "Ab3 .", {"A", "b", "3", " ", "."}},
};

TEST(KeyDecoder, TurnsTerminalSequencesIntoKeyStrings) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, ShiftedFunctionKeysFromF11OnLinuxAndRxvt) {
  KeyDecoderOptions options;
  options.shiftedFunctionKeysFromF11 = true;
  EXPECT_EQ(Show(Decode("\x1b[23~", options)), Show({ShiftF(1)}));
  EXPECT_EQ(Show(Decode("\x1b[24~", options)), Show({ShiftF(2)}));
  EXPECT_EQ(Show(Decode("\x1b[25~", options)), Show({ShiftF(3)}));
  EXPECT_EQ(Show(Decode("\x1b[11~", options)), Show({FunctionKey(1)}));
}

TEST(KeyDecoder, MetaBitInAnEightBitLocale) {
  KeyDecoderOptions options;
  options.utf8 = false;
  // 0xE1 is 'a' with the meta bit; in UTF-8 it would start a three-byte character.
  EXPECT_EQ(Show(Decode("\xe1\xd9\xb1", options)),
            Show({Extended(30), Extended(21), FunctionKey(1)}));
  EXPECT_EQ(Show(Decode("\xff", options)), "");
}

TEST(KeyDecoder, TerminalKeyStringsTakePrecedence) {
  KeyDecoderOptions options;
  // A terminal whose description gives F1 as ESC [ 224 z and Home as a VT52-style ESC H.
  options.terminalKeys = {{"\x1b[224z", {NamedKey::kF1}}, {"\x1bH", {NamedKey::kHome}}};
  EXPECT_EQ(Show(Decode("\x1b[224z\x1bH\x1b\x1b[224z", options)),
            Show({FunctionKey(1), Extended(71), AltF(1)}));
}

// The function keys of a terminal as its terminfo entry gives them (kf1, kf2, ...), F1 first.
KeyDecoderOptions WithFunctionKeys(const std::vector<std::string>& functionKeys) {
  KeyDecoderOptions options;
  for (std::size_t i = 0; i < functionKeys.size(); ++i) {
    options.terminalKeys.emplace_back(functionKeys[i],
                                      NamedKeyPress{ironmaw::FunctionKey(static_cast<int>(i) + 1)});
  }
  return options;
}

// Terminals whose function keys look like something else: the start of a control string
// (vt52 and its kin send ESC P for F1) or a key and an Enter (adm and wyse terminals end each
// function key with CR). For that terminal, its key wins, whole, however its bytes arrive.
TEST(KeyDecoder, TerminalKeysThatLookLikeControlStringsOrEndInCr) {
  // vt52 as this machine's terminfo describes it.
  const TerminalCaps vt52 = LoadTerminalCaps("vt52", nullptr);
  ASSERT_EQ(vt52.keyStrings.at("kf1"), "\x1bP");
  std::vector<std::string> vt52Keys;
  for (const char* name : {"kf1", "kf2", "kf3"}) vt52Keys.push_back(vt52.keyStrings.at(name));
  struct Entry {
    const char* what;
    KeyDecoderOptions options;
    std::string bytes;
    std::vector<KeyString> keys;
  };
  const Entry entries[] = {
      {"vt52: F1 F2 F3",
       WithFunctionKeys(vt52Keys),
       "\x1bP\x1bQ\x1bR",
       {FunctionKey(1), FunctionKey(2), FunctionKey(3)}},
      {"vt52: F1 and the keys after it",
       WithFunctionKeys(vt52Keys),
       "\x1bP12\r",
       {FunctionKey(1), "1", "2", "\r"}},
      {"vt52: F1 and a string terminator typed after it",
       WithFunctionKeys(vt52Keys),
       "\x1bPx\x1b\\",
       {FunctionKey(1), "x", Extended(43)}},
      {"entries whose F1-F4 are ESC X, ESC ^, ESC ], ESC _",
       WithFunctionKeys({"\x1bX", "\x1b^", "\x1b]", "\x1b_"}),
       "\x1bX\x1b^\x1b]\x1b_",
       {FunctionKey(1), FunctionKey(2), FunctionKey(3), FunctionKey(4)}},
      {"wy50: F1 (^A @ CR), F2 (^A A CR), then 1 2 Enter",
       WithFunctionKeys({"\x01@\r",
                         "\x01"
                         "A\r"}),
       "\x01@\r\x01"
       "A\r12\r",
       {FunctionKey(1), FunctionKey(2), "1", "2", "\r"}},
      {"wy50: Ctrl-A alone, and Ctrl-A @ with no CR",
       WithFunctionKeys({"\x01@\r"}),
       "\x01",
       {"\x01"}},
      {"adm: F1 in a number field is no Enter",
       WithFunctionKeys({"\x01@\r"}),
       "5\x01@\r",
       {"5", FunctionKey(1)}},
      // Elsewhere a control string is still dropped whole, and ^A @ CR is three keys.
      {"xterm: ESC P ... ESC \\ is a control string", {}, "\x1bPq#0\x1b\\a", {"a"}},
      {"xterm: ^A @ CR", {}, "\x01@\r", {"\x01", "@", "\r"}},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    EXPECT_EQ(Show(Decode(entry.bytes, entry.options)), Show(entry.keys));
    // Byte by byte, as a slow line delivers them, the same keys.
    KeyDecoder decoder(entry.options);
    std::vector<KeyString> keys;
    for (const char ch : entry.bytes) decoder.Feed(std::string(1, ch), keys);
    decoder.Expire(keys);
    EXPECT_EQ(Show(keys), Show(entry.keys));
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  std::vector<KeyString> keys;
  // A sequence split over several reads is one key, whatever the split.
  for (const std::string piece : {"\x1b", "[", "1", "5", ";", "5"}) {
    decoder.Feed(piece, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(decoder.Waiting()) << "after " << piece;
  }
  decoder.Feed("~", keys);
  EXPECT_EQ(Show(keys), Show({CtrlF(5)}));
  EXPECT_FALSE(decoder.Waiting());

  // A lone Esc is held until the wait expires; keys after it are not held back by it.
  keys.clear();
  decoder.Feed("x\x1b", keys);
  EXPECT_EQ(Show(keys), Show({"x"}));
  EXPECT_TRUE(decoder.Waiting());
  decoder.Expire(keys);
  EXPECT_EQ(Show(keys), Show({"x", "\x1b"}));
  EXPECT_FALSE(decoder.Waiting());

  // Once expired, the next bytes start afresh: Esc, then [ and A typed after it.
  keys.clear();
  decoder.Feed("\x1b", keys);
  decoder.Expire(keys);
  decoder.Feed("[A", keys);
  EXPECT_EQ(Show(keys), Show({"\x1b", "[", "A"}));

  // The keyboard protocol's Esc needs no wait.
  keys.clear();
  decoder.Feed("\x1b[27u", keys);
  EXPECT_EQ(Show(keys), Show({"\x1b"}));
  EXPECT_FALSE(decoder.Waiting());

  // An incomplete UTF-8 character waits for its continuation bytes.
  keys.clear();
  decoder.Feed("\xc3", keys);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed("\xa1", keys);
  EXPECT_EQ(Show(keys), Show({Extended(30)}));
}

TEST(KeyDecoder, OverlongSequencesAreSkippedToTheirEnd) {
  KeyDecoder decoder;
  std::vector<KeyString> keys;
  decoder.Feed("\x1b[" + std::string(200, '1'), keys);
  decoder.Feed(std::string(5000, ';') + "~q", keys);
  EXPECT_EQ(Show(keys), Show({"q"}));
  // A skipped sequence that never ends is given up when the wait expires.
  decoder.Feed("\x1b[" + std::string(100, '2'), keys);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Expire(keys);
  decoder.Feed("r", keys);
  EXPECT_EQ(Show(keys), Show({"q", "r"}));
}

TEST(KeyDecoder, HowTheBytesAreSplitNeverChangesTheKeys) {
  const std::pair<std::string, std::vector<KeyString>> cases[] = {
      // Malformed (a parameter byte after an intermediate one), short and overlong.
      {"\x1b[1&2Cq", {"q"}},
      {"\x1b[" + std::string(90, '&') + "2Cq", {"q"}},
      // Longer than the decoder holds, with a final byte that would name a key.
      {"\x1b[" + std::string(70, '0') + "1;5Pq", {"q"}},
      {"\x1bO" + std::string(70, '5') + "Pq", {"q"}},
      // rxvt's Shift final '$' beyond the limit is an intermediate byte like any other.
      {"\x1b[" + std::string(62, '1') + "$;;5Xq", {"q"}},
      // An overlong reply, ended by ST, then by a new sequence.
      {"\x1b_G" + std::string(5000, 'x') + "\x1b\\q", {"q"}},
      {"\x1b_G" + std::string(5000, 'x') + "\x1b[Aq", {Extended(72), "q"}},
      // Unfinished at the end.
      {"q\x1b[" + std::string(80, '1'), {"q"}},
      {"q\x1b_G" + std::string(5000, 'y') + "\x1b", {"q"}},
  };
  for (const auto& [bytes, expected] : cases) {
    for (std::size_t piece : {bytes.size(), std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
      KeyDecoder decoder;
      decoder.ExpectReplies(true);
      std::vector<KeyString> keys;
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Feed(std::string_view(bytes).substr(at, piece), keys);
      }
      decoder.Expire(keys);
      EXPECT_FALSE(decoder.Waiting());
      EXPECT_EQ(Show(keys), Show(expected))
          << Show({bytes.substr(0, 3)}) << " in pieces of " << piece;
    }
  }
}

TEST(KeyDecoder, RepliesAreKeptApartFromKeys) {
  KeyDecoder decoder;
  decoder.ExpectReplies(true);
  std::vector<KeyString> keys;
  // Device attributes, a kitty graphics answer (APC), an OSC colour answer and the cell size,
  // split mid-way, with keys typed around them. The OSC answer is to nothing the program
  // asks: it is dropped, not kept.
  decoder.Feed("a\x1b[?62;4;22c\x1b_Gi=31;OK\x1b", keys);
  decoder.Feed(
      "\\b\x1b]11;rgb:0000/0000/0000\x07"
      "c\x1b[6;20;10td",
      keys);
  EXPECT_EQ(Show(keys), Show({"a", "b", "c", "d"}));
  const std::vector<std::string> replies = decoder.TakeReplies();
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0], "\x1b[?62;4;22c");
  EXPECT_EQ(replies[1], "\x1b_Gi=31;OK\x1b\\");
  EXPECT_EQ(replies[2], "\x1b[6;20;10t");
  EXPECT_TRUE(decoder.TakeReplies().empty());

  // Once the query is over, its forms are dropped as stray input, and ESC P with nothing after
  // it within the wait is Alt-P.
  decoder.ExpectReplies(false);
  keys.clear();
  decoder.Feed("\x1b[?62;4c\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1bP", keys);
  decoder.Expire(keys);
  EXPECT_EQ(Show(keys), Show({Extended(25)}));
  EXPECT_TRUE(decoder.TakeReplies().empty());
}

TEST(KeyDecoder, AReplyInPiecesIsAwaitedOnlyWhileAQueryIsOutstanding) {
  // Whether the held bytes are worth waiting for beyond the Esc wait: the start of an answer
  // of the kinds asked for, while a query is outstanding.
  const std::pair<std::string, bool> cases[] = {
      {"\x1b", true},    {"\x1b[", true},      {"\x1b[?6", true}, {"\x1b[6;20", true},
      {"\x1b_", true},   {"\x1b_Gi=31", true}, {"\x1bO", false},  {"\x1b]11;rgb", false},
      {"\x1bP1", false}, {"\x1b[1 ", false},
  };
  for (const auto& [bytes, awaited] : cases) {
    for (const bool querying : {false, true}) {
      KeyDecoder decoder;
      decoder.ExpectReplies(querying);
      std::vector<KeyString> keys;
      decoder.Feed(bytes, keys);
      EXPECT_TRUE(decoder.Waiting()) << Show({bytes.substr(1)});
      EXPECT_EQ(decoder.AwaitingReply(), querying && awaited) << Show({bytes.substr(1)});
    }
  }
  // The rest of the answer, 100 ms later: a reply, and no key typed.
  KeyDecoder decoder;
  decoder.ExpectReplies(true);
  std::vector<KeyString> keys;
  decoder.Feed("\x1b[?6", keys);
  decoder.Feed("2;4c", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decoder.TakeReplies(), std::vector<std::string>{"\x1b[?62;4c"});
}

TEST(KeyDecoder, AltKeysThatBeginControlStringsStayKeys) {
  // ESC P, ESC X, ESC ^, ESC ] and ESC _ begin control strings, and are also Alt-P, Alt-X,
  // Alt-^, Alt-] and Alt-_. Typed and followed by more keys without a terminator, they are
  // those keys, whether or not a query of the program's is outstanding. (Alt-^ and Alt-_ are
  // Shift keys on the PC and have no scan code of their own.)
  for (const bool querying : {false, true}) {
    for (const char introducer : {'P', 'X', '^', ']', '_'}) {
      KeyDecoder decoder;
      decoder.ExpectReplies(querying);
      std::vector<KeyString> keys;
      decoder.Feed(std::string("\x1b") + introducer + "12\r", keys);
      decoder.Expire(keys);
      std::vector<KeyString> expected;
      if (const Key alt = KeyFor(introducer, Modifiers::kAlt)) expected.push_back(alt.String());
      for (const char* key : {"1", "2", "\r"}) expected.push_back(key);
      EXPECT_EQ(Show(keys), Show(expected)) << introducer << (querying ? " querying" : "");
      EXPECT_TRUE(decoder.TakeReplies().empty());
    }
  }
}

TEST(KeyDecoder, EveryKeyStringIsWellFormed) {
  // Whatever arrives, a key is one non-NUL character or a NUL and a non-zero scan code.
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    const unsigned r = (state >> 16) & 0xff;
    // Mostly the bytes sequences are made of, so that many of them are nearly valid.
    static constexpr std::string_view kAlphabet = "\x1b[O;0123456789~$^@ABCDPQRSu?\x07\\_";
    bytes.push_back(r < 200 ? kAlphabet[r % kAlphabet.size()] : static_cast<char>(r));
  }
  KeyDecoder decoder;
  decoder.ExpectReplies(true);
  std::vector<KeyString> keys;
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    decoder.Feed(std::string_view(bytes).substr(at, 7), keys);
    if (at % 91 == 0) decoder.Expire(keys);
  }
  decoder.Expire(keys);
  EXPECT_FALSE(decoder.Waiting());
  ASSERT_FALSE(keys.empty());
  for (const KeyString& key : keys) {
    ASSERT_TRUE((key.size() == 1 && key[0] != '\0') ||
                (key.size() == 2 && key[0] == '\0' && key[1] != '\0'))
        << Show({key});
  }
}

}  // namespace
}  // namespace ironmaw
