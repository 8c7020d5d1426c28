/*
 * Builds the whole module as one HTML document, with its style sheet and map picture embedded.
 * Screen texts are first rejoined from fixed-width lines into titled paragraphs, rule tables are
 * worked out from the same row functions the calculators use, and appendix paragraphs may hold
 * tables written with bars. The helpers append to one shared string, so the order of calls is the
 * order of the pages. Page numbers are computed beforehand from a fixed layout and not measured,
 * so each section is expected to fill one printed page.
 */
#include "shell/ModuleDocument.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "display/Base64.h"
#include "rules/RuleTables.h"
#include "shell/Program.h"
#include "text/Appendix.h"
#include "text/Background.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

// The longest label that opens a paragraph, colon excluded ("Wandering monsters, Rooms #1 to
// #11" is 35 characters).
constexpr std::size_t kMaxLabel = 40;

constexpr int kHighestLevel = 33;  // the calculators' level fields stop here

// Strips blanks only, not tabs, and returns a view into the argument, so the result lives no
// longer than the text it was cut from.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// These tests compare plain ASCII ranges and ignore the locale, so the bytes of a multi-byte
// character count as neither letter nor digit.
bool IsUpper(char ch) {
  return ch >= 'A' && ch <= 'Z';
}
bool IsLower(char ch) {
  return ch >= 'a' && ch <= 'z';
}
bool IsLetter(char ch) {
  return IsUpper(ch) || IsLower(ch);
}
bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// A single dash is enough to count as an underline; an empty or blank line does not count.
bool IsUnderline(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && text.find_first_not_of('-') == std::string_view::npos;
}

// The length of the label a text opens with, colon included, or 0: a capital letter, at most
// kMaxLabel characters without a sentence's end or another colon, then a colon that ends the
// text or is followed by a blank.
std::size_t LabelLength(std::string_view text) {
  if (text.empty() || !IsUpper(text[0])) return 0;
  const std::size_t colon = text.find(':');
  // The colon's index equals the label's length without it, so a label of exactly 40 characters
  // still passes.
  if (colon > kMaxLabel) return 0;  // npos too: no colon at all
  if (text.substr(0, colon).find_first_of(".;!?") != std::string_view::npos) return 0;
  // Keeps colons inside a word or a time from making a label: "At 9:30" gives 0, while "Treasure:
  // gold" gives 9.
  if (colon + 1 < text.size() && text[colon + 1] != ' ') return 0;
  return colon + 1;
}

// Part of a document: a section printed on a page of its own.
void OpenPage(std::string& html, std::string_view classes) {
  // Each call needs a matching ClosePage. The "page" class is what makes the style sheet start a
  // new printed page between neighbouring sections.
  html += "<section class=\"page ";
  html += classes;
  html += "\">\n";
}

void ClosePage(std::string& html) {
  html += "</section>\n";
}

// Only the text is escaped. The tag and the attributes go in as they are, so attributes must be
// finished HTML and begin with a blank to stand apart from the tag name.
void AppendCell(std::string& html, std::string_view tag, std::string_view text,
                std::string_view attributes = {}) {
  html += '<';
  html += tag;
  html += attributes;
  html += '>';
  html += EscapeHtml(text);
  html += "</";
  html += tag;
  html += '>';
}

// An element that stands on a line of its own.
void AppendHeading(std::string& html, std::string_view tag, std::string_view text) {
  AppendCell(html, tag, text);
  html += '\n';
}

// A paragraph of running text; its opening label in bold, a statistics line in its own style.
void AppendParagraph(std::string& html, std::string_view text) {
  html += IsStatisticsLine(text) ? "<p class=\"stats\">" : "<p>";
  const std::size_t label = LabelLength(text);
  // The colon goes inside the bold part, and the blank after it stays with the rest, so the words
  // keep their distance.
  if (label > 0) {
    html += "<b>" + EscapeHtml(text.substr(0, label)) + "</b>";
    text.remove_prefix(label);
  }
  html += EscapeHtml(text);
  html += "</p>\n";
}

