// What the command line's parser (Options.cpp) and the front executable (main/front.cpp)
// share: the exit statuses, the options as getopt_long reads them, and the help text. The
// front is built without the C++ standard library, so this header uses only the C library's.
#pragma once

#include <getopt.h>

namespace ironmaw {

// Exit statuses besides the program's own 0.
inline constexpr int kExitFailed = 1;     // a file could not be written, the terminal went away
inline constexpr int kExitUsage = 2;      // a bad command line, or no usable terminal
inline constexpr int kExitInternal = 70;  // a fault in the program itself

// getopt_long's answers for the options that have no short form.
enum LongOnly : int { kGraphics = 256, kExportMapOption, kExportModuleOption, kWindow, kScale };

// "+": stop at the first operand; ":": tell a missing value from an unknown option.
inline constexpr char kShortOptions[] = "+:hV";
inline constexpr option kLongOptions[] = {
    {"graphics", required_argument, nullptr, kGraphics},
    {"export-map", required_argument, nullptr, kExportMapOption},
    {"export-module", required_argument, nullptr, kExportModuleOption},
    {"window", no_argument, nullptr, kWindow},
    {"scale", required_argument, nullptr, kScale},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

inline constexpr char kHelpText[] =
    "Usage: ironmaw [--graphics=MODE | --window [--scale=MODE]]\n"
    "       ironmaw --export-map FILE.png | --export-module FILE.html\n"
    "The game master's companion for the module \"Raiders of the Ironmaw Clan\".\n"
    "Run it in a terminal of at least 80 columns and 25 rows.\n"
    "\n"
    "Options (a long one may be shortened while it stays unambiguous):\n"
    "  --graphics=MODE            how the dungeon map is shown: auto (the default:\n"
    "                             the best the terminal can do), kitty, sixel,\n"
    "                             braille or ascii\n"
    "  --window                   show the program in a window of its own\n"
    "  --scale=MODE               how the window shows the screen: sharp (the\n"
    "                             default: the PC monitor's shape, as large as the\n"
    "                             window allows) or exact (pixel for pixel, rows\n"
    "                             doubled, enlarged by whole numbers only)\n"
    "  --export-map FILE.png      write the dungeon map as a PNG picture, and exit\n"
    "  --export-module FILE.html  write the whole module as one HTML document, and\n"
    "                             exit (FILE - is standard output, not a terminal)\n"
    "  -h, --help                 show this help, and exit\n"
    "  -V, --version              show the version, and exit\n"
    "\n"
    "Keys of the options menu: F1 map, F2 background, F3 room description,\n"
    "F4 saving throws, F5 hit tables, F6 random dice, Esc leave (then Y).\n"
    "Where a terminal opens its own help on F1 (several desktop terminals do,\n"
    "until the shortcut is turned off in their settings), Alt-1 shows the map.\n"
    "\n"
    "Exit status: 0 after Esc Y, or a file written; 1 when a file cannot be\n"
    "written or the terminal goes away; 2 for a bad command line or no usable\n"
    "terminal; 70 for a fault in the program itself.\n"
    "\n"
    "NO_COLOR set and not empty draws every screen without colour.\n"
    "The full manual: man 6 ironmaw\n";

}  // namespace ironmaw
