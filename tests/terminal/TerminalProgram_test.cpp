// The real program in a pseudo-terminal, seen through libvterm: what a person sees, the keys
// real terminals send, resizes, signals and every way out. The title lasts five seconds, so
// each test starts the program once and checks as much as it can on that run; the tests run
// side by side under `ctest -j`. Tests that look neither at the title and the farewell nor at
// what happens during them ask for short pauses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "shell/Version.h"
#include "support/PtyTerminal.h"
#include "terminal/ExpectedColour.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"
#include "terminal/TerminalState.h"

namespace ironmaw {
namespace {

using testing::ExpectedColour;
using testing::PtyTerminal;
using testing::SameSettings;
using testing::VtScreen;

constexpr double kTitleSeconds = 5;
// Long enough for the title plus a slow (sanitizer) build.
constexpr double kWait = kTitleSeconds + 15;

constexpr const char* kMenuRows[] = {
    "                                  --OPTIONS--",
    "                                  -----------",
    "                                F1.....Displays Map",
    "                                F2.....Background",
    "                                F3.....Print Room Description",
    "                                F4.....Saving Throws",
    "                                F5.....Hit Tables",
    "                                F6.....Random Dice",
    "                                <ESC>..Exit",
};

constexpr const char* kConfirmation = "Are you sure? Y/N=>?";
constexpr const char* kSpacePrompt = "Press <SPACEBAR> to continue.";

// The grid's row (1-25) on the emulator, for a grid placed at (top, left), trailing blanks cut.
std::string GridRow(const VtScreen& vt, int row, int top = 0, int left = 0) {
  std::string text;
  for (int column = 0; column < 80; ++column) text += vt.CellAt(top + row - 1, left + column).text;
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// How the emulator should show a PC colour on a terminal of this type.
struct Colours {
  ColourDepth depth;
  VtScreen::Colour Of(int colour) const { return ExpectedColour(depth, colour); }
  bool Bold(int colour) const {
    return (depth == ColourDepth::kEight || depth == ColourDepth::kNone) && colour >= 8;
  }
};

Colours ColoursFor(const std::string& term, const char* colorTerm) {
  return Colours{LoadTerminalCaps(term.c_str(), colorTerm).colours};
}

// Checks the options menu at (top, left): its text, and bright white on blue everywhere.
void ExpectMenu(const VtScreen& vt, const Colours& colours, int top = 0, int left = 0) {
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(GridRow(vt, row, top, left), row >= 8 && row <= 16 ? kMenuRows[row - 8] : "")
        << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const VtScreen::Cell cell = vt.CellAt(top + row - 1, left + column - 1);
      ASSERT_EQ(cell.bg, colours.Of(1)) << row << "," << column;
      if (cell.text != " ") {
        ASSERT_EQ(cell.fg, colours.Of(15)) << row << "," << column;
        ASSERT_EQ(cell.bold, colours.Bold(15)) << row << "," << column;
        ASSERT_FALSE(cell.blink);
      }
    }
  }
}

bool ShowsMenu(const VtScreen& vt) {
  return vt.Contains("F6.....Random Dice");
}

void ExpectRestored(const PtyTerminal& pty) {
  EXPECT_TRUE(SameSettings(pty.Settings(), pty.InitialSettings()));
  EXPECT_FALSE(pty.Screen().AlternateScreen());
  EXPECT_TRUE(pty.Screen().CursorVisible());
}

TEST(TerminalProgram, TitleMenuColoursBorderTypeAheadAndExit) {
  PtyTerminal pty({.rows = 30, .columns = 100});
  const Colours colours = ColoursFor("xterm-256color", nullptr);
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
  // Keys typed during the title: F6, then 1 (use the dice), 7 and Enter for the sides.
  pty.Send("\x1b[17~");
  pty.Send("17\r");
  pty.WaitForQuiet();

  // The grid is centred: 2 rows above, 10 columns to the left; the border around it is blue.
  const VtScreen& vt = pty.Screen();
  EXPECT_TRUE(vt.AlternateScreen());
  EXPECT_FALSE(vt.CursorVisible());
  // The title box as the program draws it (its text is checked on the model): 42 columns from
  // column 20 of the grid, rows 7 to 19, with the module's name and the version in it.
  for (int row = 7; row <= 19; ++row) {
    const std::string text = GridRow(vt, row, 2, 10);
    EXPECT_EQ(text.size(), 61u) << row << ": " << text;
    EXPECT_EQ(text.substr(0, 22), std::string(19, ' ') + " **") << row;
    EXPECT_EQ(text.substr(59), "**") << row;
  }
  EXPECT_EQ(GridRow(vt, 9, 2, 10).find("RAIDERS OF THE IRONMAW CLAN"), 27u);
  EXPECT_NE(GridRow(vt, 14, 2, 10).find("ironmaw version " + std::string(kProgramVersion)),
            std::string::npos);
  for (int row = 1; row <= 25; ++row) {
    if (row < 7 || row > 19) {
      EXPECT_EQ(GridRow(vt, row, 2, 10), "") << row;
    }
    for (int column = 1; column <= 80; ++column) {
      const VtScreen::Cell cell = vt.CellAt(2 + row - 1, 10 + column - 1);
      ASSERT_EQ(cell.bg, colours.Of(0)) << row << "," << column;
      if (cell.text != " ") {
        ASSERT_EQ(cell.fg, colours.Of(14)) << row << "," << column;
      }
    }
  }
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 100; ++column) {
      if (row >= 2 && row < 27 && column >= 10 && column < 90) continue;
      ASSERT_EQ(vt.CellAt(row, column).bg, colours.Of(1)) << row << "," << column;
      ASSERT_EQ(vt.CellAt(row, column).text, " ");
    }
  }

  // After the title the typed keys act, in order: the dice screen with 7 sides entered.
  ASSERT_TRUE(pty.WaitForText("ROLL HOW MANY:?", kWait)) << vt.Text();
  EXPECT_EQ(GridRow(vt, 10, 2, 10),
            std::string(19, ' ') + "HOW MANY SIDES: 7" + std::string(13, ' ') + "ROLL HOW MANY:?");
  pty.Send("2\r");
  ASSERT_TRUE(pty.WaitForText(kSpacePrompt));
  pty.Send(" ");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu));
  pty.WaitForQuiet();
  ExpectMenu(vt, colours, 2, 10);
  // The menu's border is black.
  EXPECT_EQ(vt.CellAt(0, 0).bg, colours.Of(0));
  EXPECT_EQ(vt.CellAt(29, 99).bg, colours.Of(0));

  // Esc, then Y: GOODBYE, exit status 0, the terminal as it was.
  pty.Send("\x1b");
  ASSERT_TRUE(pty.WaitForText(kConfirmation));
  pty.Send("Y");
  ASSERT_TRUE(pty.WaitForText("GOODBYE!"));
  EXPECT_EQ(GridRow(vt, 12, 2, 10), "                                  GOODBYE!");
  EXPECT_EQ(pty.WaitForExit(kWait), 0);
  ExpectRestored(pty);
}

