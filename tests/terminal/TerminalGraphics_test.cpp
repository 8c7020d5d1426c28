// The dungeon map's picture in a real terminal: how the device asks the terminal what it can
// show, the form it then picks, and that no picture is left behind when the map closes. The
// emulator (libvterm) shows text cells only, so kitty and sixel pictures are checked in the
// bytes written, braille and plain pictures on the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "display/NearestColour.h"
#include "support/PtyTerminal.h"
#include "terminal/PictureEncoding.h"

namespace ironmaw {
namespace {

using testing::PtyTerminal;
using testing::VtScreen;

constexpr double kWait = 20;  // a slow (sanitizer) build; the title passes at once
constexpr const char* kQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
constexpr const char* kSpacePrompt = "Press <SPACEBAR> to continue.";

bool ShowsMenu(const VtScreen& vt) {
  return vt.Contains("F6.....Random Dice");
}

// A braille character with at least one dot: U+2801 to U+28FF.
bool IsBraille(const std::string& text) {
  return text.size() == 3 && text[0] == '\xe2' &&
         (static_cast<unsigned char>(text[1]) & 0xfc) == 0xa0 && text != "\xe2\xa0\x80";
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Opens the map from the menu and waits for it; returns the bytes written meanwhile.
std::string OpenMap(PtyTerminal& pty) {
  const std::size_t before = pty.Output().size();
  pty.Send("\x1bOP");
  EXPECT_TRUE(pty.WaitFor([](const VtScreen& s) { return !ShowsMenu(s); }));
  pty.WaitForQuiet();
  return pty.Output().substr(before);
}

// Closes the map with the space bar; returns the bytes written until the menu is back.
std::string CloseMap(PtyTerminal& pty) {
  const std::size_t before = pty.Output().size();
  pty.Send(" ");
  EXPECT_TRUE(pty.WaitFor(ShowsMenu));
  pty.WaitForQuiet();
  return pty.Output().substr(before);
}

TEST(TerminalGraphics, BrailleWhereTheTerminalShowsNoPictures) {
  // libvterm answers the device attributes without sixel and ignores the kitty query.
  PtyTerminal pty({.shortPauses = true});
  const VtScreen& vt = pty.Screen();
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
  OpenMap(pty);
  ASSERT_TRUE(pty.WaitForText(kSpacePrompt));
  EXPECT_EQ(Count(pty.Output(), kQuery), 1u);
  // Room 14's label as text on row 2 from column 36, the room's outline in braille.
  EXPECT_EQ(vt.RowText(1).substr(35, 3), "14>");
  EXPECT_TRUE(IsBraille(vt.CellAt(1, 41).text)) << vt.CellAt(1, 41).text;
  EXPECT_EQ(vt.CellAt(1, 41).fg, VtScreen::Indexed(PcColoursIn256()[15]));
  CloseMap(pty);
  // The answer is kept for the run: no second query.
  OpenMap(pty);
  EXPECT_EQ(Count(pty.Output(), kQuery), 1u);
  CloseMap(pty);

  // Late or unasked-for answers never reach the keys: in the dice's sides field, the device
  // attributes, a kitty answer and a cell-size report echo nothing.
  pty.Send("\x1b[17~");
  ASSERT_TRUE(pty.WaitForText("(1) USE RANDOM DICE"));
  pty.Send("1");
  ASSERT_TRUE(pty.WaitForText("HOW MANY SIDES:?"));
  pty.Send("\x1b[?62;4;22c\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t5\r");
  ASSERT_TRUE(pty.WaitForText("ROLL HOW MANY:?"));
  EXPECT_EQ(vt.RowText(9).substr(19, 18), "HOW MANY SIDES: 5 ");
  pty.Send("\x03");
  EXPECT_EQ(pty.WaitForExit(5), 130);
}

// Width and height from the base64 text of a PNG's signature and header chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& base64) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 4 <= base64.size(); i += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k)
      group = group << 6 | static_cast<std::uint32_t>(kDigits.find(base64[i + k]));
    for (int shift = 16; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<unsigned char>(group >> shift));
  }
  if (bytes.size() < 24) return {0, 0};
  auto word = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
  };
  return {word(16), word(20)};
}