// Leaves out text.title; the callers turn it into the page heading before they call this.
void AppendScreenText(std::string& html, const PrintedText& text) {
  for (const std::string& paragraph : text.paragraphs) AppendParagraph(html, paragraph);
}

// "Appendix A" for the first section, "Appendix B" for the second, ...
std::string AppendixName(std::size_t index) {
  // Letters run from A for index 0 to Z for index 25, so the scheme holds for up to 26 sections.
  return "Appendix " + std::string(1, static_cast<char>('A' + index));
}

// ---- Title page ----------------------------------------------------------------------------

// The title box's lines above its credit lines without their frame of asterisks, in groups as
// its blank lines part them; the first group is the title.
std::vector<std::vector<std::string_view>> TitleGroups() {
  // Starts with one empty group so that groups.back() is valid from the first line on.
  std::vector<std::vector<std::string_view>> groups(1);
  for (std::string_view line : std::span(TitleBox).first(7)) {
    std::string_view text = Trim(line);
    while (!text.empty() && text.front() == '*') text.remove_prefix(1);
    while (!text.empty() && text.back() == '*') text.remove_suffix(1);
    // Trimmed a second time because removing the asterisks uncovers the blanks that padded the
    // text inside the frame.
    text = Trim(text);
    if (!text.empty()) {
      groups.back().push_back(text);
    } else if (!groups.back().empty()) {
      // A new group is opened only after a filled one, so several blank lines in a row, or blank
      // lines at the top, add no empty groups.
      groups.emplace_back();
    }
  }
  // Drops the group opened by a closing blank line, so the result is either empty or made up of
  // filled groups only.
  if (groups.back().empty()) groups.pop_back();
  return groups;
}

std::string DocumentTitle() {
  const auto groups = TitleGroups();
  std::string title;
  // An empty list stands in when there is no title group, so groups[0] is not read and the title
  // comes out empty.
  for (std::string_view line : groups.empty() ? std::vector<std::string_view>{} : groups[0]) {
    if (!title.empty()) title += ' ';
    title += line;
  }
  return title;
}

// The pages string is inserted without escaping; the callers build it from numbers and a hyphen
// only.
void AppendContentsLine(std::string& html, std::string_view what, const std::string& pages) {
  html += "<li><span>" + EscapeHtml(what) + "</span><span>" + pages + "</span></li>\n";
}

void AppendTitlePage(std::string& html, const ModulePages& pages,
                     std::span<const AppendixSection> appendix) {
  OpenPage(html, "title-page");
  AppendHeading(html, "h1", DocumentTitle());
  const auto groups = TitleGroups();
  // Starts at group 1 because group 0 has already become the main heading. Each remaining group is
  // one paragraph, its lines parted by breaks.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    html += "<p>";
    for (std::size_t line = 0; line < groups[i].size(); ++line) {
      html += (line > 0 ? "<br>" : "") + EscapeHtml(groups[i][line]);
    }
    html += "</p>\n";
  }
  for (std::string_view line : CreditLines) html += "<p>" + EscapeHtml(line) + "</p>\n";
  html += "<ol class=\"contents\">\n";
  // The background ends on the page before the map: with background 2 and map 4 this reads "2-3".
  AppendContentsLine(html, "Background",
                     std::to_string(pages.background) + "-" + std::to_string(pages.map - 1));
  AppendContentsLine(html, "The dungeon map", std::to_string(pages.map));
  AppendContentsLine(
      html, "The rooms",
      std::to_string(pages.firstRoom) + "-" + std::to_string(pages.firstRoom + kRoomCount - 1));
  AppendContentsLine(html, "Saving throws", std::to_string(pages.savingThrows));
  AppendContentsLine(html, "To-hit rolls", std::to_string(pages.toHit));
  for (std::size_t i = 0; i < appendix.size(); ++i) {
    AppendContentsLine(html, AppendixName(i) + ": " + std::string(appendix[i].heading),
                       std::to_string(pages.appendix + static_cast<int>(i)));
  }
  html += "</ol>\n";
  ClosePage(html);
}

