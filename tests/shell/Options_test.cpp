/*
 * Runs the command-line parser over tables of argument lists and checks the options or the error
 * message that come out. The first test holds the command lines that must be accepted, and the
 * second those that must be refused with a single line in a fixed frame. The last test checks the
 * help text for its contents and line width, and the version text for its exact form. The parser
 * takes the arguments without the program's name.
 */
#include "shell/Options.h"

#include <gtest/gtest.h>

#include <regex>

#include "shell/Version.h"

namespace ironmaw {
namespace {

using Action = ProgramOptions::Action;

// The command-line name of a graphics choice.
std::string_view NameOf(GraphicsChoice choice) {
  // Searches the program's own table backwards, from value to name, so the cases below can give
  // graphics modes as text. The "?" equals none of the expected names, so a value missing from the
  // table fails the comparison.
  for (const auto& [name, named] : kGraphicsChoices) {
    if (named == choice) return name;
  }
  return "?";
}

TEST(Options, ReadsTheCommandLine) {
  // The last two members have defaults, so a case that leaves them out still checks that no window
  // was asked for and that the scale stayed sharp.
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string graphics;
    std::string exportPath;
    bool window = false;
    ScaleMode scale = ScaleMode::kSharp;
  };
  // Where --graphics is repeated the last one counts: kitty followed by ascii gives ascii. A
  // shortened name is accepted once it fits a single option: "--export-ma" can only be the map and
  // "--export-mo" only the module, whereas "--export-m" would fit both.
  const Case cases[] = {
      {{}, Action::kRun, "auto", ""},
      {{"--help"}, Action::kHelp, "auto", ""},
      {{"-h"}, Action::kHelp, "auto", ""},
      {{"--version"}, Action::kVersion, "auto", ""},
      {{"-V"}, Action::kVersion, "auto", ""},
      {{"--graphics=braille"}, Action::kRun, "braille", ""},
      {{"--graphics", "sixel"}, Action::kRun, "sixel", ""},
      {{"--graphics=kitty", "--graphics=ascii"}, Action::kRun, "ascii", ""},
      {{"--export-map", "map.png"}, Action::kExportMap, "auto", "map.png"},
      {{"--export-map=out/map.png"}, Action::kExportMap, "auto", "out/map.png"},
      {{"--export-map", "-"}, Action::kExportMap, "auto", "-"},
      {{"--export-module=module.html"}, Action::kExportModule, "auto", "module.html"},
      {{"--window"}, Action::kRun, "auto", "", true},
      {{"--window", "--scale=exact"}, Action::kRun, "auto", "", true, ScaleMode::kExact},
      {{"--scale", "sharp", "--window"}, Action::kRun, "auto", "", true, ScaleMode::kSharp},
      {{"--wi", "--sc=exact"}, Action::kRun, "auto", "", true, ScaleMode::kExact},
      // Long options shortened while unambiguous.
      {{"--gr=ascii"}, Action::kRun, "ascii", ""},
      {{"--export-ma", "m.png"}, Action::kExportMap, "auto", "m.png"},
      {{"--export-mo", "m.html"}, Action::kExportModule, "auto", "m.html"},
      {{"--wi"}, Action::kRun, "auto", "", true},
      {{"--vers"}, Action::kVersion, "auto", ""},
      {{"--h"}, Action::kHelp, "auto", ""},
      // "--" ends the options; what follows would be operands.
      {{"--"}, Action::kRun, "auto", ""},
      {{"--graphics=ascii", "--"}, Action::kRun, "ascii", ""},
      // A value that looks like an option is still the value.
      {{"--export-map", "--help"}, Action::kExportMap, "auto", "--help"},
      // The first of --help and --version decides, even after other options.
      {{"--graphics=ascii", "--version", "--help"}, Action::kVersion, "ascii", ""},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseOptions(c.arguments);
    // The argument list goes into each message, since the cases run in one loop and a line number
    // alone would not tell which one failed.
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.action, c.action) << what;
    EXPECT_EQ(NameOf(options.terminal.graphics), c.graphics) << what;
    EXPECT_EQ(options.exportPath, c.exportPath) << what;
    EXPECT_EQ(options.window, c.window) << what;
    EXPECT_EQ(options.scale, c.scale) << what;
    EXPECT_TRUE(options.error.empty()) << what << ": " << options.error;
  }
}

