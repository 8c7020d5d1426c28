// The whole module as one printable HTML document: title page, background, map, the 17 rooms,
// the rule tables and the game master's appendix, built from the program's own tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ironmaw {

// A screen text laid out for print: its title (the line above a "-" underline, without its
// leading blanks; empty if it has none), its read-aloud text (the run of lines right below the
// underline that start with the room text's read-aloud indent, as paragraphs) and its other
// paragraphs of running text.
struct PrintedText {
  std::string title;
  std::vector<std::string> readAloud;
  std::vector<std::string> paragraphs;
};

// Turns screen lines into a title, read-aloud text and paragraphs. Lines of blanks part
// paragraphs and are dropped at either end; the other lines of a paragraph are joined with one
// blank (a word broken after a hyphen is joined without one). A line that opens with a label
// ("Tactics:", "Orc (3):") starts a paragraph of its own, and a creature's statistics line
// ("Orc (3): AC 6, ...") ends one unless it ends in a comma.
PrintedText LayOutScreenText(std::span<const std::string_view> lines);

// The length, colon included, of the label a text opens with, or 0. A label runs from the
// text's start to its first colon outside brackets and double quotes, which a blank or the
// end follows; it is short (up to four words outside its brackets, the first capitalised,
// letters only there, no sentence's punctuation; up to eight words, and longer brackets, for a
// state's label before its text to read: `After the gong or a retreat: read "..."`) and its
// brackets may hold anything: "Exits:", "Orc (3):", "Hit rolls of foes:", "Wandering monsters
// (Rooms #1 to #6; every part: Appendix D):". "Room #4:" is one too.
std::size_t LabelLength(std::string_view text);

// A game master's paragraph in pieces: running text, and each text to read aloud in a given
// state, which stands in straight double quotes after the word "read"
// (`Warned (a fight in Room #1): read "Three orcs wait." They are not surprised.`): the
// lead-in with its label and "read" (and what the next sentence says of the reading when it
// starts in lower case: "instead."), the quoted text without its quotes, then what follows.
// A paragraph with nothing to read is one piece.
struct TextPiece {
  std::string text;
  bool readAloud = false;
  bool operator==(const TextPiece&) const = default;
};
std::vector<TextPiece> ReadAloudPieces(std::string_view text);

// The rules of an appendix section, numbered as the rooms cite them ("A3"): a paragraph that
// carries its number ("A3 Morale: ...", "A3. ", "(A3) ", "Morale (A3): ...") keeps it and
// loses it from its text, so that no number prints twice; when no paragraph carries one, each
// paragraph that opens with a label is numbered in order from 1. A paragraph that is no rule
// has no number.
struct NumberedRule {
  std::string number;
  std::string text;
  bool operator==(const NumberedRule&) const = default;
};
std::vector<NumberedRule> NumberRules(char letter, std::span<const std::string_view> paragraphs);

// True for a creature's statistics line: a label, then "AC" and a number.
bool IsStatisticsLine(std::string_view text);

// The text with &, <, >, " and ' written as HTML character references.
std::string EscapeHtml(std::string_view text);

// Paragraphs of plain text as HTML, escaped, every label in bold where it starts the paragraph
// or a sentence, and nothing else in bold. A paragraph that starts with "| " is a table row,
// its cells parted by " | " (a closing " |" is allowed); consecutive rows make one table, the
// first its header.
std::string ParagraphsHtml(std::span<const std::string_view> paragraphs);
// The same, each table captioned "Table n: " and the section's heading, n counted on from
// *tableNumber.
std::string ParagraphsHtml(std::span<const std::string_view> paragraphs, std::string_view heading,
                           int* tableNumber);

// A room's printed key as paragraphs: lines of blanks part them and are dropped, and the
// lines of one paragraph are joined with one blank.
std::vector<std::string> KeyParagraphs(std::string_view key);

// One room of the key as HTML, an <article>: its title as a heading ("Room #n" when the text
// has none) and its read-aloud text in a box, both from its screen lines. Then, when the room
// has no printed key, the screen's other paragraphs as ParagraphsHtml writes them; else the
// key's paragraphs, each one's opening label in bold, its texts to read in another state of
// the room boxed under their label, and in place of the paragraph kStatLinesHere the screen's
// statistics lines.
std::string RoomHtml(int number, std::span<const std::string_view> lines,
                     std::string_view key = {});

// How much of a printed page a room takes, in points, as the page plan (ModuleDocumentPages)
// reckons it from the room's lines and key; a little more than the browser gives it.
double RoomPrintHeight(std::span<const std::string_view> lines, std::string_view key);
// The most a room may take: a page of the key less the key's heading, so that a room this tall
// still prints whole on any page. A key that makes its room taller must be shortened.
inline constexpr double kRoomMostHeight = 666;

// The printed page on which each part of the document stands, counting the title page as 1.
// The rooms follow one another, as many to a page as fit whole, and so do the appendix's
// sections; every other part begins a page. The saving-throw and to-hit tables are the tables
// of the appendix's first section (the rules at the table) and follow its pages.
struct ModulePages {
  int background = 0;  // both screen pages on one
  int map = 0;
  std::vector<int> rooms;  // rooms[n - 1]: the page of room n
  int savingThrows = 0;
  int toHit = 0;
  std::vector<int> appendix;  // appendix[i]: the page of section i
  int total = 0;
};
// The rooms' keys, RoomKey[n - 1] for room n, or others in their place (a test's).
using RoomKeys = std::span<const std::string_view>;
ModulePages ModuleDocumentPages();
ModulePages ModuleDocumentPages(RoomKeys keys);

// The document, self-contained: the map is drawn in it as SVG; no script, font or picture is
// fetched. `titleBox` is the title screen's box, asterisk frame and all: its first
// group of lines (up to a blank one) is the title, its second the line under it, and every
// later line is printed on a line of its own. Throws std::runtime_error when the map picture
// cannot be made; both throw std::invalid_argument unless `keys` holds a key for every room.
std::string ModuleDocumentHtml(std::span<const std::string_view> titleBox);
std::string ModuleDocumentHtml(std::span<const std::string_view> titleBox, RoomKeys keys);

}  // namespace ironmaw
