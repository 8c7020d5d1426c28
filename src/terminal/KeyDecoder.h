// Turns the bytes a terminal sends into the console's key strings: one character for a key with
// a character code, a NUL and the PC scan code for function, cursor and Alt keys.
//
// The decoder is pure: bytes go in, keys come out, and it never looks at a clock. A terminal
// sends Esc as one byte and function and cursor keys as sequences that start with Esc, so a lone
// Esc at the end of the bytes so far cannot be told from the start of a sequence. The decoder then
// holds the bytes (Waiting() is true); the caller waits a short while for more and, if none
// come, calls Expire() to take the held bytes as they stand (a lone Esc, an Alt key).
//
// Understood: xterm and VT sequences (CSI and SS3, with xterm's modifier parameter), rxvt's
// (CSI n~ $ ^ @, ESC-prefixed Alt), the Linux console's (ESC [ [ A to E), the terminal's own key
// strings from its description, Alt with a character sent as an Esc prefix or with the meta
// bit, keyboard-protocol sequences (CSI code;mod u and CSI 27;mod;code ~). A sequence that is
// understood as a sequence but names no key, or whose parameters do not fit the key it would
// be, is consumed whole and dropped; so are X10 mouse reports (ESC [ M and three bytes).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/Device.h"
#include "console/KeyTable.h"

namespace ironmaw {

struct KeyDecoderOptions {
  // Bytes of 128 and above are UTF-8 characters (true) or characters with the meta bit set
  // (false, for terminals in an 8-bit locale).
  bool utf8 = true;
  // CSI 23~ and CSI 24~ are Shift-F1 and Shift-F2 rather than F11 and F12 (the Linux console
  // and rxvt count Shift-F1 to Shift-F10 as F11 to F20).
  bool shiftedFunctionKeysFromF11 = false;
  // The terminal's own key strings (from its terminfo entry) and the key each stands for. They
  // take precedence over the built-in reading of the same bytes: also one that looks like the
  // start of a control string (vt52's F1 is ESC P) and one that starts with another control
  // character (F1 as ^A @ CR on adm and wyse terminals) is that key, whole.
  std::vector<std::pair<std::string, NamedKeyPress>> terminalKeys;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {});

  // Decodes `bytes` after whatever is held, appending every complete key to `keys`.
  void Feed(std::string_view bytes, std::vector<KeyString>& keys);
  // True when bytes are held that may begin a longer sequence.
  bool Waiting() const { return !held_.empty() || skippingCsi_ || skippingString_; }
  // No more bytes came within the wait: decodes the held bytes as they stand.
  void Expire(std::vector<KeyString>& keys);

  // While one of the program's queries is outstanding, the forms of its answers are kept for
  // TakeReplies() instead of being read as keys: the device attributes (ESC [ ? ... c), the
  // cell size (ESC [ 6 ; h ; w t), the keyboard protocol's flags (ESC [ ? n u) and a kitty
  // graphics answer (ESC _ G ... ST). At any time, a complete control string (ESC P, X, ^, ]
  // or _ through ST or BEL) is dropped whole; one whose terminator does not come within the
  // wait was typed (Alt-P and the keys after it).
  void ExpectReplies(bool on) { expectReplies_ = on; }
  // True while the held bytes may be the start of an answer to the outstanding query: they are
  // then worth waiting for up to the query's own time limit rather than the Esc wait.
  bool AwaitingReply() const;
  std::vector<std::string> TakeReplies();

 private:
  // How one decoding step at the front of the held bytes ended.
  enum class Step { kDone, kNeedMore };
  // Where the parts of a CSI or SS3 sequence lie in the held bytes. `end` is one past its last
  // byte, 0 while it is unfinished; `brokenAt` is where a byte that cannot belong to it broke
  // it off (0 if none).
  struct Sequence {
    char marker = 0;  // a private marker (< = > ?), CSI only
    std::size_t parametersStart = 0;
    std::size_t parametersEnd = 0;
    bool intermediates = false;
    bool malformed = false;  // a parameter byte after an intermediate one
    char final = 0;
    std::size_t end = 0;
    std::size_t brokenAt = 0;
  };

  void Decode(bool expired, std::vector<KeyString>& keys);
  Step DecodeOne(bool expired, std::vector<KeyString>& keys);
  // The terminal's own key at the front of the held bytes where the built-in reading would
  // take its bytes otherwise (ownKeys_): kDone when one was taken, kNeedMore while the held
  // bytes may still grow into one, nothing when they are none.
  std::optional<Step> DecodeOwnKey(bool expired, std::vector<KeyString>& keys);
  Step SkipCsi();
  Step SkipString(bool expired);
  Step DecodeEscape(bool expired, std::vector<KeyString>& keys);
  Step DecodeEscapeEscape(bool expired, std::vector<KeyString>& keys);
  // `start` is the index just after ESC [ or ESC O; `alt` that an Esc came before them.
  Step DecodeCsi(std::size_t start, bool alt, bool expired, std::vector<KeyString>& keys);
  Step DecodeLinuxFunctionKey(std::size_t at, bool alt, bool expired, std::vector<KeyString>& keys);
  Step DecodeSs3(std::size_t start, bool alt, bool expired, std::vector<KeyString>& keys);
  Step DecodeControlString(bool expired, std::vector<KeyString>& keys);
  Step EndControlString(std::size_t end);
  Step ControlStringAsTyped(std::vector<KeyString>& keys);
  bool IsX10Mouse(const Sequence& s) const {
    return s.final == 'M' && s.marker == 0 && !s.intermediates &&
           s.parametersStart == s.parametersEnd;
  }
  bool IsAskedCsiReply(const Sequence& s, const std::vector<int>& parameters) const {
    return (s.marker == '?' && !s.intermediates && (s.final == 'c' || s.final == 'u')) ||
           (s.marker == 0 && !s.intermediates && s.final == 't' && parameters[0] == 6);
  }
  // A CSI or SS3 sequence whose final byte has not come yet.
  Step Unfinished(bool expired);
  Step DecodeHighByte(bool expired, std::vector<KeyString>& keys);
  Sequence Scan(std::size_t start, bool csi) const;
  std::vector<int> Parameters(const Sequence& sequence) const;
  void PushCsiKey(char final, const std::vector<int>& parameters, bool alt,
                  std::vector<KeyString>& keys) const;
  void PushTildeKey(char final, const std::vector<int>& parameters, bool alt,
                    std::vector<KeyString>& keys) const;
  void PushSs3Key(char final, int modifier, bool alt, std::vector<KeyString>& keys) const;
  void Consume(std::size_t count) { held_.erase(0, count); }
  // Emits the terminal's own key for the bytes held_[start, end), with Alt when `alt`, if the
  // terminal has one.
  bool TerminalKey(std::size_t start, std::size_t end, bool alt, std::vector<KeyString>& keys);

  KeyDecoderOptions options_;
  std::unordered_map<std::string, NamedKeyPress> terminalKeys_;
  // The terminal's keys that begin with ESC and a control-string introducer, or with another
  // control character, and the first bytes they begin with.
  std::vector<std::pair<std::string, NamedKeyPress>> ownKeys_;
  std::array<bool, 256> ownKeyStarts_{};
  std::string held_;
  std::vector<std::string> replies_;
  bool expectReplies_ = false;
  // Inside an overlong CSI sequence whose bytes are being skipped up to its final byte.
  bool skippingCsi_ = false;
  // Inside an overlong control string whose bytes are being skipped up to its terminator.
  bool skippingString_ = false;
};

}  // namespace ironmaw
