// What the device needs to know about a terminal from its terminfo description: the control
// strings it is driven with, how many colours it has, and the key strings it sends.
#pragma once

#include <map>
#include <string>

namespace ironmaw {

enum class ColourDepth {
  kNone,        // no colours: bright foregrounds in bold
  kEight,       // 8 colours (xterm, screen, linux): bright foregrounds through bold
  kSixteen,     // 16 to 255: the terminal's own 16 colours
  kPalette256,  // 256 or more: the PC colours' nearest in the 256-colour cube and grey ramp
  kDirect,      // 24-bit colour: the PC palette in its exact RGB values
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
  std::string audibleBell;      // bel; may be empty
  bool autoMargins = false;     // am: writing the last column wraps
  bool newlineGlitch = false;   // xenl: ... but only when the next character comes
  ColourDepth colours = ColourDepth::kNone;
  // The key strings the description gives, by capability name, for the keys the program
  // knows: kf1 to kf13, kcuu1, kcud1, kcub1, kcuf1, khome, kend, kpp, knp, kich1, kdch1,
  // kcbt and kent. A key the description leaves out is absent.
  std::map<std::string, std::string> keyStrings;
};

// Reads the terminfo description of terminal type `term`. `colorTerm` is the COLORTERM
// variable (or null): "truecolor" or "24bit" says the terminal takes 24-bit colour. Throws
// TerminalError, with one line naming the problem, for an unset, "dumb", unknown or unusable
// terminal type. Writes nothing to the terminal.
TerminalCaps LoadTerminalCaps(const char* term, const char* colorTerm);

// A terminfo string with its parameters filled in (cup, setaf, ...).
std::string WithParameters(const std::string& capability, int first, int second = 0);

}  // namespace ironmaw
