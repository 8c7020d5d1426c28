// What the device needs to know about a terminal: the control strings of its terminfo entry,
// how many colours it has, and the key strings it sends.
#pragma once

#include <string>

#include "terminal/KeyDecoder.h"

namespace ironmaw {

enum class ColourDepth {
  kNone,     // no colours: bright foregrounds in bold
  kEight,    // 8 colours (xterm, screen, linux): bright foregrounds through bold
  kSixteen,  // 16 or more: the terminal's own 16 colours
  kDirect,   // 24-bit colour: the PC palette in its exact RGB values
};

struct TerminalCaps {
  std::string name;
  std::string cursorAddress;    // cup, two parameters
  std::string clearScreen;      // clear
  std::string enterFullScreen;  // smcup: the alternate screen; may be empty
  std::string exitFullScreen;   // rmcup
  std::string hideCursor;       // civis; may be empty
  std::string showCursor;       // cnorm
  std::string resetAttributes;  // sgr0
  std::string bold;             // bold; may be empty
  std::string blink;            // blink; may be empty
  std::string setForeground;    // setaf, one parameter
  std::string setBackground;    // setab, one parameter
  std::string disableAutoWrap;  // rmam; may be empty
  std::string enableAutoWrap;   // smam
  bool autoMargins = false;     // am: writing the last column wraps
  bool newlineGlitch = false;   // xenl: ... but only when the next character comes
  ColourDepth colours = ColourDepth::kNone;
  KeyDecoderOptions keys;
};

// Reads the terminfo description of terminal type `term`. `colorTerm` is the COLORTERM
// variable (or null): "truecolor" or "24bit" says the terminal takes 24-bit colour. Throws
// TerminalError, with one line naming the problem, for an unset, "dumb", unknown or unusable
// terminal type. Writes nothing to the terminal.
TerminalCaps LoadTerminalCaps(const char* term, const char* colorTerm, bool utf8);

// A terminfo string with its parameters filled in (cup, setaf, ...).
std::string WithParameters(const std::string& capability, int first, int second = 0);

}  // namespace ironmaw
