#include "document/ModuleDocument.h"

#include <algorithm>
#include <array>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "document/PrintedMap.h"
#include "rules/RuleTables.h"
#include "text/Appendix.h"
#include "text/Background.h"
#include "text/RoomKey.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

constexpr int kHighestLevel = 33;  // the calculators' level fields stop here

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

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

bool IsUnderline(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && text.find_first_not_of('-') == std::string_view::npos;
}

// A line of read-aloud text: the indent, then something to read.
bool IsReadAloudLine(std::string_view line) {
  return line.starts_with(kReadAloudIndent) && !Trim(line).empty();
}

// Whether a sentence starts at `at` in running text: at its start, or after ".", "!" or "?"
// (perhaps followed by a closing bracket or quote) and a blank.
bool StartsSentence(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  if (at < 2 || text[at - 1] != ' ') return false;
  std::size_t end = at - 2;
  while (end > 0 && (text[end] == ')' || text[end] == '"')) --end;
  return text[end] == '.' || text[end] == '!' || text[end] == '?';
}

// Whether `at` lies inside double quotes: an odd number of them stands before it.
bool InsideQuotes(std::string_view text, std::size_t at) {
  return std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '"') % 2 == 1;
}

// Where a label starts a sentence of the text outside quotes ("... gp. Exits: west"): the
// text parts there into paragraphs, each label opening its own.
std::vector<std::string_view> SplitAtLabels(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (!StartsSentence(text, at) || LabelLength(text.substr(at)) == 0 || InsideQuotes(text, at)) {
      continue;
    }
    parts.push_back(text.substr(from, at - 1 - from));
    from = at;
  }
  if (from < text.size()) parts.push_back(text.substr(from));
  return parts;
}

// Part of a document: a section that begins a printed page.
void OpenPage(std::string& html, std::string_view classes) {
  html += "<section class=\"page ";
  html += classes;
  html += "\">\n";
}

void ClosePage(std::string& html) {
  html += "</section>\n";
}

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

// Which labels of running text are set in bold: every one that starts it or one of its
// sentences (the screen's lines, the appendix, where each label opens a paragraph of its own),
// or only the one it opens with (a room's printed key, whose paragraphs are prose).
enum class Labels { kEverySentence, kOpening };

// Running text, escaped, with its labels in bold.
void AppendRunningText(std::string& html, std::string_view text,
                       Labels labels = Labels::kEverySentence) {
  std::size_t done = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at > 0 && labels == Labels::kOpening) break;
    if (!StartsSentence(text, at) || (at > 0 && InsideQuotes(text, at))) continue;
    const std::size_t label = LabelLength(text.substr(at));
    if (label == 0) continue;
    html += EscapeHtml(text.substr(done, at - done));
    html += "<b>" + EscapeHtml(text.substr(at, label)) + "</b>";
    done = at + label;
    at = done - 1;
  }
  html += EscapeHtml(text.substr(done));
}

// Escaped text with the blank between a number and its unit ("60 feet", "1d6 sp", "3 rounds",
// "XP 15" aside) and the one in "Appendix B" made non-breaking, so that no line ends between
// them.
std::string KeepNumbersAndUnits(std::string_view html) {
  constexpr std::array<std::string_view, 16> kUnits = {
      "feet",  "foot", "gp",    "sp",   "cp",   "hp",  "rounds", "round",
      "turns", "turn", "hours", "hour", "days", "day", "months", "month"};
  std::string out;
  out.reserve(html.size() + 64);
  for (std::size_t at = 0; at < html.size(); ++at) {
    if (html[at] == ' ' && at > 0) {
      const std::string_view after = html.substr(at + 1);
      const auto wordIs = [&](std::string_view word) {
        return after.starts_with(word) &&
               (after.size() == word.size() || !IsLetter(after[word.size()]));
      };
      const bool unit = IsDigit(html[at - 1]) && std::any_of(kUnits.begin(), kUnits.end(), wordIs);
      const bool appendix = html.substr(0, at).ends_with("Appendix") && !after.empty() &&
                            IsUpper(after[0]) && (after.size() == 1 || !IsLetter(after[1]));
      if (unit || appendix) {
        out += "&nbsp;";
        continue;
      }
    }
    out += html[at];
  }
  return out;
}

// Escaped text with the blank after each "Room" before its "#n", and after each "rule" before
// its number ("rule A4"), made non-breaking, so that no line ends between the word and its
// number; and numbers kept with their units (KeepNumbersAndUnits).
std::string KeepRoomNumbers(std::string html) {
  for (std::string_view word : {"Room #", "Rooms #"}) {
    for (std::size_t at = html.find(word); at != std::string::npos; at = html.find(word, at)) {
      html.replace(at + word.size() - 2, 1, "&nbsp;");
      at += word.size() + 5;
    }
  }
  constexpr std::string_view kRule = "rule ";
  for (std::size_t at = html.find(kRule); at != std::string::npos; at = html.find(kRule, at)) {
    at += kRule.size();
    if (at + 1 < html.size() && IsUpper(html[at]) && IsDigit(html[at + 1])) {
      html.replace(at - 1, 1, "&nbsp;");
    }
  }
  return KeepNumbersAndUnits(std::move(html));
}

// A statistics line's fields ("AC 5", "HD 3", "ML 9") each kept on one line: every blank
// after its label but those that follow a comma, which part the fields, made non-breaking.
std::string KeepFieldsWhole(std::string_view text) {
  const std::size_t label = LabelLength(text);
  std::string html = EscapeHtml(text.substr(0, label));
  for (std::size_t at = label; at < text.size(); ++at) {
    const bool parts = text[at] == ' ' && (at == label || text[at - 1] == ',');
    if (text[at] == ' ' && !parts) {
      html += "&nbsp;";
    } else {
      html += EscapeHtml(text.substr(at, 1));
    }
  }
  return html;
}

void AppendRunningParagraph(std::string& html, std::string_view text,
                            Labels labels = Labels::kEverySentence) {
  std::string body;
  AppendRunningText(body, text, labels);
  html += "<p>" + KeepRoomNumbers(std::move(body)) + "</p>\n";
}

// A paragraph of running text; a statistics line in its own style, its label bold; a game
// master's paragraph with texts to read aloud instead (`Warned: read "..."`) as its label and
// lead-in, each such text in a box of its own, and what follows.
void AppendParagraph(std::string& html, std::string_view text,
                     Labels labels = Labels::kEverySentence) {
  if (IsStatisticsLine(text)) {
    const std::size_t label = LabelLength(text);
    html += "<p class=\"stats\"><b>" + EscapeHtml(text.substr(0, label)) + "</b>";
    html += KeepRoomNumbers(KeepFieldsWhole(text.substr(label))) + "</p>\n";
    return;
  }
  const std::vector<TextPiece> pieces = ReadAloudPieces(text);
  if (pieces.size() == 1 && !pieces.front().readAloud) {
    AppendRunningParagraph(html, text, labels);
    return;
  }
  html += "<div class=\"alternate\">\n";
  for (const TextPiece& piece : pieces) {
    if (piece.readAloud) {
      html += "<div class=\"read-aloud alternate-text\">\n<p>" +
              KeepRoomNumbers(EscapeHtml(piece.text)) + "</p>\n</div>\n";
    } else {
      AppendRunningParagraph(html, piece.text, labels);
    }
  }
  html += "</div>\n";
}