// ---- Background and rooms ------------------------------------------------------------------

void AppendBackground(std::string& html) {
  const PrintedText first = LayOutScreenText(BackgroundPage1);
  // Both screens are laid out before any HTML is written, because the second page's heading falls
  // back on the first one's. The two sections fill the two pages that ModuleDocumentPages sets
  // aside for the background.
  PrintedText second = LayOutScreenText(BackgroundPage2);
  const std::string heading = first.title.empty() ? "Background" : first.title;
  OpenPage(html, "background");
  AppendHeading(html, "h2", heading);
  AppendScreenText(html, first);
  ClosePage(html);
  OpenPage(html, "background");
  AppendHeading(html, "h2", second.title.empty() ? heading + " (continued)" : second.title);
  AppendScreenText(html, second);
  ClosePage(html);
}

void AppendRooms(std::string& html) {
  for (int room = 1; room <= kRoomCount; ++room) {
    // Rooms are numbered from 1 but RoomText is indexed from 0. Each room gets exactly one
    // section, which the page numbers of the later parts depend on.
    const PrintedText text = LayOutScreenText(RoomText[room - 1]);
    OpenPage(html, "room");
    AppendHeading(html, "h2", text.title.empty() ? "Room #" + std::to_string(room) : text.title);
    AppendScreenText(html, text);
    ClosePage(html);
  }
}

// ---- Map -----------------------------------------------------------------------------------

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  // Reads four bytes without checking the length, so the caller has to make sure they exist. The
  // bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void AppendMap(std::string& html, std::string_view png) {
  // The signature, then the IHDR chunk whose first fields are the width and the height.
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature (8), the chunk's length (4) and type (4), and the width and
  // height (4 each). The size is tested first because substr would throw on a text shorter than
  // its start.
  if (png.size() < 24 || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR") {
    throw std::invalid_argument("the map picture is not a PNG");
  }
  const std::uint32_t width = BigEndian32(png, 16);
  const std::uint32_t height = BigEndian32(png, 20);
  OpenPage(html, "map");
  AppendHeading(html, "h2", "The dungeon map");
  // The picture is shown at twice its pixel size: 640x400 is announced as 1280x800. The PNG itself
  // goes into the src attribute as base64, so the document needs no second file.
  html += "<img alt=\"The dungeon map\" width=\"" + std::to_string(2 * width) + "\" height=\"" +
          std::to_string(2 * height) + "\" src=\"data:image/png;base64,";
  html += Base64(reinterpret_cast<const unsigned char*>(png.data()), png.size());
  html += "\">\n";
  ClosePage(html);
}

// ---- Rule tables ---------------------------------------------------------------------------

// Consecutive levels (or hit dice) that read the same table row.
struct Band {
  // The text for the table's level column; row is the index into SaveTable or HitTable that these
  // levels share.
  std::string levels;
  int row;
};

// The level is the value handed to the row rule, and the label is what the table prints for it, as
// with 0.875 and "7/8".
struct Sample {
  float level;
  std::string label;
};

// Merges samples, in rising order, into bands by the row that `rowOf` gives them: "4-6", "7",
// "19 and up" when the band reaches the last sample.
template <typename RowOf>
std::vector<Band> Bands(const std::vector<Sample>& samples, RowOf rowOf, std::string_view mark) {
  std::vector<Band> bands;
  // The first sample of the band still open; it moves past i each time a band is closed.
  std::size_t first = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int row = rowOf(samples[i].level);
    const bool last = i + 1 == samples.size();
    // Only neighbours are compared, so samples of one row have to stand together. For fighters,
    // levels 3 and 4 both give row 10 and level 5 gives row 11, so the band closes at 4 as "3-4".
    if (!last && rowOf(samples[i + 1].level) == row) continue;
    std::string label = samples[first].label;
    if (last && i > first) {
      // The last sample's own label is not printed here: fighters from 17 to the highest level
      // read "17 and up". A band of one sample keeps its plain label, even at the end.
      label += " and up";
    } else if (i > first) {
      // The mark is added to closed ranges only, so monsters get "2-3+" while single values stay
      // as their labels give them.
      label += "-" + samples[i].label + std::string(mark);
    }
    bands.push_back({label, row});
    first = i + 1;
  }
  return bands;
}