TEST(Options, MistakesGetOneLineNamingThem) {
  // `error` holds just the middle of the message; the loop adds the program's name in front and
  // the pointer to --help behind. An empty string marks a case that is no mistake and must end in
  // help.
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // A message quotes what was typed: "--win=yes" is answered with "--win takes no value", not with
  // the full name. In a group of short options just the faulty letter is named, so "-xy" gives
  // '-x'. Options that exclude each other are refused in either order, which is why several pairs
  // appear both ways round.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, ""},  // -h decides before the x is read
      {{"map.png"}, "unexpected argument 'map.png'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      {{"--graphics=ascii", "map.png", "--help"}, "unexpected argument 'map.png'"},
      {{"--graphics=pretty"},
       "--graphics takes auto, kitty, sixel, braille or ascii, not 'pretty'"},
      {{"--graphics"}, "--graphics needs a value"},
      {{"--export-map"}, "--export-map needs the name of a PNG file (or - for standard output)"},
      {{"--export-map="}, "--export-map needs the name of a PNG file (or - for standard output)"},
      {{"--export-module"},
       "--export-module needs the name of an HTML file (or - for standard output)"},
      {{"--ex", "x"}, "option '--ex' could be --export-map or --export-module"},
      {{"--window=yes"}, "--window takes no value"},
      {{"--win=yes"}, "--win takes no value"},
      {{"--window", "-xy"}, "unknown option '-x'"},
      {{"--window", "--export-map", "a.png"},
       "--window does not go with --export-map or --export-module"},
      {{"--window", "--scale=blurry"}, "--scale takes sharp or exact, not 'blurry'"},
      {{"--window", "--scale"}, "--scale needs a value"},
      {{"--scale=exact"}, "--scale chooses how the window shows the screen; it goes with --window"},
      {{"--graphics=sixel", "--window"},
       "--graphics chooses how a terminal shows the map; it does not go with --window"},
      // One file per run: a second export is refused rather than dropped.
      {{"--export-map", "a.png", "--export-module", "b.html"},
       "one export at a time: give --export-map or --export-module once"},
      {{"--export-module=b.html", "--export-map=a.png"},
       "one export at a time: give --export-map or --export-module once"},
      {{"--export-map=a.png", "--export-map=b.png"},
       "one export at a time: give --export-map or --export-module once"},
      {{"--graphics=kitty", "--export-map", "a.png"},
       "--graphics chooses how a terminal shows the map; it does not go with --export-map or "
       "--export-module"},
      {{"--export-module=-", "--graphics=ascii"},
       "--graphics chooses how a terminal shows the map; it does not go with --export-map or "
       "--export-module"},
      {{"--help=me"}, "--help takes no value"},
      // A mistake before --help is reported; --help before it wins.
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseOptions(c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    if (c.error.empty()) {
      // For "-hx" help has already been decided, so the action is checked and the comparison with
      // an error message is skipped.
      EXPECT_EQ(options.action, Action::kHelp) << what;
      continue;
    }
    EXPECT_EQ(options.action, Action::kError) << what;
    EXPECT_EQ(options.error, "ironmaw: " + c.error + "; see 'ironmaw --help'") << what;
    EXPECT_EQ(options.error.find('\n'), std::string::npos);
  }
  // The reverse of the {"--bogus", "--help"} case above: the arguments are read from left to
  // right, and whichever decides first stands.
  EXPECT_EQ(ParseOptions({"--help", "--bogus"}).action, Action::kHelp);
  // Each call starts afresh, whatever the one before left behind.
  EXPECT_EQ(ParseOptions({"--graphics"}).action, Action::kError);
  EXPECT_EQ(ParseOptions({"-V"}).action, Action::kVersion);
}

TEST(Options, HelpNamesOptionsKeysStatusesAndTheManual) {
  const std::string help = HelpText();
  // These are samples of the options, keys, exit statuses and references; when the help is
  // reworded, the strings here have to follow.
  for (const char* part :
       {"--graphics=MODE", "--window", "--scale=MODE", "--export-map FILE.png",
        "--export-module FILE.html", "-h, --help", "-V, --version", "F1 map", "F6 random dice",
        "Esc leave", "Exit status: 0", "70 for a fault", "NO_COLOR", "man 6 ironmaw"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // The sentence on terminals that keep F1, whatever the line breaks.
  const std::string flat = std::regex_replace(help, std::regex("\\s+"), " ");
  // The search uses the flattened copy because in the help itself a line break may fall between
  // any two words of this sentence.
  EXPECT_NE(flat.find("Where a terminal opens its own help on F1 (several desktop terminals do, "
                      "until the shortcut is turned off in their settings), Alt-1 shows the map."),
            std::string::npos);
  std::size_t start = 0;
  // Walks from newline to newline; end - start is the line's length without its newline. In
  // "ab\ncde\n" the first round measures 2 - 0 = 2, then start moves to 3 and the second measures
  // 6 - 3 = 3. The limit of 79 keeps lines within a terminal of 80 columns.
  for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start)) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
  // The expected text is built from kProgramVersion, so a new version number needs no change here.
  EXPECT_EQ(VersionText(), "ironmaw " + std::string(kProgramVersion) + "\n");
}

}  // namespace
}  // namespace ironmaw