// Appendix sections printed as numbered lists: the rules at the table, and any section whose
// paragraphs open with their own number ("B2 ").
bool IsRulesSection(std::size_t index, const AppendixSection& section) {
  if (section.heading.starts_with("Rules")) return true;
  const char letter = static_cast<char>('A' + index);
  return std::any_of(
      section.paragraphs.begin(), section.paragraphs.end(), [&](std::string_view paragraph) {
        return paragraph.size() > 1 && paragraph[0] == letter && IsDigit(paragraph[1]);
      });
}

// A heading in capitals ("BACKGROUND") in the case of the others ("Background").
std::string HeadingCase(std::string_view heading) {
  std::string text(heading);
  if (std::any_of(text.begin(), text.end(), IsLower)) return text;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (IsUpper(text[i]) && IsLetter(text[i - 1])) text[i] = static_cast<char>(text[i] - 'A' + 'a');
  }
  return text;
}

// 'A' for the first section of the appendix, 'B' for the second, ...
char AppendixLetter(std::size_t index) {
  return static_cast<char>('A' + index);
}

// "Appendix A" for the first section, "Appendix B" for the second, ...
std::string AppendixName(std::size_t index) {
  return "Appendix " + std::string(1, AppendixLetter(index));
}

// ---- Title page ----------------------------------------------------------------------------

// The title box's lines without their frame of asterisks, in groups as its blank lines part
// them; the first group is the title.
std::vector<std::vector<std::string_view>> TitleGroups(std::span<const std::string_view> box) {
  std::vector<std::vector<std::string_view>> groups(1);
  for (std::string_view line : box) {
    std::string_view text = Trim(line);
    while (!text.empty() && text.front() == '*') text.remove_prefix(1);
    while (!text.empty() && text.back() == '*') text.remove_suffix(1);
    text = Trim(text);
    if (!text.empty()) {
      groups.back().push_back(text);
    } else if (!groups.back().empty()) {
      groups.emplace_back();
    }
  }
  if (groups.back().empty()) groups.pop_back();
  return groups;
}