TEST(TerminalProgram, NoColorDrawsEveryScreenInTheTerminalsOwnColours) {
  // An empty NO_COLOR changes nothing: the title is yellow.
  {
    PtyTerminal pty({.environment = {"NO_COLOR="}});
    ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
    pty.WaitForQuiet();
    EXPECT_EQ(pty.Screen().CellAt(8, 27).fg, ColoursFor("xterm-256color", nullptr).Of(14));
    pty.Kill(SIGTERM);
    EXPECT_EQ(pty.WaitForExit(), 143);
  }
  PtyTerminal pty({.arguments = {"--graphics=braille"}, .environment = {"NO_COLOR=1"}});
  const VtScreen& vt = pty.Screen();
  // Every cell in the terminal's default colours; text bold where it is bright (the title's
  // yellow, the menu's white, the whole map), and nothing blinks.
  const auto expectPlain = [&vt](const char* screen, bool bold) {
    int text = 0;
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        const VtScreen::Cell cell = vt.CellAt(row, column);
        ASSERT_EQ(cell.bg, VtScreen::Default()) << screen << " " << row << "," << column;
        if (cell.text == " ") continue;
        ++text;
        ASSERT_EQ(cell.fg, VtScreen::Default()) << screen << " " << row << "," << column;
        ASSERT_EQ(cell.bold, bold) << screen << " " << row << "," << column;
        ASSERT_FALSE(cell.blink) << screen;
      }
    }
    EXPECT_GT(text, 0) << screen;
  };
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
  pty.Send("\x1bOP");  // F1, typed during the title
  pty.WaitForQuiet();
  expectPlain("title", true);
  ASSERT_TRUE(pty.WaitForText(kSpacePrompt, kWait));
  pty.WaitForQuiet();
  // The map is there, in braille (U+2800 to U+28FF: E2 A0-A3 in UTF-8).
  int braille = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const std::string text = vt.CellAt(row, column).text;
      braille += text.size() == 3 && text[0] == '\xe2' &&
                 (static_cast<unsigned char>(text[1]) & 0xfc) == 0xa0;
    }
  }
  EXPECT_GT(braille, 100);
  expectPlain("map", true);
  pty.Send(" ");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu));
  pty.WaitForQuiet();
  ExpectMenu(vt, Colours{ColourDepth::kNone});
  expectPlain("menu", true);
  pty.Send("\x1b");
  ASSERT_TRUE(pty.WaitForText(kConfirmation));
  pty.Send("y");
  EXPECT_EQ(pty.WaitForExit(kWait), 0);
  ExpectRestored(pty);
}

