// A terminal smaller than 80x25: the program asks it once to grow (CSI 8 ; rows ; columns t),
// and gives the size back on every way out where it did; where it does not, or inside tmux or
// screen, the message says how to go on.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <string_view>

#include "support/PtyTerminal.h"

namespace ironmaw {
namespace {

using testing::PtyTerminal;
using testing::SameSettings;

// Long enough for the title plus a slow (sanitizer) build.
constexpr double kWait = 20;

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(TerminalGrow, ATerminalThatHonoursTheRequestGrowsAndGetsItsSizeBackOnEveryWayOut) {
  struct Case {
    const char* way;
    int columns;
    int status;
  };
  const Case cases[] = {
      {"Esc Y", 80, 0},
      {"SIGTERM", 100, 128 + SIGTERM},  // wider than the grid: only the rows grow
      {"Ctrl-C", 80, 128 + SIGINT},
      {"SIGHUP", 80, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    PtyTerminal pty({.rows = 24, .columns = c.columns, .resizeOnRequest = true});
    const std::string grow = "\x1b[8;25;" + std::to_string(c.columns) + "t";
    const std::string back = "\x1b[8;24;" + std::to_string(c.columns) + "t";
    ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait)) << pty.Screen().Text();
    EXPECT_EQ(pty.Screen().Rows(), 25);
    EXPECT_EQ(Count(pty.Output(), grow), 1u);
    EXPECT_FALSE(pty.Screen().Contains("needs 80x25"));
    const std::string way = c.way;
    if (way == "Esc Y") {
      ASSERT_TRUE(pty.WaitForText("F6.....Random Dice", kWait));
      pty.Send("\x1b");
      ASSERT_TRUE(pty.WaitForText("Are you sure?"));
      pty.Send("y");
    } else if (way == "SIGTERM") {
      pty.Kill(SIGTERM);
    } else if (way == "Ctrl-C") {
      pty.Send("\x03");
    } else {
      pty.Kill(SIGHUP);
    }
    EXPECT_EQ(pty.WaitForExit(kWait), c.status);
    pty.WaitForQuiet(0.2, 2);
    // The size is given back after the rest of the restore, once.
    EXPECT_EQ(Count(pty.Output(), back), 1u);
    EXPECT_EQ(pty.Output().rfind(back), pty.Output().size() - back.size());
    EXPECT_EQ(pty.Screen().Rows(), 24);
    EXPECT_EQ(pty.Screen().Columns(), c.columns);
    EXPECT_TRUE(SameSettings(pty.Settings(), pty.InitialSettings()));
    EXPECT_FALSE(pty.Screen().AlternateScreen());
  }
}

// A stop gives the size back and the return to the foreground asks for it again; a size the user
// chooses afterwards is the user's and stays.
TEST(TerminalGrow, AStopGivesTheSizeBackAndAUsersOwnSizeStays) {
  PtyTerminal pty({.rows = 24, .columns = 80, .resizeOnRequest = true});
  const testing::VtScreen& vt = pty.Screen();
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait)) << vt.Text();
  EXPECT_EQ(vt.Rows(), 25);
  pty.Send("\x1a");
  for (int i = 0; i < 100 && !pty.Stopped(); ++i) pty.WaitForQuiet(0.05, 0.1);
  ASSERT_TRUE(pty.Stopped());
  pty.WaitForQuiet(0.2, 2);
  EXPECT_EQ(vt.Rows(), 24);
  ASSERT_TRUE(pty.Foreground());
  ASSERT_TRUE(pty.WaitFor(
      [](const testing::VtScreen& screen) {
        return screen.Rows() == 25 && screen.Contains("RAIDERS OF THE IRONMAW CLAN");
      },
      kWait))
      << vt.Text();
  EXPECT_EQ(Count(pty.Output(), "\x1b[8;25;80t"), 2u);
  EXPECT_EQ(Count(pty.Output(), "\x1b[8;24;80t"), 1u);

  pty.Resize(30, 100);
  ASSERT_TRUE(pty.WaitForText("F6.....Random Dice", kWait)) << vt.Text();
  pty.Kill(SIGTERM);
  EXPECT_EQ(pty.WaitForExit(kWait), 128 + SIGTERM);
  pty.WaitForQuiet(0.2, 2);
  EXPECT_EQ(Count(pty.Output(), "\x1b[8;24;80t"), 1u);
  EXPECT_EQ(vt.Rows(), 30);
  EXPECT_TRUE(SameSettings(pty.Settings(), pty.InitialSettings()));
}

TEST(TerminalGrow, WhereTheSizeStaysTheMessageSaysHowToGoOnAndNothingIsGivenBack) {
  struct Case {
    const char* what;
    bool honours;  // the terminal would take the size asked for
    std::vector<std::string> environment;
    std::size_t requests;
  };
  const Case cases[] = {
      {"a terminal that does not answer", false, {}, 1},
      {"inside tmux", true, {"TMUX=/tmp/tmux-0/default,1,0"}, 0},
      {"inside screen", true, {"STY=1234.pts-0.host"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyTerminal pty(
        {.rows = 24, .columns = 80, .environment = c.environment, .resizeOnRequest = c.honours});
    const testing::VtScreen& vt = pty.Screen();
    ASSERT_TRUE(pty.WaitForText("Make it 80x25, or run: ironmaw --window", kWait)) << vt.Text();
    EXPECT_TRUE(vt.Contains("This terminal is 80x24;"));
    EXPECT_TRUE(vt.Contains("ironmaw needs 80x25."));
    EXPECT_EQ(Count(pty.Output(), "\x1b[8;25;80t"), c.requests);
    // Made large enough by the user, the program goes on.
    pty.Resize(25, 80);
    ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait)) << vt.Text();
    pty.Kill(SIGTERM);
    EXPECT_EQ(pty.WaitForExit(kWait), 128 + SIGTERM);
    pty.WaitForQuiet(0.2, 2);
    EXPECT_EQ(Count(pty.Output(), "\x1b[8;25;80t"), c.requests);
    EXPECT_EQ(Count(pty.Output(), "\x1b[8;24;80t"), 0u);
    EXPECT_EQ(vt.Rows(), 25);
  }
}

}  // namespace
}  // namespace ironmaw