// The lines of a group as one line of text.
std::string Joined(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::string DocumentTitle(std::span<const std::string_view> box) {
  const auto groups = TitleGroups(box);
  return groups.empty() ? std::string() : Joined(groups[0]);
}

std::string PageRange(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// Who made the module and who publishes it, as a published module states them, and the code
// under which the publisher lists it.
constexpr std::string_view kModuleCode = "IM1";
constexpr std::string_view kCredit =
    "Design, writing, editing and cartography by the developers of ironmaw";
constexpr std::string_view kPublisher = "Published by the ironmaw project";

// A number from 1 to 12 in words, or its digits.
std::string NumberWord(int n, bool ordinal) {
  constexpr std::array<std::string_view, 13> kCardinal = {
      "",      "one",   "two",  "three", "four",   "five",  "six",
      "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  constexpr std::array<std::string_view, 13> kOrdinal = {
      "",        "first",  "second", "third", "fourth",   "fifth",  "sixth",
      "seventh", "eighth", "ninth",  "tenth", "eleventh", "twelfth"};
  if (n < 1 || n > 12) return std::to_string(n);
  return std::string(ordinal ? kOrdinal[static_cast<std::size_t>(n)]
                             : kCardinal[static_cast<std::size_t>(n)]);
}

// The title screen's short form of whom the module is for, "for 3-6 1st-2nd level characters",
// as a book says it: "for three to six characters of first or second level". Other text is
// left as it is.
std::string BookSubtitle(std::string_view text) {
  static const std::regex kParty(
      R"(for (\d+)-(\d+) (\d+)(?:st|nd|rd|th)-(\d+)(?:st|nd|rd|th) level characters)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(text.begin(), text.end(), match, kParty)) return std::string(text);
  const auto number = [&](int i) { return std::stoi(match[i].str()); };
  return std::string(match.prefix().first, match.prefix().second) + "for " +
         NumberWord(number(1), false) + " to " + NumberWord(number(2), false) + " characters of " +
         NumberWord(number(3), true) + " or " + NumberWord(number(4), true) + " level" +
         std::string(match.suffix().first, match.suffix().second);
}

void AppendColophon(std::string& html, std::span<const std::string_view> box);
bool IsTableRow(std::string_view paragraph);

// The parts' headings, which the contents repeat.
constexpr std::string_view kMapHeading = "The dungeon map";
constexpr std::string_view kRoomsHeading = "Key to the rooms";
std::string BackgroundHeading() {
  const PrintedText first = LayOutScreenText(BackgroundPage1);
  return first.title.empty() ? "Background" : HeadingCase(first.title);
}

// A line of the contents: a part's heading, or a table's caption set in under its part.
void AppendContentsLine(std::string& html, std::string_view what, const std::string& pages,
                        bool table = false) {
  html += table ? "<li class=\"table\">" : "<li>";
  html += "<span>" + EscapeHtml(what) + "</span><span>" + pages + "</span></li>\n";
}

// The rule tables' captions, which the contents repeat.
constexpr std::string_view kSavingThrowsCaption =
    "Table 1: Saving throws by class, level and kind of attack";
constexpr std::string_view kToHitCaption =
    "Table 2: To-hit rolls by class, level or hit dice and armour class";

// An appendix table's caption: "Table n: " and its section's heading, and the table's number
// in the section after the first ("Table 6: Timeline (2)").
std::string TableCaption(int number, std::string_view heading, int ofSection) {
  std::string caption = "Table " + std::to_string(number) + ": " + std::string(heading);
  if (ofSection > 1) caption += " (" + std::to_string(ofSection) + ")";
  return caption;
}

// The title page: the module's code, the title, the line under it that says what the module
// is (in words, not the title screen's figures), and at its foot who made and published it.
// On its reverse the imprint; then the contents page, which lists every part by its heading
// and every table under its part by its caption, word for word.
void AppendTitlePage(std::string& html, std::span<const std::string_view> box,
                     const ModulePages& pages, std::span<const AppendixSection> appendix) {
  OpenPage(html, "title-page");
  const auto groups = TitleGroups(box);
  html += "<p class=\"module-code\">" + EscapeHtml(kModuleCode) + "</p>\n";
  AppendHeading(html, "h1", DocumentTitle(box));
  if (groups.size() > 1) {
    // Whom it is for on a line of its own: "A fantasy role playing adventure / for three ...".
    std::string subtitle = EscapeHtml(BookSubtitle(Joined(groups[1])));
    const std::size_t whom = subtitle.find(" for three");
    if (whom != std::string::npos) subtitle.replace(whom, 1, "<br>");
    // The compound word takes its hyphen in print ("role-playing adventure").
    const std::size_t role = subtitle.find("role playing");
    if (role != std::string::npos) subtitle[role + 4] = '-';
    html += "<p class=\"subtitle\">" + subtitle + "</p>\n";
  }
  html += "<div class=\"credit-block\">\n";
  AppendHeading(html, "p", kCredit);
  html += "<p class=\"publisher\">" + EscapeHtml(kPublisher) + "</p>\n";
  html += "</div>\n";
  ClosePage(html);

  // Its reverse: the imprint in small type (the program's version and licence).
  OpenPage(html, "title-reverse");
  AppendColophon(html, box);
  ClosePage(html);

  // The contents on a page of their own, facing the background.
  OpenPage(html, "contents-page");
  AppendHeading(html, "h2", "Contents");
  html += "<ol class=\"contents\">\n";
  int table = 3;  // after the saving throws' and the to-hit rolls'
  AppendContentsLine(html, BackgroundHeading(), std::to_string(pages.background));
  AppendContentsLine(html, kMapHeading, std::to_string(pages.map));
  AppendContentsLine(html, kRoomsHeading, PageRange(pages.rooms.front(), pages.rooms.back()));
  for (std::size_t i = 0; i < appendix.size(); ++i) {
    AppendContentsLine(html, AppendixName(i) + ": " + std::string(appendix[i].heading),
                       std::to_string(pages.appendix[i]));
    if (i == 0) {
      // The rule tables, the first section's tables, under it.
      AppendContentsLine(html, kSavingThrowsCaption, std::to_string(pages.savingThrows), true);
      AppendContentsLine(html, kToHitCaption, std::to_string(pages.toHit), true);
      continue;
    }
    // The section's own tables, numbered on from 3 as their captions are.
    const std::span<const std::string_view> paragraphs = appendix[i].paragraphs;
    int ofSection = 0;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
      if (!IsTableRow(paragraphs[p]) || (p > 0 && IsTableRow(paragraphs[p - 1]))) continue;
      AppendContentsLine(html, TableCaption(table++, appendix[i].heading, ++ofSection),
                         std::to_string(pages.appendix[i]), true);
    }
  }
  html += "</ol>\n";
  ClosePage(html);
}

// The imprint, in small type at the foot of the title page's reverse, in a publisher's words:
// the title, the publisher and the module's code, the program and version that set this
// printing (from the title box's "NAME version N" line) and the licence (from its "... under
// THE LICENCE" line). The box's "A game master's companion" gives way to the sentence that
// names the program so; any other line of the box is printed as it stands.
void AppendColophon(std::string& html, std::span<const std::string_view> box) {
  const auto groups = TitleGroups(box);
  html += "<footer class=\"colophon\">\n";
  AppendHeading(html, "p", DocumentTitle(box));
  AppendHeading(html, "p", std::string(kPublisher) + ", module " + std::string(kModuleCode) + ".");
  for (std::size_t i = 2; i < groups.size(); ++i) {
    for (std::string_view line : groups[i]) {
      constexpr std::string_view kVersion = " version ";
      constexpr std::string_view kUnder = " under ";
      if (const std::size_t at = line.find(kVersion); at != std::string_view::npos && at > 0) {
        AppendHeading(html, "p",
                      "This printing was set by " + std::string(line.substr(0, at)) + " " +
                          std::string(line.substr(at + kVersion.size())) +
                          ", the game master's companion program for the module, from its own "
                          "text, tables and map.");
      } else if (const std::size_t under = line.find(kUnder); under != std::string_view::npos) {
        AppendHeading(
            html, "p",
            "Free to copy under " + std::string(line.substr(under + kUnder.size())) + ".");
      } else if (!line.ends_with("companion")) {
        AppendHeading(html, "p", line);
      }
    }
  }
  html += "</footer>\n";
}

// ---- Background and rooms ------------------------------------------------------------------

// The paragraph that opens the background's part for the game master only.
bool IsGameMastersPart(std::string_view paragraph) {
  return paragraph.starts_with("FOR THE GAME MASTER") ||
         paragraph.starts_with("For the game master");
}

// Both screen pages of the background on one printed page, the second's part for the game
// master after the first's. The part the players may hear is boxed as a room's text to read
// aloud is, up to the paragraph that starts the game master's.
void AppendBackground(std::string& html) {
  const PrintedText first = LayOutScreenText(BackgroundPage1);
  const PrintedText second = LayOutScreenText(BackgroundPage2);
  OpenPage(html, "background");
  AppendHeading(html, "h2", BackgroundHeading());
  bool players = true;
  const auto appendPage = [&](const PrintedText& text) {
    for (const std::string& paragraph : text.paragraphs) {
      if (players && IsGameMastersPart(paragraph)) {
        html += "</div>\n";
        players = false;
        // Its opening words are the label of the part: "FOR THE GAME MASTER ONLY:".
        const std::size_t colon = paragraph.find(": ");
        if (colon < 32) {  // a short label; npos when there is none
          std::string body;
          AppendRunningText(body, paragraph.substr(colon + 2));
          html += "<p><b>" + EscapeHtml(paragraph.substr(0, colon + 1)) + "</b> " +
                  KeepRoomNumbers(std::move(body)) + "</p>\n";
          continue;
        }
      }
      AppendParagraph(html, paragraph);
    }
  };
  html += "<div class=\"read-aloud\">\n";
  appendPage(first);
  if (!second.title.empty()) AppendHeading(html, "h3", HeadingCase(second.title));
  appendPage(second);
  if (players) html += "</div>\n";
  ClosePage(html);
}

// A room as printed: its title and boxed read-aloud text from the screen, then its paragraphs,
// the key's (the screen's statistics lines in place of kStatLinesHere) or, when it has no key,
// the screen's.
struct PrintedRoom {
  PrintedText screen;
  std::vector<std::string> paragraphs;
  Labels labels = Labels::kEverySentence;
};

PrintedRoom LayOutRoom(std::span<const std::string_view> lines, std::string_view key) {
  PrintedRoom room{LayOutScreenText(lines), KeyParagraphs(key), Labels::kOpening};
  if (room.paragraphs.empty()) {
    room.paragraphs = room.screen.paragraphs;
    room.labels = Labels::kEverySentence;
    return room;
  }
  std::vector<std::string> paragraphs;
  for (std::string& paragraph : room.paragraphs) {
    if (paragraph != kStatLinesHere) {
      paragraphs.push_back(std::move(paragraph));
      continue;
    }
    for (const std::string& screen : room.screen.paragraphs) {
      if (IsStatisticsLine(screen)) paragraphs.push_back(screen);
    }
  }
  room.paragraphs = std::move(paragraphs);
  return room;
}

// The rooms are keyed one after another, as many to a page as fit whole. Which room goes on
// which page is decided here, from the length of its text, so that the contents can give the
// pages; the page's style (kStyle) keeps each room whole in any case. The measures are that
// style's, in points, with a line counted as holding fewer characters than it does.
constexpr double kPageHeight = 706;         // of the 734 of an A4 page inside its margins
constexpr double kRoomsHeadingHeight = 40;  // "Key to the rooms": 16 pt type, rule, space
constexpr double kRoomHeadingHeight = 27;   // a room's title: 13 pt type, rule, space
constexpr double kRoomGap = 16;             // the space after a room
constexpr double kBodyLine = 14;            // 10 pt type, 1.4 apart
constexpr double kParagraphGap = 6;         // the space after a paragraph
constexpr double kReadAloudBox = 15.5;      // the box's rules, padding and space
constexpr double kStatsLine = 12.6;         // 9 pt type, 1.4 apart
constexpr double kStatsPadding = 5.4;       // above and below a statistics line together
constexpr double kStatsGap = 5.4;           // the space after a statistics line
constexpr std::size_t kBodyLineChars = 86;  // a line of text holds about 94
constexpr std::size_t kReadAloudLineChars = 82;
constexpr double kAlternateBox = 9;              // a text read instead: its box's rules and padding
constexpr double kAlternateLine = 13.3;          // 9.5 pt type, 1.4 apart
constexpr std::size_t kAlternateLineChars = 78;  // indented, in smaller type
constexpr std::size_t kStatsLineChars = 80;      // a line of the statistics type holds 86

double TextHeight(std::string_view paragraph, std::size_t lineChars, double line) {
  const std::size_t lines = (paragraph.size() + lineChars - 1) / lineChars;
  return static_cast<double>(lines) * line;
}

// How much of a page a paragraph takes as AppendParagraph sets it, in points.
double ParagraphHeight(std::string_view paragraph) {
  if (IsStatisticsLine(paragraph)) {
    return TextHeight(paragraph, kStatsLineChars, kStatsLine) + kStatsPadding + kStatsGap;
  }
  double height = 0;
  for (const TextPiece& piece : ReadAloudPieces(paragraph)) {
    height += piece.readAloud
                  ? kAlternateBox + TextHeight(piece.text, kAlternateLineChars, kAlternateLine) +
                        kParagraphGap
                  : TextHeight(piece.text, kBodyLineChars, kBodyLine) + kParagraphGap;
  }
  return height;
}

// How much of a page a room takes, in points.
double RoomHeight(const PrintedRoom& room) {
  double height = kRoomHeadingHeight + kRoomGap;
  if (!room.screen.readAloud.empty()) height += kReadAloudBox;
  for (const std::string& paragraph : room.screen.readAloud) {
    height += TextHeight(paragraph, kReadAloudLineChars, kBodyLine) + kParagraphGap;
  }
  for (const std::string& paragraph : room.paragraphs) height += ParagraphHeight(paragraph);
  return height;
}

static_assert(kRoomMostHeight == kPageHeight - kRoomsHeadingHeight);

// Parts of the given heights, in order, as many to a page as fit, the first page's top `taken`
// already: pages[p] lists the indexes of the parts on page p. Each height ends in the space
// `gap` that parts one part from the next, which the last part on a page does not need.
std::vector<std::vector<std::size_t>> FillPages(std::span<const double> heights, double taken,
                                                double gap) {
  std::vector<std::vector<std::size_t>> pages(1);
  double used = taken;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    if (!pages.back().empty() && used + heights[i] - gap > kPageHeight) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(i);
    used += heights[i];
  }
  return pages;
}

// The rooms of each page of the key, in order: rooms[p] lists the room numbers of its page p.
std::vector<std::vector<int>> RoomPages(RoomKeys keys) {
  std::vector<double> heights;
  heights.reserve(RoomText.size());
  for (std::size_t i = 0; i < RoomText.size(); ++i) {
    heights.push_back(RoomHeight(LayOutRoom(RoomText[i], keys[i])));
  }
  std::vector<std::vector<int>> pages;
  for (const auto& page : FillPages(heights, kRoomsHeadingHeight, kRoomGap)) {
    pages.emplace_back();
    for (std::size_t i : page) pages.back().push_back(static_cast<int>(i) + 1);
  }
  return pages;
}

void AppendRooms(std::string& html, RoomKeys keys) {
  const std::vector<std::vector<int>> pages = RoomPages(keys);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    OpenPage(html, "rooms");
    if (page == 0) AppendHeading(html, "h2", kRoomsHeading);
    for (int room : pages[page]) {
      const auto i = static_cast<std::size_t>(room - 1);
      html += RoomHtml(room, RoomText[i], keys[i]);
    }
    ClosePage(html);
  }
}

