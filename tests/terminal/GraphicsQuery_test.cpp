// Choosing how the graphics screen is shown, from the command line and the terminal's answers,
// and the size of the picture whatever cell size the terminal claims.
#include "terminal/GraphicsQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

// Each case feeds its replies one at a time to a fresh GraphicsAnswers and checks what has
// gathered after the last one, so nothing carries over between cases.
TEST(GraphicsQuery, AnswersAreReadWhateverComesFirst) {
  struct Case {
    const char* what;
    std::vector<std::string> replies;
    // A device attributes reply (ESC [ ? ... c) sets attributes by itself, while sixel also needs
    // a 4 among its numbers: 62;22 gives only the first, 64;1;2;4;6 gives both.
    bool kitty, attributes, sixel;
    // The terminal reports height before width, so ESC [ 6 ; 16 ; 8 t must give a width of 8 and a
    // height of 16.
    int cellWidth, cellHeight;
  };
  const Case cases[] = {
      {"xterm with sixel", {"\x1b[6;16;8t", "\x1b[?64;1;2;4;6c"}, false, true, true, 8, 16},
      {"kitty",
       {"\x1b_Gi=31;OK\x1b\\", "\x1b[6;40;20t", "\x1b[?62;22c"},
       true,
       true,
       false,
       20,
       40},
      {"a kitty error is no kitty", {"\x1b_Gi=31;ENOTSUPPORTED\x1b\\"}, false, false, false, 0, 0},
      {"4 only as a whole number", {"\x1b[?64;14;42c"}, false, true, false, 0, 0},
      {"a cell size without its numbers", {"\x1b[6;;t", "\x1b[6;0;9t"}, false, false, false, 0, 0},
      // A huge claim is kept as far as 100000; the picture's cap comes later.
      {"a huge cell", {"\x1b[6;100000;100000t"}, false, false, false, 100000, 100000},
      {"beyond any number", {"\x1b[6;99999999999999999999;7t"}, false, false, false, 7, 100000},
      {"other replies", {"\x1b[5;1R", "\x1bP1$r0m\x1b\\", ""}, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    GraphicsAnswers answers;
    for (const std::string& reply : c.replies) answers.Take(reply);
    EXPECT_EQ(answers.kitty, c.kitty) << c.what;
    EXPECT_EQ(answers.attributes, c.attributes) << c.what;
    EXPECT_EQ(answers.sixel, c.sixel) << c.what;
    EXPECT_EQ(answers.cellWidth, c.cellWidth) << c.what;
    // A number too long for any integer type ends at the limit of 100000 instead of wrapping, and
    // the width of 7 sent with it is still taken.
    EXPECT_EQ(answers.cellHeight, c.cellHeight) << c.what;
  }
}

// An explicit choice wins over the answers, even kKitty with no answers at all. kAuto tries kitty,
// then sixel, then falls back to braille with UTF-8 or ASCII without.
TEST(GraphicsQuery, TheFormFromTheChoiceOrTheAnswers) {
  const GraphicsAnswers none;
  GraphicsAnswers kitty;
  // Sixel is set here too, so the first kAuto case proves that kitty is preferred when a terminal
  // offers both.
  kitty.kitty = kitty.attributes = kitty.sixel = true;
  GraphicsAnswers sixel;
  sixel.attributes = sixel.sixel = true;
  struct Case {
    GraphicsChoice choice;
    // A reference to one of the locals above, which must outlive the table.
    const GraphicsAnswers& answers;
    bool utf8;
    PictureForm form;
    // The form used where the picture is drawn with characters. Braille and ASCII keep themselves
    // whatever utf8 says; for kitty and sixel, utf8 decides between the two.
    CellPicture cells;
  };
  const Case cases[] = {
      {GraphicsChoice::kAuto, kitty, true, PictureForm::kKitty, CellPicture::kBraille},
      {GraphicsChoice::kAuto, sixel, true, PictureForm::kSixel, CellPicture::kBraille},
      {GraphicsChoice::kAuto, none, true, PictureForm::kBraille, CellPicture::kBraille},
      {GraphicsChoice::kAuto, none, false, PictureForm::kAscii, CellPicture::kAscii},
      {GraphicsChoice::kAuto, sixel, false, PictureForm::kSixel, CellPicture::kAscii},
      {GraphicsChoice::kKitty, none, true, PictureForm::kKitty, CellPicture::kBraille},
      {GraphicsChoice::kSixel, kitty, true, PictureForm::kSixel, CellPicture::kBraille},
      {GraphicsChoice::kBraille, kitty, false, PictureForm::kBraille, CellPicture::kBraille},
      {GraphicsChoice::kAscii, kitty, true, PictureForm::kAscii, CellPicture::kAscii},
  };
  for (const Case& c : cases) {
    const PictureForm form = ChoosePictureForm(c.choice, c.answers, c.utf8);
    const int choice = static_cast<int>(c.choice);
    EXPECT_EQ(form, c.form) << "choice " << choice << " utf8 " << c.utf8;
    EXPECT_EQ(CellsFor(form, c.utf8), c.cells) << "choice " << choice << " utf8 " << c.utf8;
  }
}

// One sign is enough: the first two cases have an ordinary terminal type and a single variable
// set, the next two have no variables but a type that starts with tmux or screen.
TEST(GraphicsQuery, MultiplexersAreKnownByTheirVariablesOrTerminalType) {
  EXPECT_TRUE(InsideMultiplexer("xterm-256color", "/tmp/tmux-0/default,1,0", nullptr));
  EXPECT_TRUE(InsideMultiplexer("xterm-256color", nullptr, "1234.pts-0.host"));
  EXPECT_TRUE(InsideMultiplexer("tmux-256color", nullptr, nullptr));
  EXPECT_TRUE(InsideMultiplexer("screen.xterm-256color", nullptr, nullptr));
  EXPECT_FALSE(InsideMultiplexer("xterm-256color", "", ""));
}

// Width and height are capped separately, at 64 and 128: 30x1000 becomes 30x128, and the
// 65535-pixel window, measured as 819x2621, becomes 64x128. A size with a zero in it is replaced
// as a whole by the form's default, so 12x0 gives 8x16 and the 12 is dropped.
TEST(GraphicsQuery, TheCellIsCappedWhateverTheTerminalClaims) {
  struct Case {
    CellPixels measured;
    PictureForm form;
    CellPixels cell;
  };
  const Case cases[] = {
      {{9, 18}, PictureForm::kSixel, {9, 18}},
      {{0, 0}, PictureForm::kSixel, {10, 20}},
      {{0, 0}, PictureForm::kKitty, {8, 16}},
      {{12, 0}, PictureForm::kKitty, {8, 16}},  // half a size is none
      // A 80x25 window of 65535x65535 pixels, and the reply ESC [ 6 ; 100000 ; 100000 t.
      {{65535 / 80, 65535 / 25}, PictureForm::kSixel, {64, 128}},
      {{100000, 100000}, PictureForm::kKitty, {64, 128}},
      {{30, 1000}, PictureForm::kKitty, {30, 128}},
  };
  for (const Case& c : cases) {
    const CellPixels cell = PictureCell(c.measured, c.form);
    EXPECT_EQ(cell.width, c.cell.width) << c.measured.width << "x" << c.measured.height;
    EXPECT_EQ(cell.height, c.cell.height) << c.measured.width << "x" << c.measured.height;
  }
  // The largest sixel picture: 80x24 cells of 64x128 pixels.
  const TerminalCaps caps = LoadTerminalCaps("xterm-256color", nullptr);
  // An empty Picture is enough, as only the size in the sixel header is checked: 80 * 64 = 5120
  // wide and 24 * 128 = 3072 high. The closing # in the expected text keeps a longer number such
  // as 30720 from matching.
  const std::string sixel = PictureBytes(Picture{}, PictureForm::kSixel, {64, 128},
                                         PlaceGrid(kRows, kColumns), caps.cursorAddress);
  EXPECT_NE(sixel.find("\"1;1;5120;3072#"), std::string::npos) << sixel.substr(0, 60);
}

// PlaceGrid takes rows before columns. A picture fits only when the form is drawn in pixels and
// the terminal has room for the 25 by 80 grid, so one missing row rules out kitty and sixel alike.
TEST(GraphicsQuery, WhereAPictureFitsAndWhereItGoes) {
  const GridPlace corner = PlaceGrid(25, 80);  // the grid fills the terminal
  const GridPlace roomy = PlaceGrid(30, 100);  // a row free below it
  const GridPlace wide = PlaceGrid(25, 100);   // no row below, not at the left edge
  const GridPlace small = PlaceGrid(24, 80);   // no grid at all
  for (const GridPlace place : {corner, roomy, wide}) {
    EXPECT_TRUE(PictureFits(PictureForm::kKitty, place));
    EXPECT_TRUE(PictureFits(PictureForm::kSixel, place));
    EXPECT_FALSE(PictureFits(PictureForm::kBraille, place));
    EXPECT_FALSE(PictureFits(PictureForm::kAscii, place));
  }
  EXPECT_FALSE(PictureFits(PictureForm::kKitty, small));
  EXPECT_FALSE(PictureFits(PictureForm::kSixel, small));

  // At the grid's corner; a sixel picture covers rows 1 to 24 only, wherever the grid is, so it
  // never scrolls and needs no change of sixel scrolling.
  const TerminalCaps caps = LoadTerminalCaps("xterm-256color", nullptr);
  struct Case {
    GridPlace place;
    PictureForm form;
    CellPixels cell;
    // The cursor move to the grid's corner, then the picture's header. Spare room is halved to
    // centre the grid: 100 columns leave 20, so it starts at column 11, and 30 rows leave 5, so it
    // starts at row 3. Sixel states its size in pixels, 80 * 9 = 720 by 24 * 18 = 432 for a 9x18
    // cell; kitty states it in cells and covers all 25 rows.
    const char* start;
  };
  const Case cases[] = {
      {corner, PictureForm::kSixel, {10, 20}, "\x1b[1;1H\x1bP9;1;0q\"1;1;800;480#"},
      {wide, PictureForm::kSixel, {10, 20}, "\x1b[1;11H\x1bP9;1;0q\"1;1;800;480#"},
      {roomy, PictureForm::kSixel, {9, 18}, "\x1b[3;11H\x1bP9;1;0q\"1;1;720;432#"},
      {roomy, PictureForm::kKitty, {9, 18}, "\x1b[3;11H\x1b_Ga=T,f=100,c=80,r=25,i=1,C=1,"},
  };
  for (const Case& c : cases) {
    const std::string bytes = PictureBytes(Picture{}, c.form, c.cell, c.place, caps.cursorAddress);
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(bytes.rfind(c.start, 0), 0u) << bytes.substr(0, 60);
    // Private mode 80 governs sixel scrolling; leaving off the final letter catches both setting
    // and resetting it.
    EXPECT_EQ(bytes.find("\x1b[?80"), std::string::npos);
  }
}

}  // namespace
}  // namespace ironmaw
