#include "terminal/TerminalCaps.h"

#include <unistd.h>

#include <cstring>
#include <string_view>

#include "terminal/TerminalError.h"

// term.h defines a macro for every capability name; it comes last so that they touch nothing
// above.
#include <curses.h>
#include <term.h>

namespace ironmaw {
namespace {

// Removes the padding ("$<5>", "$<2*/>") that old terminals need: it is meant for tputs, which
// turns it into delays, and would otherwise reach the terminal as text.
std::string WithoutPadding(std::string text) {
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

std::string StringCap(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(value);
}

bool FlagCap(const char* name) {
  return tigetflag(name) > 0;
}

// The key capabilities read into TerminalCaps::keyStrings.
constexpr const char* kKeyCapabilities[] = {
    "kf1",  "kf2",  "kf3",  "kf4",   "kf5",   "kf6",   "kf7",   "kf8",   "kf9",
    "kf10", "kf11", "kf12", "kf13",  "kcuu1", "kcud1", "kcub1", "kcuf1", "khome",
    "kend", "kpp",  "knp",  "kich1", "kdch1", "kcbt",  "kent"};

}  // namespace

TerminalCaps LoadTerminalCaps(const char* term, const char* colorTerm) {
  if (term == nullptr || *term == '\0') {
    throw TerminalError(
        "ironmaw: TERM is not set; set it to the terminal's type (such as xterm-256color)");
  }
  const std::string name = term;
  if (name == "dumb") {
    throw TerminalError(
        "ironmaw: the terminal type \"dumb\" cannot show a full screen; set TERM to the terminal's "
        "type");
  }
  int status = 0;
  // The descriptor only serves ncurses to look up the window size; nothing is written.
  if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) {
    throw TerminalError(status == -1 ? "ironmaw: no terminfo database found for TERM=" + name
                                     : "ironmaw: unknown terminal type \"" + name + "\" (TERM)");
  }
  TerminalCaps caps;
  caps.name = name;
  caps.cursorAddress = StringCap("cup");
  const bool hardcopy = FlagCap("hc") || FlagCap("gn");
  if (caps.cursorAddress.empty() || hardcopy) {
    del_curterm(cur_term);
    throw TerminalError("ironmaw: the terminal type \"" + name +
                        "\" cannot place the cursor, so it cannot show a full screen");
  }
  caps.clearScreen = StringCap("clear");
  caps.enterFullScreen = StringCap("smcup");
  caps.exitFullScreen = StringCap("rmcup");
  caps.hideCursor = StringCap("civis");
  caps.showCursor = StringCap("cnorm");
  caps.resetAttributes = StringCap("sgr0");
  caps.bold = StringCap("bold");
  caps.blink = StringCap("blink");
  caps.setForeground = StringCap("setaf");
  caps.setBackground = StringCap("setab");
  caps.disableAutoWrap = StringCap("rmam");
  caps.enableAutoWrap = StringCap("smam");
  caps.audibleBell = StringCap("bel");
  caps.autoMargins = FlagCap("am");
  caps.newlineGlitch = FlagCap("xenl");

  const int colourCount = tigetnum("colors");
  const std::string_view colourTerm = colorTerm != nullptr ? colorTerm : "";
  const bool direct = colourTerm == "truecolor" || colourTerm == "24bit" || FlagCap("RGB") ||
                      FlagCap("Tc") || tigetnum("RGB") > 0;
  if (caps.setForeground.empty() || caps.setBackground.empty() || colourCount < 8) {
    caps.colours = ColourDepth::kNone;
  } else if (direct) {
    caps.colours = ColourDepth::kDirect;
  } else if (colourCount >= 256) {
    caps.colours = ColourDepth::kPalette256;
  } else if (colourCount >= 16) {
    caps.colours = ColourDepth::kSixteen;
  } else {
    caps.colours = ColourDepth::kEight;
  }

  for (const char* name : kKeyCapabilities) {
    std::string sequence = StringCap(name);
    if (!sequence.empty()) caps.keyStrings.emplace(name, std::move(sequence));
  }
  del_curterm(cur_term);
  return caps;
}

std::string WithParameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* result = tiparm(capability.c_str(), first, second);
  return result != nullptr ? WithoutPadding(result) : std::string();
}

}  // namespace ironmaw