// ---- Map -----------------------------------------------------------------------------------

void AppendMap(std::string& html) {
  OpenPage(html, "map");
  AppendHeading(html, "h2", kMapHeading);
  html += PrintedMapHtml();
  ClosePage(html);
}

// ---- Rule tables ---------------------------------------------------------------------------

// Consecutive levels (or hit dice) that read the same table row.
struct Band {
  std::string levels;
  int row;
};

struct Sample {
  float level;
  std::string label;
};

// Merges samples, in rising order, into bands by the row that `rowOf` gives them: "4-6", "7",
// "19 and up" when the band reaches the last sample.
template <typename RowOf>
std::vector<Band> Bands(const std::vector<Sample>& samples, RowOf rowOf, std::string_view mark) {
  std::vector<Band> bands;
  std::size_t first = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int row = rowOf(samples[i].level);
    const bool last = i + 1 == samples.size();
    if (!last && rowOf(samples[i + 1].level) == row) continue;
    std::string label = samples[first].label;
    if (last && i > first) {
      label += " and up";
    } else if (i > first) {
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
  // In the to-hit table's order, so that both tables list the classes alike.
  constexpr std::array<Group, 4> kGroups = {{
      {'C', "Clerics, druids, monks"},
      {'M', "Magic users and illusionists"},
      {'F', "Fighters, paladins, rangers"},
      {'T', "Thieves and assassins"},
  }};
  constexpr std::array<std::string_view, 5> kCategories = {
      "Paralyzation, poison, death magic", "Petrification or polymorph", "Rod, staff, wand",
      "Breath weapon", "Spell"};

  OpenPage(html, "rules");
  html += "<p class=\"part\">" + AppendixName(0) + "</p>\n";
  AppendHeading(html, "h2", "Saving throws");
  html +=
      "<p>The table gives the number to roll on 1d20 to save, by class, level and kind of "
      "attack. Roll 1d20 and add any modifier: the throw is made when the result is at least "
      "that number.</p>\n";
  html += "<table class=\"rule-table\">\n<caption>" + EscapeHtml(kSavingThrowsCaption) +
          "</caption>\n<thead><tr><th scope=\"col\">Class</th><th scope=\"col\">Level</th>";
  for (std::string_view category : kCategories) AppendCell(html, "th", category, " scope=\"col\"");
  html += "</tr></thead>\n";
  for (const Group& group : kGroups) {
    const std::vector<Band> bands = Bands(
        WholeLevels(0), [&](float level) { return SaveRow(group.key, static_cast<int>(level)); },
        "");
    html += "<tbody>\n";
    for (std::size_t i = 0; i < bands.size(); ++i) {
      html += "<tr>";
      if (i == 0) AppendGroupCell(html, group.name, bands.size());
      AppendCell(html, "td", bands[i].levels);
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
  for (const Sample& whole : WholeLevels(2)) hitDice.push_back(whole);

  OpenPage(html, "rules");
  html += "<p class=\"part\">" + AppendixName(0) + "</p>\n";
  AppendHeading(html, "h2", "To-hit rolls");
  html +=
      "<p>The table gives the number to roll on 1d20 to hit, by class, level or hit dice and "
      "the target's armour class. Roll 1d20 and add any modifier: the blow hits when the result "
      "is at least the number under the target's armour class.</p>\n";
  html += "<table class=\"rule-table to-hit\">\n<caption>" + EscapeHtml(kToHitCaption) +
          "</caption>\n<thead><tr><th "
          "scope=\"col\" rowspan=\"2\">Class"
          "</th><th scope=\"col\" rowspan=\"2\">Level</th><th scope=\"colgroup\" colspan=\"" +
          std::to_string(kWorstArmour - kBestArmour + 1) + "\">Armour class</th></tr>\n<tr>";
  for (int armour = kWorstArmour; armour >= kBestArmour; --armour) {
    AppendCell(html, "th", std::to_string(armour), " scope=\"col\"");
  }
  html += "</tr></thead>\n";
  for (const Group& group : kGroups) {
    const bool monsters = group.group == 5;
    const auto rowOf = [&](float level) { return HitRow(group.group, level); };
    const std::vector<Band> bands =
        monsters ? Bands(hitDice, rowOf, "+") : Bands(WholeLevels(1), rowOf, "");
    html += "<tbody>\n";
    for (std::size_t i = 0; i < bands.size(); ++i) {
      html += "<tr>";
      if (i == 0) AppendGroupCell(html, group.name, bands.size());
      AppendCell(html, "td", bands[i].levels);
      for (int armour = kWorstArmour; armour >= kBestArmour; --armour) {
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
  return paragraph.starts_with("| ");
}

// The cells of a table row "| a | b" (a closing " |" is allowed).
std::vector<std::string_view> Cells(std::string_view row) {
  row.remove_prefix(2);
  row = Trim(row);
  if (row.ends_with(" |")) row.remove_suffix(2);
  if (row == "|") row = {};
  std::vector<std::string_view> cells;
  for (;;) {
    const std::size_t bar = row.find(" | ");
    cells.push_back(Trim(row.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    row.remove_prefix(bar + 3);
  }
  return cells;
}

// A table of this many columns or more is set wide, in smaller type.
constexpr std::size_t kWideTableColumns = 7;

// The party a header cell "3: won" or "Three and the man-at-arms: won" speaks of ("3"), and
// what it counts ("won"); empty when the cell has no such prefix of up to six words.
std::pair<std::string_view, std::string_view> HeaderGroup(std::string_view cell) {
  constexpr std::size_t kLongestGroup = 40;
  const std::size_t colon = cell.find(": ");
  if (colon == 0 || colon > kLongestGroup || colon == std::string_view::npos) return {};
  const std::string_view group = cell.substr(0, colon);
  if (std::count(group.begin(), group.end(), ' ') > 5) return {};
  return {group, cell.substr(colon + 2)};
}

// The heading over a party's columns: a party's size, in digits or in a word ("3", "Three"),
// as "Three characters"; any other name as it stands, capitalised.
std::string PartyHeading(std::string_view group) {
  std::string name(group);
  if (std::all_of(group.begin(), group.end(), IsDigit)) name = NumberWord(std::stoi(name), false);
  for (int n = 1; n <= 12; ++n) {
    std::string word = NumberWord(n, false);
    if (name == word ||
        (IsUpper(name[0]) && name.substr(1) == word.substr(1) && name[0] == word[0] - 'a' + 'A')) {
      name = word + " characters";
      break;
    }
  }
  if (IsLower(name.front())) name.front() = static_cast<char>(name.front() - 'a' + 'A');
  return name;
}

// A header whose cells name a party ("3: won", "3: dead", "Six: won") is set on two rows:
// "Three characters" over its columns, and under it "Won", "Dead"; the other cells span both
// rows. False, and nothing written, for a header without such cells.
bool AppendGroupedHeader(std::string& html, const std::vector<std::string_view>& cells) {
  if (std::none_of(cells.begin(), cells.end(),
                   [](std::string_view cell) { return !HeaderGroup(cell).first.empty(); })) {
    return false;
  }
  std::string top = "<tr>";
  std::string under = "<tr>";
  for (std::size_t c = 0; c < cells.size();) {
    const std::string_view group = HeaderGroup(cells[c]).first;
    if (group.empty()) {
      AppendCell(top, "th", cells[c++], " scope=\"col\" rowspan=\"2\"");
      continue;
    }
    std::size_t span = 0;
    for (; c < cells.size() && HeaderGroup(cells[c]).first == group; ++c, ++span) {
      std::string what(HeaderGroup(cells[c]).second);
      if (!what.empty() && what.front() >= 'a' && what.front() <= 'z') what.front() -= 'a' - 'A';
      AppendCell(under, "th", what, " scope=\"col\"");
    }
    const std::string name = PartyHeading(group);
    std::string attribute = " scope=\"colgroup\" colspan=\"";
    attribute += std::to_string(span);
    attribute += "\"";
    AppendCell(top, "th", name, attribute);
  }
  html += "<thead>";
  html += top;
  html += "</tr>\n";
  html += under;
  html += "</tr></thead>\n";
  return true;
}

void AppendTable(std::string& html, std::span<const std::string_view> rows,
                 const std::string& caption = {}) {
  const bool wide = !rows.empty() && Cells(rows.front()).size() >= kWideTableColumns;
  html += wide ? "<table class=\"wide\">\n" : "<table>\n";
  if (!caption.empty()) html += "<caption>" + EscapeHtml(caption) + "</caption>\n";
  // A body row's first cell that repeats the one above is printed once, spanning those rows.
  const auto first = [&](std::size_t i) {
    const auto cells = Cells(rows[i]);
    return cells.empty() ? std::string_view() : std::string_view(cells.front());
  };
  std::size_t i = 0;
  if (!rows.empty() && AppendGroupedHeader(html, Cells(rows.front()))) i = 1;
  for (; i < rows.size(); ++i) {
    if (i == 0) html += "<thead>";
    if (i == 1) html += "<tbody>\n";
    html += "<tr>";
    const auto cells = Cells(rows[i]);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (i == 0) {
        AppendCell(html, "th", cells[c], " scope=\"col\"");
        continue;
      }
      if (c == 0 && !first(i).empty()) {
        if (i > 1 && first(i - 1) == first(i)) continue;
        std::size_t span = 1;
        while (i + span < rows.size() && first(i + span) == first(i)) ++span;
        if (span > 1) {
          std::string attribute = " rowspan=\"";
          attribute += std::to_string(span);
          attribute += "\"";
          AppendCell(html, "td", cells[c], attribute);
          continue;
        }
      }
      AppendCell(html, "td", cells[c]);
    }
    html += "</tr>";
    if (i == 0) html += "</thead>";
    html += "\n";
  }
  if (rows.size() > 1) html += "</tbody>\n";
  html += "</table>\n";
}

// The appendix's sections follow one another like the rooms, as many to a page as fit whole.
constexpr double kSectionHeadingHeight = 54;  // "Appendix A" over the 16 pt heading and its rule
constexpr double kSectionGap = 20;            // the space after a section
constexpr double kTableGap = 16;              // the space above and below a table
constexpr double kCellPadding = 3.5;          // a cell's padding and rule, above and below
constexpr std::size_t kCellChars = 2;         // a cell's padding and rules, left and right
// A table's line, in characters of its 9 pt type: each cell wraps at its own width, word by
// word, as WrappedLines counts, so the line is taken nearer the 104 that it holds than
// kBodyLineChars is.
constexpr std::size_t kTableLineChars = 100;
constexpr double kTableLine = 11.7;  // 9 pt type, 1.3 apart
// The sections' text is set a little smaller than the rooms', in 9.5 pt type.
constexpr double kAppendixLine = 13.3;          // 9.5 pt type, 1.4 apart
constexpr double kAppendixParagraphGap = 5.7;   // the space after a paragraph
constexpr std::size_t kAppendixLineChars = 90;  // a line of text holds about 99
constexpr std::size_t kRuleLineChars = 84;      // a rule's text, beside its number

// The lines a text takes when wrapped word by word at `width` characters.
std::size_t WrappedLines(std::string_view text, std::size_t width) {
  std::size_t lines = 1;
  std::size_t used = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::size_t word = end - at;
    if (used > 0 && used + 1 + word > width) {
      ++lines;
      used = word;
    } else {
      used += (used > 0 ? 1 : 0) + word;
    }
    at = end + 1;
  }
  return lines;
}

// A table's height: its columns share the line as a browser shares it, each at least as wide
// as its longest word and the rest of the line given in proportion to what its longest cell
// lacks; a row is as tall as its cell of the most lines.
double TableHeight(std::span<const std::string_view> rows) {
  std::vector<std::size_t> shortest;  // each column's longest word
  std::vector<std::size_t> longest;   // each column's longest cell
  for (std::string_view row : rows) {
    const std::vector<std::string_view> cells = Cells(row);
    if (cells.size() > longest.size()) {
      longest.resize(cells.size());
      shortest.resize(cells.size());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
      longest[i] = std::max(longest[i], cells[i].size());
      for (std::size_t at = 0; at < cells[i].size();) {
        std::size_t end = cells[i].find(' ', at);
        if (end == std::string_view::npos) end = cells[i].size();
        shortest[i] = std::max(shortest[i], end - at);
        at = end + 1;
      }
    }
  }
  const std::size_t line = kTableLineChars - kCellChars * longest.size();
  std::size_t least = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < longest.size(); ++i) {
    least += shortest[i];
    most += longest[i];
  }
  std::vector<std::size_t> widths = longest;
  if (most > line) {
    const std::size_t spare = line > least ? line - least : 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      widths[i] =
          shortest[i] + (most > least ? spare * (longest[i] - shortest[i]) / (most - least) : 0);
    }
  }
  double height = kTableGap + kBodyLine;  // the caption's line
  for (std::string_view row : rows) {
    const std::vector<std::string_view> cells = Cells(row);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      lines = std::max(lines, WrappedLines(cells[i], std::max<std::size_t>(widths[i], 1)));
    }
    height += static_cast<double>(lines) * kTableLine + kCellPadding;
  }
  return height;
}

// How much of a page an appendix section takes, in points.
double SectionHeight(std::size_t index, const AppendixSection& section) {
  const bool rules = IsRulesSection(index, section);
  double height = kSectionHeadingHeight + kSectionGap;
  const std::span<const std::string_view> paragraphs = section.paragraphs;
  for (std::size_t p = 0; p < paragraphs.size();) {
    if (!IsTableRow(paragraphs[p])) {
      for (std::string_view part : SplitAtLabels(paragraphs[p++])) {
        height += TextHeight(part, rules ? kRuleLineChars : kAppendixLineChars, kAppendixLine) +
                  kAppendixParagraphGap;
      }
      continue;
    }
    std::size_t end = p;
    while (end < paragraphs.size() && IsTableRow(paragraphs[end])) ++end;
    height += TableHeight(paragraphs.subspan(p, end - p));
    p = end;
  }
  return height;
}

// The sections of each page of the appendix, by index: the first section (the rules at the
// table) on pages of its own, which the rule tables follow as that section's tables, then the
// other sections.
struct AppendixLayout {
  std::vector<std::vector<std::size_t>> rules;
  std::vector<std::vector<std::size_t>> rest;
};
AppendixLayout AppendixPages(std::span<const AppendixSection> sections) {
  AppendixLayout layout;
  if (sections.empty()) return layout;
  const std::array<double, 1> first = {SectionHeight(0, sections[0])};
  layout.rules = FillPages(first, 0, kSectionGap);
  std::vector<double> heights;
  for (std::size_t i = 1; i < sections.size(); ++i) {
    heights.push_back(SectionHeight(i, sections[i]));
  }
  for (std::vector<std::size_t>& page : FillPages(heights, 0, kSectionGap)) {
    for (std::size_t& i : page) ++i;
    layout.rest.push_back(std::move(page));
  }
  return layout;
}

// The section's rules as a list under the numbers the rooms cite them by ("A3"); a paragraph
// that is no rule stands between the list's parts.
void AppendRules(std::string& html, std::size_t index, std::span<const std::string_view> rules) {
  bool listing = false;
  for (const NumberedRule& rule : NumberRules(AppendixLetter(index), rules)) {
    if (rule.number.empty()) {
      if (listing) html += "</ol>\n";
      listing = false;
      for (std::string_view part : SplitAtLabels(rule.text)) AppendParagraph(html, part);
      continue;
    }
    if (!listing) html += "<ol class=\"rules\">\n";
    listing = true;
    html += "<li id=\"rule-" + rule.number + "\"><span class=\"rule-number\">" + rule.number +
            "</span><div>\n";
    for (std::string_view part : SplitAtLabels(rule.text)) AppendParagraph(html, part);
    html += "</div></li>\n";
  }
  if (listing) html += "</ol>\n";
}

void AppendSavingThrows(std::string& html);
void AppendToHit(std::string& html);

void AppendAppendixPages(std::string& html, std::span<const AppendixSection> sections,
                         const std::vector<std::vector<std::size_t>>& pages, int* tableNumber) {
  for (std::size_t page = 0; page < pages.size(); ++page) {
    OpenPage(html, "appendix");
    for (std::size_t i : pages[page]) {
      html += "<article class=\"appendix-part\">\n<p class=\"part\">" + AppendixName(i) + "</p>\n";
      AppendHeading(html, "h2", sections[i].heading);
      if (IsRulesSection(i, sections[i])) {
        AppendRules(html, i, sections[i].paragraphs);
      } else {
        html += ParagraphsHtml(sections[i].paragraphs, sections[i].heading, tableNumber);
      }
      html += "</article>\n";
    }
    ClosePage(html);
  }
}

// The appendix: its first section (the rules at the table), the saving-throw and to-hit tables
// as that section's tables, then the other sections.
void AppendAppendix(std::string& html, std::span<const AppendixSection> sections) {
  int tableNumber = 3;  // after the saving throws' and the to-hit rolls'
  const AppendixLayout layout = AppendixPages(sections);
  AppendAppendixPages(html, sections, layout.rules, &tableNumber);
  AppendSavingThrows(html);
  AppendToHit(html);
  AppendAppendixPages(html, sections, layout.rest, &tableNumber);
}

// A4 pages; the map's page lies on its side. Every part begins a page; the rooms share pages,
// and so do the appendix's sections, each kept whole; no table breaks. The measures of the room
// and appendix layout above follow the sizes given here.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 18mm 20mm 20mm;
  @bottom-center { content: counter(page); font: 9pt "DejaVu Serif", Georgia, serif; } }
@page title { @bottom-center { content: none; } }
html { font: 10pt/1.4 "DejaVu Serif", Georgia, serif; color: #000; background: #fff;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; padding: 2em 1.5em; }
.page { max-width: 42em; margin: 0 auto 3em; break-inside: avoid; }
.page + .page { break-before: page; }
h1 { font-size: 28pt; letter-spacing: 0.05em; line-height: 1.2; margin: 0 0 0.6em;
  text-wrap: balance; }
h2 { font-size: 16pt; margin: 0 0 0.8em; padding-bottom: 0.2em; border-bottom: 1.5pt solid; }
h3 { font-size: 13pt; margin: 0 0 0.5em; padding-bottom: 0.1em; border-bottom: 0.5pt solid; }
p { margin: 0 0 0.6em; text-align: justify; hyphens: manual; }
p.stats { font-family: "DejaVu Sans Mono", monospace; font-size: 9pt; text-align: left;
  padding: 0.3em 0.6em; border-left: 3pt solid #888; background: #f2f2f2; }
p.part { font-variant: small-caps; letter-spacing: 0.1em; margin: 0; }
.room { break-inside: avoid; margin: 0 0 1.6em; }
.appendix-part { break-inside: avoid; margin: 0 0 20pt; }
.appendix-part p:not(.part) { font-size: 9.5pt; }
caption { caption-side: top; text-align: left; font-style: italic; padding: 0 0 0.2em; }
.read-aloud { border: 1pt solid #000; background: #ececec; padding: 0.45em 0.8em 0.1em;
  margin: 0 0 0.8em; font-style: italic; }
.title-page { page: title; text-align: center; padding-top: 35mm; }
.title-page .subtitle { font-size: 14pt; margin: 0 0 1em; text-align: center; }
.contents { list-style: none; padding: 0; margin: 25mm auto 0; max-width: 38em;
  text-align: left; }
.contents li.table { padding-left: 1.5em; }
.contents li { display: flex; justify-content: space-between; gap: 1em;
  border-bottom: 0.5pt dotted #666; padding: 0.15em 0; }
.title-page .module-code { font-size: 12pt; font-weight: bold; letter-spacing: 0.2em;
  text-align: center; margin: 0 0 8mm; }
.credit-block { margin: 95mm auto 0; max-width: 40em; font-size: 10pt; }
.credit-block p { text-align: center; margin: 0 0 0.4em; }
.credit-block .publisher { font-style: italic; }
.credit-block .edition { font-size: 9pt; }
.contents-page h2 { text-align: center; margin-top: 25mm; }
.colophon { margin: 8mm 0 0; padding: 3mm 0 0; border-top: 0.5pt solid; font-size: 8pt;
  line-height: 1.35; break-inside: avoid; }
.colophon p { margin: 0; text-align: left; }
.title-reverse { display: flex; flex-direction: column; min-height: 235mm; }
.title-reverse .colophon { margin-top: auto; }
td[rowspan] { vertical-align: top; white-space: nowrap; }
.alternate { break-inside: avoid; margin: 0 0 0.6em; }
.alternate > p { margin-bottom: 0.3em; }
.alternate > :last-child { margin-bottom: 0; }
.read-aloud.alternate-text { margin: 0 0 0.6em 1.5em; padding: 0.25em 0.7em 0.05em;
  font-size: 9.5pt; }
.read-aloud.alternate-text p { margin-bottom: 0.3em; }
.rules { list-style: none; padding: 0; margin: 0; }
.rules li { display: flex; gap: 0.6em; break-inside: avoid; }
.rules .rule-number { flex: 0 0 2.2em; font-weight: bold; }
.rules li > div { flex: 1; }
.map-figure { margin: 0; }
svg.map-plan { display: block; width: 100%; height: auto;
  font: 11px "DejaVu Sans", Arial, sans-serif; }
.map-plan .room-numbers, .map-label { font-family: "DejaVu Sans Condensed", "DejaVu Sans",
  Arial, sans-serif; font-stretch: condensed; font-weight: bold; }
.map-plan .room-numbers { font-size: 13px; }
.map-note { text-align: center; font-size: 9pt; margin: 2mm 0 0; text-wrap: pretty; }
.map-plan .key { fill: none; stroke: #000; stroke-width: 0.8; }
.map-plan .key-title { font-weight: bold; }
.map-plan .north { fill: #000; stroke: #000; stroke-width: 1.2; }
.map-plan .north-letter { font-size: 14px; font-weight: bold; stroke: none; }
.map-plan .scale .dark { fill: #000; stroke: #000; stroke-width: 0.8; }
.map-plan .scale .light { fill: #fff; stroke: #000; stroke-width: 0.8; }
@media print {
  body { padding: 0; }
  .page { margin: 0; max-width: none; }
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
.appendix-part table { font-size: 9pt; line-height: 1.3; }
.to-hit { font-size: 9pt; line-height: 1.25; }
.appendix-part table.wide { font-size: 8pt; width: 100%; }
table.wide td, table.wide th { padding: 0.1em 0.3em; }
.to-hit td, .to-hit th { padding: 0.1em 0.3em; }
)";

}  // namespace

std::size_t LabelLength(std::string_view text) {
  constexpr std::size_t kLongestLabel = 72;
  constexpr std::size_t kLongestStateLabel = 200;  // its brackets say when the state holds
  constexpr int kMostWords = 4;                    // outside its brackets
  constexpr int kMostStateWords = 8;               // a state's label before its text to read
  if (text.empty() || !IsUpper(text[0])) return 0;
  int depth = 0;        // of brackets
  bool quoted = false;  // inside double quotes
  int words = 1;
  for (std::size_t at = 0; at < text.size() && at <= kLongestStateLabel; ++at) {
    const char ch = text[at];
    if (ch == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      if (--depth < 0) return 0;
    } else if (depth > 0) {
      continue;  // a bracket holds anything: "(Rooms #1 to #6; every part: Appendix D)"
    } else if (ch == ':') {
      // The colon ends the label when the text ends or a blank follows it ("10:30" is a time).
      if (at + 1 < text.size() && text[at + 1] != ' ') return 0;
      // A state's label may be longer: "After the gong or a retreat: read "..."".
      const std::string_view after = text.substr(at + 1);
      const bool state = after == " read" || after.starts_with(" read \"");
      if ((words > kMostWords || at > kLongestLabel) && !state) return 0;
      return at + 1;
    } else if (ch == ' ') {
      if (at + 1 < text.size() && text[at + 1] != '(' && ++words > kMostStateWords) return 0;
    } else if (ch == '#' || IsDigit(ch)) {
      // A room's number only as a label of its own: "Room #4:".
      if (!text.starts_with("Room #") || at < 5) return 0;
      if (ch == '#' && at != 5) return 0;
    } else if (!IsLetter(ch) && ch != '\'' && ch != '-') {
      return 0;  // a sentence, not a label: "In the orcs' rooms, Rooms #1 to #6:"
    }
  }
  return 0;
}

std::vector<NumberedRule> NumberRules(char letter, std::span<const std::string_view> paragraphs) {
  // The number a paragraph opens with ("A3 ", "A3. ", "A3: ", "(A3) ", "Rule A3: ") or that
  // its label holds ("Morale (A3):"), as "A3", and the paragraph without it.
  const auto numberAt = [&](std::string_view text, std::size_t at) -> std::size_t {
    if (at + 1 >= text.size() || text[at] != letter || !IsDigit(text[at + 1])) return 0;
    std::size_t end = at + 1;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - at;
  };
  std::vector<NumberedRule> rules;
  bool numbered = false;  // the text numbers its rules itself
  for (std::string_view paragraph : paragraphs) {
    NumberedRule rule{{}, std::string(paragraph)};
    std::string_view text = paragraph;
    if (text.starts_with("Rule ")) text.remove_prefix(5);
    const bool bracketed = text.starts_with('(');
    const std::size_t digits = numberAt(text, bracketed ? 1 : 0);
    const std::size_t after = digits + (bracketed ? 2 : 0);
    if (digits > 0 && (!bracketed || (after <= text.size() && text[after - 1] == ')'))) {
      rule.number = std::string(text.substr(bracketed ? 1 : 0, digits));
      std::string_view rest = text.substr(after);
      if (rest.starts_with('.') || rest.starts_with(':')) rest.remove_prefix(1);
      rule.text = std::string(Trim(rest));
    } else if (const std::size_t label = LabelLength(paragraph); label > 0) {
      const std::size_t open = paragraph.substr(0, label).rfind(" (");
      const std::size_t inner = open == std::string_view::npos ? 0 : numberAt(paragraph, open + 2);
      if (inner > 0 && paragraph[open + 2 + inner] == ')') {
        rule.number = std::string(paragraph.substr(open + 2, inner));
        rule.text = std::string(paragraph.substr(0, open)) +
                    std::string(paragraph.substr(open + 3 + inner));
      }
    }
    numbered = numbered || !rule.number.empty();
    rules.push_back(std::move(rule));
  }
  if (!numbered) {
    int next = 1;
    for (NumberedRule& rule : rules) {
      if (LabelLength(rule.text) > 0) rule.number = letter + std::to_string(next++);
    }
  }
  return rules;
}

std::vector<TextPiece> ReadAloudPieces(std::string_view text) {
  constexpr std::string_view kRead = "read \"";
  std::vector<TextPiece> pieces;
  std::size_t from = 0;  // the start of the text not yet in a piece
  std::string lead;      // the text before the next box, "read" included
  for (std::size_t at = text.find(kRead); at != std::string_view::npos;
       at = text.find(kRead, at + 1)) {
    if ((at > 0 && text[at - 1] != ' ') || InsideQuotes(text, at)) continue;
    const std::size_t open = at + kRead.size() - 1;
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;
    lead = Trim(text.substr(from, open - from));
    std::size_t rest = close + 1;
    while (rest < text.size() &&
           (text[rest] == ' ' || text[rest] == '.' || text[rest] == ',' || text[rest] == ';')) {
      ++rest;
    }
    // What the rest's first sentence says of the reading ("instead.", a rule's number "(A4)")
    // goes with the lead-in.
    if (rest < text.size() && !IsUpper(text[rest])) {
      std::size_t end = rest;
      while (end < text.size() && !(StartsSentence(text, end) && end > rest)) ++end;
      lead += ' ';
      lead += Trim(text.substr(rest, end - rest));
      rest = end;
    }
    pieces.push_back({lead, false});
    pieces.push_back({std::string(Trim(text.substr(open + 1, close - open - 1))), true});
    from = rest;
    at = rest > 0 ? rest - 1 : 0;
  }
  if (from < text.size() || pieces.empty()) {
    const std::string_view tail = Trim(text.substr(from));
    if (!tail.empty() || pieces.empty()) pieces.push_back({std::string(tail), false});
  }
  return pieces;
}

bool IsStatisticsLine(std::string_view text) {
  const std::size_t label = LabelLength(text);
  if (label == 0) return false;
  const std::string_view rest = Trim(text.substr(label));
  return rest.size() > 3 && rest.starts_with("AC ") && (IsDigit(rest[3]) || rest[3] == '-');
}

PrintedText LayOutScreenText(std::span<const std::string_view> lines) {
  PrintedText text;
  std::string paragraph;
  std::vector<std::string>* into = &text.paragraphs;
  // A paragraph ends where a label starts one of its sentences: each label begins its own.
  const auto close = [&] {
    for (std::string_view part : SplitAtLabels(paragraph)) into->emplace_back(part);
    paragraph.clear();
  };
  bool readingAloud = false;  // in the run of read-aloud lines below the title
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (readingAloud && !IsReadAloudLine(lines[i])) {
      close();
      into = &text.paragraphs;
      readingAloud = false;
    }
    const std::string_view line = Trim(lines[i]);
    if (line.empty()) {
      close();
      continue;
    }
    if (text.title.empty() && i + 1 < lines.size() && IsUnderline(lines[i + 1]) &&
        !IsUnderline(line)) {
      close();
      text.title = line;
      ++i;
      if (i + 1 < lines.size() && IsReadAloudLine(lines[i + 1])) {
        into = &text.readAloud;
        readingAloud = true;
      }
      continue;
    }
    const bool quoting = InsideQuotes(paragraph, paragraph.size());  // a quote wraps on
    if (!quoting && LabelLength(line) > 0) close();
    if (paragraph.empty()) {
      paragraph = line;
    } else if (paragraph.size() >= 2 && paragraph.back() == '-' &&
               IsLetter(paragraph[paragraph.size() - 2]) && IsLower(line[0])) {
      paragraph += line;  // a word broken after its hyphen
    } else {
      paragraph += ' ';
      paragraph += line;
    }
    if (!quoting && IsStatisticsLine(paragraph) && line.back() != ',') close();
  }
  close();
  return text;
}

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
  return ParagraphsHtml(paragraphs, {}, nullptr);
}

std::string ParagraphsHtml(std::span<const std::string_view> paragraphs, std::string_view heading,
                           int* tableNumber) {
  std::string html;
  int ofSection = 0;
  for (std::size_t p = 0; p < paragraphs.size();) {
    if (!IsTableRow(paragraphs[p])) {
      for (std::string_view part : SplitAtLabels(paragraphs[p++])) AppendParagraph(html, part);
      continue;
    }
    std::size_t end = p;
    while (end < paragraphs.size() && IsTableRow(paragraphs[end])) ++end;
    std::string caption;
    if (tableNumber != nullptr) caption = TableCaption((*tableNumber)++, heading, ++ofSection);
    AppendTable(html, paragraphs.subspan(p, end - p), caption);
    p = end;
  }
  return html;
}

std::vector<std::string> KeyParagraphs(std::string_view key) {
  std::vector<std::string> paragraphs;
  std::string paragraph;
  const auto close = [&] {
    if (!paragraph.empty()) paragraphs.push_back(std::move(paragraph));
    paragraph.clear();
  };
  while (!key.empty()) {
    const std::size_t end = std::min(key.find('\n'), key.size());
    const std::string_view line = Trim(key.substr(0, end));
    key.remove_prefix(std::min(end + 1, key.size()));
    if (line.empty()) {
      close();
      continue;
    }
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += line;
  }
  close();
  return paragraphs;
}

std::string RoomHtml(int number, std::span<const std::string_view> lines, std::string_view key) {
  const PrintedRoom room = LayOutRoom(lines, key);
  std::string html = "<article class=\"room\" id=\"room-" + std::to_string(number) + "\">\n";
  AppendHeading(html, "h3",
                room.screen.title.empty() ? "Room #" + std::to_string(number) : room.screen.title);
  if (!room.screen.readAloud.empty()) {
    html += "<div class=\"read-aloud\">\n";
    for (const std::string& paragraph : room.screen.readAloud) AppendParagraph(html, paragraph);
    html += "</div>\n";
  }
  for (const std::string& paragraph : room.paragraphs)
    AppendParagraph(html, paragraph, room.labels);
  html += "</article>\n";
  return html;
}

double RoomPrintHeight(std::span<const std::string_view> lines, std::string_view key) {
  return RoomHeight(LayOutRoom(lines, key));
}

ModulePages ModuleDocumentPages() {
  return ModuleDocumentPages(RoomKey);
}

ModulePages ModuleDocumentPages(RoomKeys keys) {
  if (keys.size() != RoomText.size()) throw std::invalid_argument("a key for every room");
  ModulePages pages;
  pages.background = 4;  // after the title page, its reverse and the contents
  pages.map = pages.background + 1;
  const std::vector<std::vector<int>> roomPages = RoomPages(keys);
  for (std::size_t page = 0; page < roomPages.size(); ++page) {
    for (std::size_t i = 0; i < roomPages[page].size(); ++i) {
      pages.rooms.push_back(pages.map + 1 + static_cast<int>(page));
    }
  }
  const AppendixLayout layout = AppendixPages(ModuleAppendix());
  int next = pages.rooms.back() + 1;
  const auto place = [&](const std::vector<std::vector<std::size_t>>& group) {
    for (const std::vector<std::size_t>& page : group) {
      for (std::size_t i : page) {
        if (i < ModuleAppendix().size()) pages.appendix.push_back(next);
      }
      ++next;
    }
  };
  place(layout.rules);
  pages.savingThrows = next++;
  pages.toHit = next++;
  place(layout.rest);
  pages.total = next - 1;
  return pages;
}

std::string ModuleDocumentHtml(std::span<const std::string_view> titleBox) {
  return ModuleDocumentHtml(titleBox, RoomKey);
}

std::string ModuleDocumentHtml(std::span<const std::string_view> titleBox, RoomKeys keys) {
  const ModulePages pages = ModuleDocumentPages(keys);
  const std::span<const AppendixSection> appendix = ModuleAppendix();
  std::string html;
  html.reserve(96 * 1024);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + EscapeHtml(DocumentTitle(titleBox)) + "</title>\n";
  html += "<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n";
  AppendTitlePage(html, titleBox, pages, appendix);
  AppendBackground(html);
  AppendMap(html);
  AppendRooms(html, keys);
  AppendAppendix(html, appendix);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace ironmaw