std::vector<Sample> WholeLevels(int from) {
  std::vector<Sample> samples;
  for (int level = from; level <= kHighestLevel; ++level) {
    samples.push_back({static_cast<float>(level), std::to_string(level)});
  }
  return samples;
}

// The first column of a group's rows: its name, spanning all of them.
void AppendGroupCell(std::string& html, std::string_view name, std::size_t rows) {
  AppendCell(html, "th", name, " scope=\"rowgroup\" rowspan=\"" + std::to_string(rows) + "\"");
}

void AppendSavingThrows(std::string& html) {
  struct Group {
    char key;
    std::string_view name;
  };
  constexpr std::array<Group, 4> kGroups = {{
      {'C', "Clerics, druids, monks"},
      {'F', "Fighters, paladins, rangers"},
      {'M', "Magic users and illusionists"},
      {'T', "Thieves and assassins"},
  }};
  constexpr std::array<std::string_view, 5> kCategories = {
      "Paralyzation, poison, death magic", "Petrification or polymorph", "Rod, staff, wand",
      "Breath weapon", "Spell"};

  OpenPage(html, "rules");
  AppendHeading(html, "h2", "Saving throws");
  html +=
      "<p>Roll 1d20 and add any modifier: the throw is made when the result is at least "
      "the number in the table.</p>\n";
  html +=
      "<table class=\"rule-table\">\n<thead><tr><th scope=\"col\">Class</th>"
      "<th scope=\"col\">Level</th>";
  for (std::string_view category : kCategories) AppendCell(html, "th", category, " scope=\"col\"");
  html += "</tr></thead>\n";
  for (const Group& group : kGroups) {
    // The bands come from SaveRow itself, so a change to its offsets or limits shows up here
    // without a second edit. Levels start at 0 because fighters have a row of their own for it.
    const std::vector<Band> bands = Bands(
        WholeLevels(0), [&](float level) { return SaveRow(group.key, static_cast<int>(level)); },
        "");
    html += "<tbody>\n";
    for (std::size_t i = 0; i < bands.size(); ++i) {
      html += "<tr>";
      // The name cell spans all of the group's rows, so it is written in the first one only;
      // repeating it would push the other cells to the right.
      if (i == 0) AppendGroupCell(html, group.name, bands.size());
      AppendCell(html, "td", bands[i].levels);
      // Starts at 1 because column 0 of SaveTable is unused. The order of kCategories has to match
      // the table's columns.
      for (std::size_t category = 1; category <= kCategories.size(); ++category) {
        AppendCell(html, "td", std::to_string(SaveTable[bands[i].row][category]));
      }
      html += "</tr>\n";
    }
    html += "</tbody>\n";
  }
  html += "</table>\n";
  ClosePage(html);
}