// What one kind of terminal sends for the keys under test.
struct TerminalKind {
  const char* name;  // for the test's name
  const char* term;
  const char* colorTerm;
  const char* f1;
  const char* shiftF1;
  const char* ctrlF5;
  const char* altF1;
  const char* f6;
};

std::ostream& operator<<(std::ostream& out, const TerminalKind& kind) {
  return out << kind.name;
}

const TerminalKind kKinds[] = {
    {"xterm256", "xterm-256color", nullptr, "\x1bOP", "\x1b[1;2P", "\x1b[15;5~", "\x1b[1;3P",
     "\x1b[17~"},
    {"xterm", "xterm", nullptr, "\x1bOP", "\x1b[1;2P", "\x1b[15;5~", "\x1b[1;3P", "\x1b[17~"},
    {"xtermTruecolor", "xterm-256color", "truecolor", "\x1bOP", "\x1b[1;2P", "\x1b[15;5~",
     "\x1b[1;3P", "\x1b[17~"},
    // GNU screen passes on what the outer terminal sends; tmux sends xterm's sequences.
    {"screen", "screen", nullptr, "\x1bOP", "\x1b[1;2P", "\x1b[15;5~", "\x1b[1;3P", "\x1b[17~"},
    {"tmux", "tmux-256color", nullptr, "\x1bOP", "\x1b[1;2P", "\x1b[15;5~", "\x1b[1;3P",
     "\x1b[17~"},
    // The Linux console: Shift-F1 is F11; it has no Ctrl-F5 of its own (that sends F5) and
    // Alt-F1 switches consoles, so those two are the xterm and Esc-prefixed forms.
    {"linux", "linux", nullptr, "\x1b[[A", "\x1b[23~", "\x1b[15;5~", "\x1b\x1b[[A", "\x1b[17~"},
    {"rxvt", "rxvt-unicode", nullptr, "\x1b[11~", "\x1b[23~", "\x1b[15^", "\x1b\x1b[11~",
     "\x1b[17~"},
};

