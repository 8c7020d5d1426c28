// The whole module as one printable HTML document: title page, background, map, the 17 rooms,
// the rule tables and the game master's appendix, built from the program's own tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ironmaw {

// A screen text laid out for print: its title (the line above a "-" underline, without its
// leading blanks; empty if it has none) and its paragraphs of running text.
struct PrintedText {
  std::string title;
  std::vector<std::string> paragraphs;
};

// Turns screen lines into a title and paragraphs. Lines of blanks part paragraphs and are
// dropped at either end; the other lines of a paragraph are joined with one blank (a word broken
// after a hyphen is joined without one). A line that opens with a label ("Tactics:", "Orc (3):")
// starts a paragraph of its own, and a creature's statistics line ("Orc (3): AC 6, ...") ends
// one unless it ends in a comma.
PrintedText LayOutScreenText(std::span<const std::string_view> lines);

// True for a creature's statistics line: a label, a colon, then "AC" and a number.
bool IsStatisticsLine(std::string_view text);

// The text with &, <, >, " and ' written as HTML character references.
std::string EscapeHtml(std::string_view text);

// Paragraphs of plain text as HTML, escaped, an opening label in bold. A paragraph that starts
// with "| " is a table row, its cells parted by " | " (a closing " |" is allowed); consecutive
// rows make one table, the first its header.
std::string ParagraphsHtml(std::span<const std::string_view> paragraphs);

// The printed page on which each part of the document begins, counting the title page as 1.
struct ModulePages {
  int background;
  int map;
  int firstRoom;
  int savingThrows;
  int toHit;
  int appendix;
  int total;
};
ModulePages ModuleDocumentPages();

// The document, self-contained: `mapPng` (the exported map picture) is embedded as a data URI
// and shown pixel-sharp at twice its size; no script, font or picture is fetched. Each room,
// background page, rule table and appendix section prints on a page of its own. Throws
// std::invalid_argument when `mapPng` is not a PNG picture.
std::string ModuleDocumentHtml(std::string_view mapPng);

}  // namespace ironmaw