void AppendToHit(std::string& html) {
  struct Group {
    int group;
    std::string_view name;
  };
  // In the order of the to-hit screen's menu, which is the order of HitTable's groups.
  constexpr std::array<Group, 5> kGroups = {{
      {1, "Clerics, druids, monks"},
      {2, "Magic users and illusionists"},
      {3, "Fighters, paladins, rangers"},
      {4, "Thieves and assassins"},
      {5, "Monsters (hit dice)"},
  }};
  constexpr int kBestArmour = -3;
  constexpr int kWorstArmour = 10;

  // Monsters of less than two hit dice have bands of their own; "2-3+" means 2 up to 4.
  std::vector<Sample> hitDice = {{0.5f, "under 7/8"}, {0.875f, "7/8"}, {1.0f, "1"}, {1.5f, "1+"}};
  // The four samples above pick monster rows 1 to 4, one each; whole hit dice from 2 on supply the
  // rest.
  for (const Sample& whole : WholeLevels(2)) hitDice.push_back(whole);

  OpenPage(html, "rules");
  AppendHeading(html, "h2", "To-hit rolls");
  html +=
      "<p>The roll of 1d20, before any modifier, needed to hit each armour class: the "
      "table's base number minus the armour class plus 1, at most 20.</p>\n";
  // The armour-class heading spans 10 - (-3) + 1 = 14 columns, the same count that the loops over
  // armour below write, from the worst class to the best.
  html +=
      "<table class=\"rule-table to-hit\">\n<thead><tr><th scope=\"col\" rowspan=\"2\">Class"
      "</th><th scope=\"col\" rowspan=\"2\">Level</th><th scope=\"colgroup\" colspan=\"" +
      std::to_string(kWorstArmour - kBestArmour + 1) + "\">Armour class</th></tr>\n<tr>";
  for (int armour = kWorstArmour; armour >= kBestArmour; --armour) {
    AppendCell(html, "th", std::to_string(armour), " scope=\"col\"");
  }
  html += "</tr></thead>\n";
  for (const Group& group : kGroups) {
    const bool monsters = group.group == 5;
    const auto rowOf = [&](float level) { return HitRow(group.group, level); };
    // Class levels start at 1 here. Monsters use their own samples, since whole numbers alone
    // would miss the rows below 1 and between 1 and 2.
    const std::vector<Band> bands =
        monsters ? Bands(hitDice, rowOf, "+") : Bands(WholeLevels(1), rowOf, "");
    html += "<tbody>\n";
    for (std::size_t i = 0; i < bands.size(); ++i) {
      html += "<tr>";
      if (i == 0) AppendGroupCell(html, group.name, bands.size());
      AppendCell(html, "td", bands[i].levels);
      for (int armour = kWorstArmour; armour >= kBestArmour; --armour) {
        // Fighters of levels 1-2 have row 2 with base 19: armour class 10 needs 19 - 10 + 1 = 10,
        // and armour class -3 would need 23, which is held at 20.
        AppendCell(html, "td", std::to_string(RollNeeded(group.group, bands[i].row, armour)));
      }
      html += "</tr>\n";
    }
    html += "</tbody>\n";
  }
  html += "</table>\n";
  ClosePage(html);
}

// ---- Appendix ------------------------------------------------------------------------------

bool IsTableRow(std::string_view paragraph) {
  // The blank after the bar is required; Cells relies on both characters being there when it
  // removes them.
  return paragraph.starts_with("| ");
}

// The cells of a table row "| a | b" (a closing " |" is allowed).
std::vector<std::string_view> Cells(std::string_view row) {
  // For "| a | b |" this leaves "a | b |", the closing bar goes next, and the split gives "a" and
  // "b".
  row.remove_prefix(2);
  row = Trim(row);
  if (row.ends_with(" |")) row.remove_suffix(2);
  // What remains of an otherwise empty row "| |" is a lone bar, which becomes one empty cell
  // instead of a cell showing the bar.
  if (row == "|") row = {};
  std::vector<std::string_view> cells;
  for (;;) {
    // A separator needs a blank on both sides, so a bar inside a word does not split a cell, and
    // an empty cell in the middle takes two blanks between its bars.
    const std::size_t bar = row.find(" | ");
    cells.push_back(Trim(row.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    row.remove_prefix(bar + 3);
  }
  return cells;
}

void AppendTable(std::string& html, std::span<const std::string_view> rows) {
  html += "<table>\n";
  // The first row is the heading and the others form the body. A table of one row gets no tbody,
  // which is why both its opening and its closing tag depend on a second row.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 0) html += "<thead>";
    if (i == 1) html += "<tbody>\n";
    html += "<tr>";
    for (std::string_view cell : Cells(rows[i])) {
      AppendCell(html, i == 0 ? "th" : "td", cell, i == 0 ? " scope=\"col\"" : "");
    }
    html += "</tr>";
    if (i == 0) html += "</thead>";
    html += "\n";
  }
  if (rows.size() > 1) html += "</tbody>\n";
  html += "</table>\n";
}

void AppendAppendix(std::string& html, std::span<const AppendixSection> sections) {
  // One section per page, in the order given; the contents list counts the appendix pages the same
  // way.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    OpenPage(html, "appendix");
    html += "<p class=\"part\">" + AppendixName(i) + "</p>\n";
    AppendHeading(html, "h2", sections[i].heading);
    html += ParagraphsHtml(sections[i].paragraphs);
    ClosePage(html);
  }
}