class TerminalKeys : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(TerminalKeys, KeysOfRealTerminals) {
  const TerminalKind& kind = GetParam();
  PtyTerminal::Options options;
  options.term = kind.term;
  options.shortPauses = true;
  if (kind.colorTerm != nullptr) options.environment = {std::string("COLORTERM=") + kind.colorTerm};
  PtyTerminal pty(options);
  const VtScreen& vt = pty.Screen();
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait)) << vt.Text();
  pty.WaitForQuiet();
  ExpectMenu(vt, ColoursFor(kind.term, kind.colorTerm));

  // F1 in this terminal's encoding and in the xterm, VT220/rxvt and Linux console ones, and
  // Alt-1 (Esc and 1) for terminals that keep F1 for their own help: the map, then the space
  // bar back to the menu.
  for (const char* f1 : {kind.f1, "\x1bOP", "\x1b[11~", "\x1b[[A",
                         "\x1b"
                         "1"}) {
    pty.Send(f1);
    ASSERT_TRUE(pty.WaitFor([](const VtScreen& s) {
      return s.Contains(kSpacePrompt) && !ShowsMenu(s);
    })) << ::testing::PrintToString(std::string(f1))
        << "\n"
        << vt.Text();
    EXPECT_EQ(GridRow(vt, 25), std::string(29, ' ') + kSpacePrompt);
    EXPECT_EQ(vt.CellAt(1, 35).text, "1");  // the label "14>" of room 14, row 2 column 36
    pty.Send(" ");
    ASSERT_TRUE(pty.WaitFor(ShowsMenu));
  }

  // A lone Esc opens the confirmation. Alt-Y (Esc prefix), an unknown sequence ending in y and
  // Alt-N with the meta bit are none of Y, y, N, n; then n goes back to the menu.
  pty.Send("\x1b");
  ASSERT_TRUE(pty.WaitForText(kConfirmation));
  pty.Send("\x1by");
  pty.Send("\x1b[99;9y");
  pty.Send("\xc3\xae");
  pty.Send("n");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu)) << vt.Text();

  // Ctrl-F5 is table position 25, the same as Esc.
  pty.Send(kind.ctrlF5);
  ASSERT_TRUE(pty.WaitForText(kConfirmation)) << vt.Text();
  pty.Send("N");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu));

  // The dice: in the sides field, Shift-F1, Alt-F1 and an unknown sequence echo nothing (their
  // digits do not leak), DEL is Backspace, and LF is Enter like CR.
  pty.Send(kind.f6);
  ASSERT_TRUE(pty.WaitForText("(1) USE RANDOM DICE"));
  pty.Send("1");
  ASSERT_TRUE(pty.WaitForText("HOW MANY SIDES:?"));
  pty.Send(kind.shiftF1);
  pty.Send(kind.altF1);
  pty.Send("\x1b[123;45;6z");
  pty.Send("12\x7f");
  pty.Send("0\r");
  ASSERT_TRUE(pty.WaitForText("ROLL HOW MANY:?")) << vt.Text();
  EXPECT_EQ(GridRow(vt, 10),
            std::string(19, ' ') + "HOW MANY SIDES: 10" + std::string(12, ' ') + "ROLL HOW MANY:?");
  pty.Send("3\n");
  ASSERT_TRUE(pty.WaitForText(kSpacePrompt)) << vt.Text();
  EXPECT_EQ(GridRow(vt, 11).substr(0, 30), "                       TOTAL: ");
  pty.Send(" ");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu));

  pty.Send("\x1b");
  ASSERT_TRUE(pty.WaitForText(kConfirmation));
  pty.Send("y");
  EXPECT_EQ(pty.WaitForExit(kWait), 0);
  ExpectRestored(pty);
}

INSTANTIATE_TEST_SUITE_P(, TerminalKeys, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalProgram, KittyKeyboardProtocolWhereTheTerminalAnswers) {
  // A terminal that answers the keyboard protocol's query (before the device attributes, as
  // every such terminal does) gets its "disambiguate escape codes" mode pushed; one that does
  // not (the emulator) is left alone.
  PtyTerminal::Options kittyOptions;
  kittyOptions.answerQueries = false;
  kittyOptions.answers = {{"\x1b[?u\x1b[c", "\x1b[?0u\x1b[?62;22c"}};
  PtyTerminal kitty(kittyOptions);
  PtyTerminal plain({});
  ASSERT_TRUE(kitty.WaitFor(ShowsMenu, kWait));
  ASSERT_TRUE(plain.WaitFor(ShowsMenu, kWait));
  const std::string& out = kitty.Output();
  const std::size_t query = out.find("\x1b[?u\x1b[c");
  ASSERT_NE(query, std::string::npos);
  EXPECT_GT(query, out.find("\x1b[?1049h"));
  EXPECT_NE(out.find("\x1b[>1u", query), std::string::npos);
  EXPECT_NE(plain.Output().find("\x1b[?u\x1b[c"), std::string::npos);
  EXPECT_EQ(plain.Output().find("\x1b[>1u"), std::string::npos);

  // Esc, n and Ctrl-C as the mode sends them: the confirmation, the menu, and the interrupt,
  // after which the mode is popped before the alternate screen is left.
  kitty.Send("\x1b[27u");
  ASSERT_TRUE(kitty.WaitForText(kConfirmation));
  kitty.Send("\x1b[110u");
  ASSERT_TRUE(kitty.WaitFor(ShowsMenu));
  kitty.Send("\x1b[99;5u");
  EXPECT_EQ(kitty.WaitForExit(kWait), 130);
  const std::size_t pop = out.rfind("\x18\x1b[<u");
  ASSERT_NE(pop, std::string::npos);
  EXPECT_GT(pop, out.rfind("\x1b[>1u"));
  EXPECT_LT(pop, out.rfind("\x1b[?1049l"));
  ExpectRestored(kitty);
  plain.Send("\x03");
  EXPECT_EQ(plain.WaitForExit(kWait), 130);
  EXPECT_EQ(plain.Output().find("\x1b[<u"), std::string::npos);
}

