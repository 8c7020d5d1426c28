#include "terminal/TerminalCaps.h"

#include <dlfcn.h>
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

// ncurses' terminfo layer, loaded when a terminal is first looked up rather than when the
// program starts, so that --help, --version, the exports and the window do not map it. The
// functions are reached through pointers typed as ncurses' own declarations; the library is
// not linked.
struct TerminfoLibrary {
  decltype(&::setupterm) Setup = nullptr;
  decltype(&::set_curterm) SetCurrent = nullptr;
  decltype(&::del_curterm) Free = nullptr;
  decltype(&::tigetstr) GetString = nullptr;
  decltype(&::tigetflag) GetFlag = nullptr;
  decltype(&::tigetnum) GetNumber = nullptr;
  decltype(&::tiparm) Format = nullptr;
};

// Debian's libtinfo6; where the terminfo layer is built into the curses library, that one.
constexpr const char* kTerminfoLibraries[] = {"libtinfo.so.6", "libncursesw.so.6"};

template <typename Function>
void LookUp(void* handle, const char* symbol, Function& function) {
  // The pointer dlsym gives is the function's own; POSIX lets it be converted back.
  function = reinterpret_cast<Function>(dlsym(handle, symbol));
  if (function == nullptr) {
    throw TerminalError(std::string("ironmaw: the terminfo library has no ") + symbol +
                        " (install the package libtinfo6)");
  }
}

TerminfoLibrary LoadTerminfoLibrary() {
  void* handle = nullptr;
  for (const char* soname : kTerminfoLibraries) {
    if (handle == nullptr) handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  }
  if (handle == nullptr) {
    const char* error = dlerror();
    throw TerminalError(std::string("ironmaw: cannot load the terminfo library: ") +
                        (error != nullptr ? error : kTerminfoLibraries[0]) +
                        " (install the package libtinfo6)");
  }
  TerminfoLibrary library;
  LookUp(handle, "setupterm", library.Setup);
  LookUp(handle, "set_curterm", library.SetCurrent);
  LookUp(handle, "del_curterm", library.Free);
  LookUp(handle, "tigetstr", library.GetString);
  LookUp(handle, "tigetflag", library.GetFlag);
  LookUp(handle, "tigetnum", library.GetNumber);
  LookUp(handle, "tiparm", library.Format);
  return library;
}

// The library, loaded on the first call and kept until the program ends; a call after a
// failed one tries again.
const TerminfoLibrary& Terminfo() {
  static const TerminfoLibrary library = LoadTerminfoLibrary();
  return library;
}

// Frees the description setupterm loaded.
void FreeTerminal() {
  Terminfo().Free(Terminfo().SetCurrent(nullptr));
}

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
  char* value = Terminfo().GetString(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(value);
}

bool FlagCap(const char* name) {
  return Terminfo().GetFlag(name) > 0;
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
  if (Terminfo().Setup(name.c_str(), STDOUT_FILENO, &status) != OK) {
    throw TerminalError(status == -1 ? "ironmaw: no terminfo database found for TERM=" + name
                                     : "ironmaw: unknown terminal type \"" + name + "\" (TERM)");
  }
  TerminalCaps caps;
  caps.name = name;
  caps.cursorAddress = StringCap("cup");
  const bool hardcopy = FlagCap("hc") || FlagCap("gn");
  if (caps.cursorAddress.empty() || hardcopy) {
    FreeTerminal();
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

  const int colourCount = Terminfo().GetNumber("colors");
  const std::string_view colourTerm = colorTerm != nullptr ? colorTerm : "";
  const bool direct = colourTerm == "truecolor" || colourTerm == "24bit" || FlagCap("RGB") ||
                      FlagCap("Tc") || Terminfo().GetNumber("RGB") > 0;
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
  FreeTerminal();
  return caps;
}

std::string WithParameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* result = Terminfo().Format(capability.c_str(), first, second);
  return result != nullptr ? WithoutPadding(result) : std::string();
}

}  // namespace ironmaw