TEST(TerminalGraphics, KittyPictureWhereTheTerminalAnswersAndDeletedAfterwards) {
  PtyTerminal::Options options;
  options.rows = 30;
  options.columns = 100;
  options.shortPauses = true;
  options.answerQueries = false;
  options.answers = {{"\x1b_Gi=31,", "\x1b_Gi=31;OK\x1b\\"},
                     {"\x1b[16t", "\x1b[6;18;9t"},
                     {"\x1b[c", "\x1b[?62;22c"}};
  PtyTerminal pty(options);
  // A kitty terminal that reports no cell size: the picture is sent for cells of 8x16 pixels,
  // smaller than any real one, so the terminal only ever enlarges it and loses no line.
  options.rows = 25;
  options.columns = 80;
  options.answers.erase(options.answers.begin() + 1);
  PtyTerminal unsized(options);
  ASSERT_TRUE(unsized.WaitFor(ShowsMenu, kWait));
  const std::string unsizedMap = OpenMap(unsized);
  const std::string unsizedStart = "\x1b[1;1H\x1b_Ga=T,f=100,c=80,r=25,i=1,C=1,q=2,m=";
  const std::size_t unsizedAt = unsizedMap.find(unsizedStart);
  ASSERT_NE(unsizedAt, std::string::npos);
  EXPECT_EQ(PngSize(unsizedMap.substr(unsizedAt + unsizedStart.size() + 2, 32)),
            std::make_pair(640u, 400u));

  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
  const std::string map = OpenMap(pty);
  // At the grid's top-left cell (row 3, column 11 of the terminal), 80x25 cells of 9x18
  // pixels (the size the terminal reported).
  const std::string start = "\x1b[3;11H\x1b_Ga=T,f=100,c=80,r=25,i=1,C=1,q=2,m=";
  const std::size_t at = map.find(start);
  ASSERT_NE(at, std::string::npos);
  // The PNG header (its first 24 bytes, 32 base64 digits) gives the picture's pixel size.
  const auto [width, height] = PngSize(map.substr(at + start.size() + 2, 32));
  EXPECT_EQ(width, 720u);
  EXPECT_EQ(height, 450u);
  const std::string menu = CloseMap(pty);
  EXPECT_EQ(menu.rfind(KittyDeletePicture(1), 0), 0u)
      << ::testing::PrintToString(menu.substr(0, 40));
  EXPECT_EQ(menu.find("\x1b_Ga=T"), std::string::npos);
  // On every way out the picture is deleted too.
  OpenMap(pty);
  const std::size_t before = pty.Output().size();
  pty.Kill(SIGTERM);
  EXPECT_EQ(pty.WaitForExit(5), 143);
  // The restore starts with CAN, which ends a sequence that the signal cut off half-written
  // (a picture's APC among them), so that the delete is read as a command of its own.
  const std::string restore = pty.Output().substr(before);
  EXPECT_EQ(restore.rfind("\x18" + KittyDeletePicture(1), 0), 0u)
      << ::testing::PrintToString(restore.substr(0, 40));
}

TEST(TerminalGraphics, SixelPictureAndAFullRedrawAfterwards) {
  PtyTerminal::Options options;
  options.shortPauses = true;
  options.answerQueries = false;
  options.answers = {{"\x1b[c", "\x1b[?62;4;22c"}};
  PtyTerminal exact(options);  // 80x25: the grid fills the terminal
  options.rows = 30;
  options.columns = 100;
  PtyTerminal larger(options);  // room below the grid
  options.rows = 25;
  PtyTerminal wide(options);  // no room below, and the grid is not at the left edge
  for (PtyTerminal* pty : {&exact, &larger, &wide}) ASSERT_TRUE(pty->WaitFor(ShowsMenu, kWait));

  // The picture goes at the grid's corner and covers its rows 1 to 24 only, so it never reaches
  // the bottom row (it cannot scroll) and row 25 keeps the terminal's own text. No cell size
  // was reported, so cells of 10x20 pixels are assumed: 800x480 pixels for 80x24 cells, made
  // from the picture's top 192 pixel rows.
  struct Case {
    PtyTerminal* pty;
    const char* corner;  // the cursor move before the picture
    int top, left;       // of the grid, 0-based
  };
  for (const Case& c : {Case{&exact, "\x1b[1;1H", 0, 0}, Case{&larger, "\x1b[3;11H", 2, 10},
                        Case{&wide, "\x1b[1;11H", 0, 10}}) {
    SCOPED_TRACE(c.corner + 1);
    const std::string map = OpenMap(*c.pty);
    EXPECT_NE(map.find(std::string(c.corner) + "\x1bP9;1;0q\"1;1;800;480#"), std::string::npos);
    EXPECT_EQ(map.find("\x1b[?80"), std::string::npos);  // sixel scrolling stays as it is
    // Cells stay text: the labels and the prompt show in the emulator, the picture's cells are
    // blank.
    const VtScreen& screen = c.pty->Screen();
    EXPECT_EQ(screen.RowText(c.top + 1).substr(c.left + 35, 3), "14>");
    EXPECT_EQ(screen.CellAt(c.top + 1, c.left + 41).text, " ");
    EXPECT_EQ(screen.RowText(c.top + 24).substr(c.left + 29, 29), kSpacePrompt);
    // Closing the map clears the screen and draws every cell again over the picture.
    const std::string menu = CloseMap(*c.pty);
    EXPECT_NE(menu.find("\x1b[H\x1b[2J"), std::string::npos);
  }

  for (PtyTerminal* pty : {&exact, &larger, &wide}) {
    pty->Send("\x03");
    EXPECT_EQ(pty->WaitForExit(5), 130);
  }
}