TEST(TerminalProgram, ResizeSmallerAndBackThenCtrlC) {
  PtyTerminal pty({});
  const VtScreen& vt = pty.Screen();
  const Colours colours = ColoursFor("xterm-256color", nullptr);
  // A resize while the program sleeps through the title acts at once.
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
  pty.Resize(20, 60);
  ASSERT_TRUE(pty.WaitForText("This terminal is 60x20;", 2)) << vt.Text();
  pty.Resize(25, 80);
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", 2)) << vt.Text();
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));

  // Too small: a message with both sizes, and keys wait.
  pty.Resize(20, 60);
  ASSERT_TRUE(pty.WaitForText("This terminal is 60x20;")) << vt.Text();
  EXPECT_EQ(vt.RowText(9), "                    ironmaw needs 80x25.                    ");
  EXPECT_EQ(vt.RowText(10), "          Make it 80x25, or run: ironmaw --window           ");
  pty.Send("\x1b");
  pty.WaitForQuiet(0.5);
  EXPECT_FALSE(vt.Contains(kConfirmation));
  EXPECT_TRUE(vt.Contains("ironmaw needs 80x25."));

  // Large enough again: everything redrawn, and the Esc typed meanwhile acts.
  pty.Resize(25, 80);
  ASSERT_TRUE(pty.WaitForText(kConfirmation)) << vt.Text();
  pty.WaitForQuiet();
  EXPECT_EQ(GridRow(vt, 12), std::string(29, ' ') + kConfirmation);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) ASSERT_EQ(vt.CellAt(row, column).bg, colours.Of(1));
  }
  pty.Send("n");
  ASSERT_TRUE(pty.WaitFor(ShowsMenu));
  pty.WaitForQuiet();

  // Larger: the grid moves to the centre at once.
  pty.Resize(31, 120);
  ASSERT_TRUE(pty.WaitFor([](const VtScreen& s) {
    return GridRow(s, 8, 3, 20).find("--OPTIONS--") != std::string::npos;
  })) << vt.Text();
  pty.WaitForQuiet();
  ExpectMenu(vt, colours, 3, 20);
  EXPECT_EQ(vt.CellAt(0, 0).bg, colours.Of(0));

  // Ctrl-C: the interrupt key ends the program at once, the terminal restored, status 130.
  const termios raw = pty.Settings();
  EXPECT_FALSE(SameSettings(raw, pty.InitialSettings()));
  pty.Send("\x03");
  EXPECT_EQ(pty.WaitForExit(5), 130);
  ExpectRestored(pty);
}

TEST(TerminalProgram, SignalsRestoreTheTerminal) {
  struct Case {
    int signal;
    int status;
  };
  // Killed, hung up, and crashes (a fault, an abort): each restores the terminal and then
  // ends as the signal would, so a shell reports 128 + the signal.
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGSEGV, 139},
                       Case{SIGABRT, 134}, Case{SIGQUIT, 131}}) {
    PtyTerminal pty({});
    // During the title the program sleeps: signals must act then too.
    ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait)) << c.signal;
    EXPECT_FALSE(SameSettings(pty.Settings(), pty.InitialSettings()));
    EXPECT_TRUE(pty.Screen().AlternateScreen());
    pty.Kill(c.signal);
    EXPECT_EQ(pty.WaitForExit(5), c.status) << c.signal;
    ExpectRestored(pty);
  }
}