// A4 pages; the map's page lies on its side. Every part begins a page and none breaks inside,
// so each room's text stays whole on its page.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 18mm 20mm 20mm;
  @bottom-center { content: counter(page); font: 9pt "DejaVu Serif", Georgia, serif; } }
@page title { @bottom-center { content: none; } }
@page map { size: A4 landscape; margin: 15mm 20mm; }
html { font: 11pt/1.45 "DejaVu Serif", Georgia, serif; color: #000; background: #fff; }
body { margin: 0; padding: 2em 1.5em; }
.page { max-width: 42em; margin: 0 auto 3em; break-inside: avoid; }
.page + .page { break-before: page; }
h1 { font-size: 26pt; letter-spacing: 0.05em; margin: 0 0 1em; text-wrap: balance; }
h2 { font-size: 16pt; margin: 0 0 0.8em; padding-bottom: 0.2em; border-bottom: 1.5pt solid; }
p { margin: 0 0 0.6em; text-align: justify; hyphens: manual; }
p.stats { font-family: "DejaVu Sans Mono", monospace; font-size: 9.5pt; text-align: left;
  padding: 0.3em 0.6em; border-left: 3pt solid #888; background: #f2f2f2; }
p.part { font-variant: small-caps; letter-spacing: 0.1em; margin: 0; }
.title-page { page: title; text-align: center; padding-top: 40mm; }
.title-page p { text-align: center; margin: 0 0 1.2em; font-size: 13pt; }
.contents { list-style: none; padding: 0; margin: 30mm auto 0; max-width: 26em; text-align: left; }
.contents li { display: flex; justify-content: space-between; border-bottom: 0.5pt dotted #666;
  padding: 0.15em 0; }
.map { page: map; max-width: none; }
.map img { display: block; margin: 0 auto; width: 1280px; max-width: 100%; height: auto;
  image-rendering: pixelated; }
@media print {
  body { padding: 0; }
  .page { margin: 0; max-width: none; }
  .map img { width: auto; max-width: none; height: 150mm; }
}
table { border-collapse: collapse; margin: 0.6em 0 1em; break-inside: avoid; }
th, td { border: 0.5pt solid #666; padding: 0.15em 0.5em; vertical-align: top; text-align: left; }
thead th { background: #e6e6e6; }
.rule-table { font-size: 9.5pt; width: 100%; }
.rule-table td { text-align: center; }
.rule-table thead th { text-align: center; vertical-align: bottom; }
.rule-table tbody th { text-align: left; font-weight: normal; font-style: italic; }
.rule-table tbody { border-top: 1.5pt solid; }
.rule-table td:first-of-type { white-space: nowrap; }
.to-hit { font-size: 9pt; line-height: 1.25; }
.to-hit td, .to-hit th { padding: 0.1em 0.3em; }
)";

}  // namespace

bool IsStatisticsLine(std::string_view text) {
  const std::size_t label = LabelLength(text);
  if (label == 0) return false;
  const std::string_view rest = Trim(text.substr(label));
  // The length test comes first so that rest[3] exists. "Goblins: AC 6" passes, while "Note: AC
  // improves" fails because a digit or a minus sign has to follow.
  return rest.size() > 3 && rest.starts_with("AC ") && (IsDigit(rest[3]) || rest[3] == '-');
}

PrintedText LayOutScreenText(std::span<const std::string_view> lines) {
  PrintedText text;
  std::string paragraph;
  // Ends the open paragraph, if there is one. The clear gives the string a known empty state after
  // the move, so that it can be filled again.
  const auto close = [&] {
    if (!paragraph.empty()) text.paragraphs.push_back(std::move(paragraph));
    paragraph.clear();
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.empty()) {
      close();
      continue;
    }
    // Only the first underlined line becomes the title. The underline is skipped along with it,
    // and a line of dashes is itself never taken as a title.
    if (text.title.empty() && i + 1 < lines.size() && IsUnderline(lines[i + 1]) &&
        !IsUnderline(line)) {
      close();
      text.title = line;
      ++i;
      continue;
    }
    // A line that opens with a label starts a new paragraph even without a blank line before it.
    if (LabelLength(line) > 0) close();
    if (paragraph.empty()) {
      paragraph = line;
    } else if (paragraph.size() >= 2 && paragraph.back() == '-' &&
               IsLetter(paragraph[paragraph.size() - 2]) && IsLower(line[0])) {
      paragraph += line;  // a word broken after its hyphen
    } else {
      paragraph += ' ';
      paragraph += line;
    }
    // Tests the whole paragraph, not just this line, so a statistics line that ends in a comma
    // runs on to the next line and closes at the first line without one.
    if (IsStatisticsLine(paragraph) && line.back() != ',') close();
  }
  // The last paragraph may have no blank line after it, so it is closed here.
  close();
  return text;
}

// Both kinds of quote are replaced too, so the result also fits inside attribute values. Pass raw
// text only once: escaping "&amp;" again would give "&amp;amp;". Other bytes pass through
// unchanged.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string ParagraphsHtml(std::span<const std::string_view> paragraphs) {
  std::string html;
  for (std::size_t p = 0; p < paragraphs.size();) {
    if (!IsTableRow(paragraphs[p])) {
      AppendParagraph(html, paragraphs[p++]);
      continue;
    }
    // Gathers the run of neighbouring table rows into one table. The run holds at least the row at
    // p, so p moves forward on each pass; two separate tables need an ordinary paragraph between
    // them.
    std::size_t end = p;
    while (end < paragraphs.size() && IsTableRow(paragraphs[end])) ++end;
    AppendTable(html, paragraphs.subspan(p, end - p));
    p = end;
  }
  return html;
}

