#include "shell/Options.h"

#include <gtest/gtest.h>

namespace ironmaw {
namespace {

using Action = ProgramOptions::Action;

TEST(Options, ReadsTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string graphics;
    std::string exportPath;
  };
  const Case cases[] = {
      {{}, Action::kRun, "auto", ""},
      {{"--help"}, Action::kHelp, "auto", ""},
      {{"-h"}, Action::kHelp, "auto", ""},
      {{"--version"}, Action::kVersion, "auto", ""},
      {{"--graphics=braille"}, Action::kRun, "braille", ""},
      {{"--graphics", "sixel"}, Action::kRun, "sixel", ""},
      {{"--graphics=kitty", "--graphics=ascii"}, Action::kRun, "ascii", ""},
      {{"--export-map", "map.png"}, Action::kExportMap, "auto", "map.png"},
      {{"--export-map=out/map.png"}, Action::kExportMap, "auto", "out/map.png"},
      // The first of --help and --version decides, even after other options.
      {{"--graphics=ascii", "--version", "--help"}, Action::kVersion, "ascii", ""},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseOptions(c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.action, c.action) << what;
    EXPECT_EQ(options.terminal.graphics, c.graphics) << what;
    EXPECT_EQ(options.exportPath, c.exportPath) << what;
    EXPECT_TRUE(options.error.empty()) << what;
  }
}

TEST(Options, MistakesGetOneLineNamingThem) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "ironmaw: unknown option '--bogus'; see 'ironmaw --help'"},
      {{"-x"}, "ironmaw: unknown option '-x'; see 'ironmaw --help'"},
      {{"map.png"}, "ironmaw: unexpected argument 'map.png'; see 'ironmaw --help'"},
      {{"--graphics=pretty"},
       "ironmaw: --graphics takes auto, kitty, sixel, braille or ascii, not 'pretty'; see "
       "'ironmaw --help'"},
      {{"--graphics"}, "ironmaw: --graphics needs a value; see 'ironmaw --help'"},
      {{"--export-map"},
       "ironmaw: --export-map needs the name of a PNG file; see 'ironmaw --help'"},
      {{"--export-map="},
       "ironmaw: --export-map needs the name of a PNG file; see 'ironmaw --help'"},
      // A mistake before --help is reported; --help before it wins.
      {{"--bogus", "--help"}, "ironmaw: unknown option '--bogus'; see 'ironmaw --help'"},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseOptions(c.arguments);
    EXPECT_EQ(options.action, Action::kError) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.error, c.error);
    EXPECT_EQ(options.error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(ParseOptions({"--help", "--bogus"}).action, Action::kHelp);
}

TEST(Options, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* option : {"--graphics=MODE", "--export-map FILE.png", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(VersionText(), "ironmaw " + std::string(kProgramVersion) + "\n");
}

}  // namespace
}  // namespace ironmaw