TEST(TerminalProgram, CtrlZSuspendsAndResumes) {
  PtyTerminal pty({});
  const VtScreen& vt = pty.Screen();
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
  const termios raw = pty.Settings();
  pty.Send("\x1a");  // Ctrl-Z
  ASSERT_TRUE(pty.WaitFor([&](const VtScreen&) { return pty.Stopped(); }, 5));
  pty.WaitForQuiet();
  ExpectRestored(pty);
  EXPECT_FALSE(vt.Contains("IRONMAW"));

  // Continued (as `fg` does): the program's settings again and the screen redrawn: the title,
  // or the menu when the title's five seconds ran out while the program was stopped (as they
  // can on a busy machine).
  pty.Kill(SIGCONT);
  ASSERT_TRUE(pty.WaitFor(
      [](const VtScreen& s) { return s.Contains("RAIDERS OF THE IRONMAW CLAN") || ShowsMenu(s); },
      5));
  EXPECT_TRUE(SameSettings(pty.Settings(), raw));
  EXPECT_TRUE(vt.AlternateScreen());
  EXPECT_FALSE(vt.CursorVisible());
  // The program goes on where it was: the title ends and the menu comes.
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
  pty.Send("\x03");
  EXPECT_EQ(pty.WaitForExit(5), 130);
}

// A job-control shell's "bg" and then "fg": bash continues only a stopped job, so a job that
// runs in the background and is brought to the front gets no signal at all. The program
// notices by itself (at the next byte, or within a second) and works at once: its settings,
// its screen, its keys. The same for a program started with "&" and then brought to the front.
TEST(TerminalProgram, BackInFrontAfterBgAndFgWorksAtOnce) {
  for (const bool startedInBackground : {false, true}) {
    SCOPED_TRACE(startedInBackground ? "started with &, then fg" : "Ctrl-Z, bg, fg");
    PtyTerminal pty({.background = startedInBackground, .shortPauses = true});
    const VtScreen& vt = pty.Screen();
    if (startedInBackground) {
      // It stops as soon as it would change the terminal's settings.
      ASSERT_TRUE(pty.WaitFor([&](const VtScreen&) { return pty.Stopped(); }, 5));
    } else {
      ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
      pty.Send("\x1a");  // Ctrl-Z
      ASSERT_TRUE(pty.WaitFor([&](const VtScreen&) { return pty.Stopped(); }, 5));
      ASSERT_TRUE(pty.Background());
      pty.WaitForQuiet(1.5);
      ExpectRestored(pty);
    }
    ASSERT_TRUE(pty.Foreground());
    ASSERT_TRUE(pty.WaitFor(
        [](const VtScreen& screen) { return screen.AlternateScreen() && ShowsMenu(screen); },
        kWait))
        << vt.Text();
    pty.WaitForQuiet();
    EXPECT_TRUE(SameSettings(pty.Settings(), ProgramSettings(pty.InitialSettings())));
    EXPECT_FALSE(vt.CursorVisible());
    pty.Send("\x1bOR");  // F3
    EXPECT_TRUE(pty.WaitForText("Room number: ?", 5)) << vt.Text();
    EXPECT_FALSE(vt.Contains("^[")) << "the terminal echoes: " << vt.Text();
    pty.Send("\x03");
    EXPECT_EQ(pty.WaitForExit(5), 130);
    ExpectRestored(pty);
  }
}

// A paste longer than the type-ahead buffer: the keys beyond it are dropped with one bell (not
// one per key), and the program goes on taking keys once it has read the buffer.
TEST(TerminalProgram, KeysBeyondTheTypeAheadBufferAreDroppedAndTheProgramGoesOn) {
  PtyTerminal pty({.shortPauses = true});
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
  const std::size_t before = pty.Output().size();
  pty.Send(std::string(1000, 'a'));  // the menu ignores letters
  pty.WaitForQuiet(0.5);
  const std::string rung = pty.Output().substr(before);
  EXPECT_GE(std::count(rung.begin(), rung.end(), '\a'), 1);
  EXPECT_LE(std::count(rung.begin(), rung.end(), '\a'), 2);
  pty.Send("\x1bOR");  // F3
  EXPECT_TRUE(pty.WaitForText("Room number: ?", 5)) << pty.Screen().Text();
  pty.Send("\x03");
  EXPECT_EQ(pty.WaitForExit(5), 130);
}