ModulePages ModuleDocumentPages() {
  ModulePages pages{};
  // The title page is page 1 and the background takes pages 2 and 3, so the map is on 4 and the
  // first room on 5. With 17 rooms, saving throws fall on 22, to-hit rolls on 23 and the appendix
  // starts on 24. Adding or moving a part means changing these sums as well.
  pages.background = 2;
  pages.map = pages.background + 2;
  pages.firstRoom = pages.map + 1;
  pages.savingThrows = pages.firstRoom + kRoomCount;
  pages.toHit = pages.savingThrows + 1;
  pages.appendix = pages.toHit + 1;
  // The appendix start is itself the first section's page, hence the - 1; without sections the
  // total is the to-hit page.
  pages.total = pages.appendix - 1 + static_cast<int>(ModuleAppendix().size());
  return pages;
}

std::string ModuleDocumentHtml(std::string_view mapPng) {
  const ModulePages pages = ModuleDocumentPages();
  const std::span<const AppendixSection> appendix = ModuleAppendix();
  std::string html;
  // Base64 turns three bytes into four, so this covers the picture plus an estimate for the text;
  // a longer document merely makes the string grow.
  html.reserve(64 * 1024 + mapPng.size() * 4 / 3);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + EscapeHtml(DocumentTitle()) + "</title>\n";
  html += "<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n";
  // These calls have to keep the order that ModuleDocumentPages counts in, or the contents list
  // would name the wrong pages. AppendMap throws if mapPng does not begin like a PNG, and then no
  // document is returned.
  AppendTitlePage(html, pages, appendix);
  AppendBackground(html);
  AppendMap(html, mapPng);
  AppendRooms(html);
  AppendSavingThrows(html);
  AppendToHit(html);
  AppendAppendix(html, appendix);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace ironmaw