TEST(TerminalGraphics, AltKeysAfterTheQueryAreKeys) {
  // Once the map has asked the terminal what it shows, ESC P (Alt-P) is still a key: in the
  // room field, Alt-P and then 1, 2, Enter show room 12.
  PtyTerminal pty({.shortPauses = true});
  ASSERT_TRUE(pty.WaitFor(ShowsMenu, kWait));
  OpenMap(pty);
  CloseMap(pty);
  pty.Send("\x1bOR");
  ASSERT_TRUE(pty.WaitForText("Room number:", 5));
  pty.Send("\x1bP12\r");
  EXPECT_TRUE(pty.WaitForText(kSpacePrompt, 5)) << pty.Screen().Text();
  EXPECT_TRUE(pty.Screen().Contains("Room #12: Large Empty Room")) << pty.Screen().Text();
  pty.Send("\x03");
  EXPECT_EQ(pty.WaitForExit(5), 130);
}

TEST(TerminalGraphics, NoAnswerOrInsideTmuxGivesBraille) {
  // A terminal that answers nothing: the wait is short and the map comes in braille.
  PtyTerminal::Options silent;
  silent.answerQueries = false;
  silent.shortPauses = true;
  PtyTerminal quiet(silent);
  // Inside tmux pictures do not pass: braille, without asking.
  PtyTerminal::Options inTmux;
  inTmux.term = "tmux-256color";
  inTmux.shortPauses = true;
  inTmux.environment = {"TMUX=/tmp/tmux-0/default,1,0"};
  PtyTerminal tmux(inTmux);
  // Asked for plain characters: no braille, no asking.
  PtyTerminal::Options plain;
  plain.arguments = {"--graphics=ascii"};
  plain.shortPauses = true;
  PtyTerminal ascii(plain);

  for (PtyTerminal* pty : {&quiet, &tmux, &ascii}) {
    ASSERT_TRUE(pty->WaitFor(ShowsMenu, kWait));
    OpenMap(*pty);
    ASSERT_TRUE(pty->WaitForText(kSpacePrompt, 5));
    EXPECT_EQ(pty->Screen().RowText(1).substr(35, 3), "14>");
  }
  EXPECT_EQ(Count(quiet.Output(), kQuery), 1u);
  EXPECT_TRUE(IsBraille(quiet.Screen().CellAt(1, 41).text));
  EXPECT_EQ(Count(tmux.Output(), kQuery), 0u);
  EXPECT_TRUE(IsBraille(tmux.Screen().CellAt(1, 41).text));
  EXPECT_EQ(Count(ascii.Output(), kQuery), 0u);
  EXPECT_EQ(ascii.Screen().RowText(2).find('\xe2'), std::string::npos);
  EXPECT_EQ(ascii.Screen().CellAt(1, 41).text, "-") << ascii.Screen().Text();
  for (PtyTerminal* pty : {&quiet, &tmux, &ascii}) {
    CloseMap(*pty);
    pty->Send("\x03");
    EXPECT_EQ(pty->WaitForExit(5), 130);
  }
}

}  // namespace
}  // namespace ironmaw