TEST(TerminalProgram, EndOfInputEndsTheProgram) {
  // With SIGHUP ignored (nohup), a terminal that goes away shows as the end of input: the
  // program ends instead of waiting or spinning on it.
  PtyTerminal pty({.ignoreHangup = true});
  ASSERT_TRUE(pty.WaitForText("RAIDERS OF THE IRONMAW CLAN", kWait));
  pty.HangUp();
  EXPECT_EQ(pty.WaitForExit(5), 1);
}

TEST(TerminalProgram, NoUsableTerminalIsOneLineAndStatus2) {
  struct Case {
    const char* what;
    PtyTerminal::Options options;
    std::string line;
  };
  const Case cases[] = {
      {"TERM unset",
       {.term = ""},
       "ironmaw: TERM is not set; set it to the terminal's type (such as xterm-256color)"},
      {"TERM=dumb",
       {.term = "dumb"},
       "ironmaw: the terminal type \"dumb\" cannot show a full screen; set TERM to the "
       "terminal's type"},
      {"unknown TERM",
       {.term = "no-such-terminal"},
       "ironmaw: unknown terminal type \"no-such-terminal\" (TERM)"},
      {"stdin not a terminal",
       {.stdinFromNull = true},
       "ironmaw: standard input and output must be a terminal (ironmaw is a full-screen "
       "program)"},
      {"stdout not a terminal",
       {.stdoutToNull = true},
       "ironmaw: standard input and output must be a terminal (ironmaw is a full-screen "
       "program)"},
  };
  for (const Case& c : cases) {
    PtyTerminal pty(c.options);
    EXPECT_EQ(pty.WaitForExit(10), 2) << c.what;
    // The line, and nothing else: nothing was sent to the screen before it.
    EXPECT_EQ(pty.Output(), c.line + "\r\n") << c.what;
    EXPECT_TRUE(SameSettings(pty.Settings(), pty.InitialSettings())) << c.what;
  }
  const testing::PlainRun run = testing::RunWithoutTerminal({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, cases[3].line + "\n");
}

TEST(TerminalProgram, CommandLine) {
  testing::PlainRun run = testing::RunWithoutTerminal({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: ironmaw", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");

  run = testing::RunWithoutTerminal({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ironmaw " + std::string(kProgramVersion) + "\n");

  run = testing::RunWithoutTerminal({"--frobnicate"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "ironmaw: unknown option '--frobnicate'; see 'ironmaw --help'\n");

  run = testing::RunWithoutTerminal({"--export-map", "/nonexistent-folder/map.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("ironmaw: ", 0), 0u);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;

  const std::string path = ::testing::TempDir() + "ironmaw-terminal-test-map.png";
  std::remove(path.c_str());
  run = testing::RunWithoutTerminal({"--export-map", path});
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream png(path, std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");
  std::remove(path.c_str());

  // "-" is standard output: a pipe here ...
  run = testing::RunWithoutTerminal({"--export-map", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // ... but never a terminal: one line and status 2, and nothing of the picture on it.
  PtyTerminal pty({.arguments = {"--export-map", "-"}});
  EXPECT_EQ(pty.WaitForExit(10), 2);
  EXPECT_EQ(pty.Output(),
            "ironmaw: will not write the map to standard output: standard output is a terminal "
            "(redirect it to a file)\r\n");

  // A help or version text that cannot be written is a failure, told in one line.
  const std::string errors = ::testing::TempDir() + "ironmaw-terminal-test-errors";
  for (const char* option : {"--help", "--version"}) {
    const std::string command =
        std::string(IRONMAW_BINARY) + " " + option + " >/dev/full 2>" + errors;
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << option;
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    const std::string what = std::string(option) == "--help" ? "help" : "version";
    EXPECT_EQ(line, "ironmaw: cannot write the " + what + ": No space left on device");
    EXPECT_FALSE(std::getline(in, line)) << line;
  }
  std::remove(errors.c_str());
}

}  // namespace
}  // namespace ironmaw
