/*
 * Checks how screen text becomes the printable HTML module, from single helpers up to a real
 * print. The first tests feed literal lines to the helpers that lay out paragraphs, escape HTML
 * and write tables. The fixture then exports the map as PNG bytes, builds the whole document from
 * them once, and lets its tests search that shared string for rooms, credits, rule tables and the
 * embedded picture. Its last test writes the same HTML to a temporary folder, has Chromium print
 * it to PDF, and reads the PDF back with pdftotext and pdfimages to check it page by page.
 */
#include "shell/ModuleDocument.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/MapExport.h"
#include "shell/Program.h"
#include "text/Appendix.h"
#include "text/Background.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

namespace fs = std::filesystem;

// ---- Screen text to paragraphs ---------------------------------------------------------------

TEST(ModuleDocumentText, LaysOutScreenLinesAsTitleAndParagraphs) {
  // One screenful and the layout expected of it; `what` names the rule at stake and is printed
  // when the case fails.
  struct Case {
    const char* what;
    std::vector<std::string_view> lines;
    std::string title;
    std::vector<std::string> paragraphs;
  };
  // Joining puts one blank between lines, even where a line already ends in one: "Three orcs sit
  // at a " and "table." give "sit at a table." A line ending in a hyphen after a letter joins
  // without a blank, so "south-" and "west" give "south-west", while a hyphen after a digit keeps
  // it, so "1-" and "4" give "1- 4".
  const Case cases[] = {
      {"filler rows and the underline go, lines join, a row of one blank parts paragraphs",
       {" ", " ", "Room #2: Guard Room", "------------------", "Three orcs sit at a ", "table.",
        " ", "Treasure: 30 copper", "pieces.", " ", " "},
       "Room #2: Guard Room",
       {"Three orcs sit at a table.", "Treasure: 30 copper pieces."}},
      {"a heading with leading blanks, empty lines part paragraphs",
       {"          BACKGROUND", "          ----------", "First", "paragraph.", "", "Second.", ""},
       "BACKGROUND",
       {"First paragraph.", "Second."}},
      {"no underline: no title, and a line of dashes alone is text",
       {"", "", "FOR THE GAME MASTER ONLY: the orcs", "are not alone.", "", "----"},
       "",
       {"FOR THE GAME MASTER ONLY: the orcs are not alone.", "----"}},
      {"a room number and a word broken across lines",
       {"The only way out is back to Room", "#3, past the south-", "west corner and 1-", "4 orcs."},
       "",
       {"The only way out is back to Room #3, past the south-west corner and 1- 4 orcs."}},
      {"a label opens a paragraph; a statistics line stands alone",
       {"A bronze gong.", "Orc (3): AC 6, HD 1, hp 6/5/3, Att 1, Dmg 1-8 (sword)",
        "He sleeps most of the day.", "Tactics: one orc", "beats the gong."},
       "",
       {"A bronze gong.", "Orc (3): AC 6, HD 1, hp 6/5/3, Att 1, Dmg 1-8 (sword)",
        "He sleeps most of the day.", "Tactics: one orc beats the gong."}},
      {"a statistics line that ends in a comma goes on",
       {"Vesk (1): AC 4, HD 3, hp 15,", "Att 1, Dmg 2-7 (mace)", "He wears chain mail."},
       "",
       {"Vesk (1): AC 4, HD 3, hp 15, Att 1, Dmg 2-7 (mace)", "He wears chain mail."}},
      {"no label: a colon after a sentence, a long lead-in, a time",
       {"He wears a symbol. Spells:", "fear and hold.",
        "At the far end of the long hall lies the door:", "it is shut. At 10:30 the",
        "guard changes."},
       "",
       {"He wears a symbol. Spells: fear and hold. At the far end of the long hall lies the door: "
        "it is shut. At 10:30 the guard changes."}},
  };
  for (const Case& c : cases) {
    const PrintedText text = LayOutScreenText(c.lines);
    EXPECT_EQ(text.title, c.title) << c.what;
    EXPECT_EQ(text.paragraphs, c.paragraphs) << c.what;
  }
}

// The accepted lines share one shape: a name, a count in brackets, a colon, then "AC" with a
// number, which may be negative. The rejected ones each break one part of it: no AC after the
// label, AC followed by a word, or a label that comes after a finished sentence.
TEST(ModuleDocumentText, TellsStatisticsLines) {
  EXPECT_TRUE(IsStatisticsLine("Orc (4): AC 7 (no armour on), HD 1, hp 6/5/3/2"));
  EXPECT_TRUE(IsStatisticsLine("Giant centipede (1d4): AC 9, HD 1, hp 3 each"));
  EXPECT_TRUE(IsStatisticsLine("Gorund (1): AC -1, HD 2"));
  EXPECT_FALSE(IsStatisticsLine("Tactics: the orcs tip the table over"));
  EXPECT_FALSE(IsStatisticsLine("Treasure: AC armour worth 50 gold pieces"));
  EXPECT_FALSE(IsStatisticsLine("He hides. Armour: AC 6"));  // after a sentence, not a label
}

// The ampersand must not be escaped a second time inside the references just written: "<" has to
// come out as "&lt;", not as "&amp;lt;".
TEST(ModuleDocumentText, EscapesHtml) {
  EXPECT_EQ(EscapeHtml("<b>Grukk's \"axe\" & shield</b>"),
            "&lt;b&gt;Grukk&#39;s &quot;axe&quot; &amp; shield&lt;/b&gt;");
}

// Neighbouring paragraphs that start with a bar form one table, whose first row becomes the
// heading. An ordinary paragraph closes the table, so the bars after "Tactics:" start a second one
// with its own heading. The closing bar of a row is optional: "| 5-6 | nothing |" gives two cells,
// just as "| 1-4 | orcs & rats" does.
TEST(ModuleDocumentText, WritesParagraphsAndTableRows) {
  const std::vector<std::string_view> paragraphs = {"Roll 1d6 <every> hour.",
                                                    "| d6 | Encounter",
                                                    "| 1-4 | orcs & rats",
                                                    "| 5-6 | nothing |",
                                                    "Tactics: they run.",
                                                    "| Day | Zombies |",
                                                    "| 1 | 6 |"};
  EXPECT_EQ(ParagraphsHtml(paragraphs),
            "<p>Roll 1d6 &lt;every&gt; hour.</p>\n"
            "<table>\n"
            "<thead><tr><th scope=\"col\">d6</th><th scope=\"col\">Encounter</th></tr></thead>\n"
            "<tbody>\n"
            "<tr><td>1-4</td><td>orcs &amp; rats</td></tr>\n"
            "<tr><td>5-6</td><td>nothing</td></tr>\n"
            "</tbody>\n"
            "</table>\n"
            "<p><b>Tactics:</b> they run.</p>\n"
            "<table>\n"
            "<thead><tr><th scope=\"col\">Day</th><th scope=\"col\">Zombies</th></tr></thead>\n"
            "<tbody>\n"
            "<tr><td>1</td><td>6</td></tr>\n"
            "</tbody>\n"
            "</table>\n");
}

// ---- The document ------------------------------------------------------------------------------

// A fresh, empty folder, removed afterwards.
class TemporaryFolder {
 public:
  // mkdtemp writes the chosen name over the six X's, so it needs a writable string. Failure throws
  // because a fatal gtest assertion returns from its function and cannot be used in a constructor.
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ironmaw-module-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // Runs on each way out of the test's scope, so a failed ASSERT, which returns early, still
  // removes the folder.
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty string, which lets failure messages print a log that
// may not exist.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The map picture as the program exports it.
std::string MapPng() {
  std::string png;
  std::string error;
  // The qualified name is needed: plain MapPng would find the function being defined here, which
  // hides the exporter of the same name in the enclosing namespace.
  if (!ironmaw::MapPng(png, error)) throw std::runtime_error(error);
  return png;
}

// The room's title line as the table holds it: the line that starts "Room #n:".
std::string RoomTitleLine(int room) {
  // The colon is part of the search, so that room 1 does not match a line starting "Room #10:".
  // Rooms count from 1 and the table from 0. Without a matching line the result is empty, which
  // the caller has to check.
  const std::string start = "Room #" + std::to_string(room) + ":";
  for (std::string_view line : RoomText[room - 1]) {
    if (line.starts_with(start)) return std::string(line);
  }
  return {};
}

class ModuleDocumentTest : public ::testing::Test {
 protected:
  // gtest calls this once before the first test of the fixture, so the map is drawn and the
  // document built a single time. The picture comes first because the document is made from it.
  static void SetUpTestSuite() {
    png_ = new std::string(MapPng());
    html_ = new std::string(ModuleDocumentHtml(*png_));
  }
  static void TearDownTestSuite() {
    delete html_;
    delete png_;
  }
  // Handed out as const, since the tests share one document and a change made by one would reach
  // the next.
  static const std::string& Html() { return *html_; }
  static const std::string& Png() { return *png_; }

 private:
  static std::string* png_;
  static std::string* html_;
};

std::string* ModuleDocumentTest::png_ = nullptr;
std::string* ModuleDocumentTest::html_ = nullptr;

TEST_F(ModuleDocumentTest, HoldsEveryRoomInOrderEachInItsOwnSection) {
  // Each search starts behind the previous room's heading, so a room that is present but too early
  // in the document is not found and fails like a missing one.
  std::size_t at = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string title = RoomTitleLine(room);
    ASSERT_FALSE(title.empty()) << "room " << room;
    // The opening tag and the heading are searched as one string, which proves that the title
    // starts a section and does not merely occur somewhere.
    const std::string section = "<section class=\"page room\">\n<h2>" + EscapeHtml(title) + "</h2>";
    const std::size_t found = Html().find(section, at);
    ASSERT_NE(found, std::string::npos) << "room " << room << " missing or out of order";
    at = found + section.size();
  }
}

TEST_F(ModuleDocumentTest, TitlePageHasEachCreditLineAsAParagraphOfItsOwn) {
  const std::size_t page = Html().find("<section class=\"page title-page\">");
  ASSERT_NE(page, std::string::npos);
  // Cutting out the title page first keeps a credit line printed elsewhere in the document from
  // passing the test.
  const std::size_t end = Html().find("</section>", page);
  const std::string title = Html().substr(page, end - page);
  for (std::string_view line : CreditLines) {
    EXPECT_NE(title.find("<p>" + EscapeHtml(line) + "</p>"), std::string::npos) << line << "\n"
                                                                                << title;
  }
}

TEST_F(ModuleDocumentTest, TextIsTheProgramsOwnTableEscaped) {
  // Every paragraph of every room and background page, as the tables hold it today.
  std::vector<PrintedText> texts = {LayOutScreenText(BackgroundPage1),
                                    LayOutScreenText(BackgroundPage2)};
  for (const RoomBlock& room : RoomText) texts.push_back(LayOutScreenText(room));
  for (const PrintedText& text : texts) {
    for (const std::string& paragraph : text.paragraphs) {
      // A colon within the first 40 characters is taken for a label. For "Tactics: one orc beats
      // the gong." the search is for " one orc beats the gong.", with its leading blank, because a
      // closing bold tag stands between the colon and that blank in the page. If the colon is not
      // a label after all, the rest is still the paragraph's tail and is found too.
      const std::size_t colon = paragraph.find(": ");
      // The label, if any, is set in bold: look for the text after it.
      const std::string rest =
          colon == std::string::npos || colon > 40 ? paragraph : paragraph.substr(colon + 1);
      // The closing tag ties the match to the paragraph's end, so a paragraph that is cut short or
      // runs into the next one fails.
      EXPECT_NE(Html().find(EscapeHtml(rest) + "</p>"), std::string::npos) << paragraph;
    }
  }
  // An apostrophe of the tables reaches the page as a character reference, never raw in text.
  EXPECT_NE(Html().find("Orc Leader&#39;s Room"), std::string::npos);
  EXPECT_EQ(Html().find("Leader's"), std::string::npos);
}

TEST_F(ModuleDocumentTest, NeedsNothingFromOutside) {
  // The text tables are escaped, so a pattern with "<" can match real markup but not the module's
  // prose.
  for (const char* outside : {"http:", "https:", "<script", "<link", "@import", "url(", "src=\"/",
                              "<iframe", "<object"}) {
    EXPECT_EQ(Html().find(outside), std::string::npos) << outside;
  }
  // The one picture is the map, embedded.
  const std::string src = "src=\"data:image/png;base64,";
  const std::size_t first = Html().find("src=\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(Html().compare(first, src.size(), src), 0);
  EXPECT_EQ(Html().find("src=\"", first + 1), std::string::npos);
}

TEST_F(ModuleDocumentTest, EmbedsTheMapPixelSharpAtTwiceItsSize) {
  // The 7 is the length of "base64,". A double quote is not a base64 digit, so the next one closes
  // the attribute.
  const std::size_t start = Html().find("base64,") + 7;
  const std::size_t end = Html().find('"', start);
  const std::string encoded = Html().substr(start, end - start);
  // Decode the data URI and compare it with the exported picture.
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string decoded;
  unsigned bits = 0;
  int count = 0;
  for (char ch : encoded) {
    if (ch == '=') break;
    // Each digit adds six bits at the low end, and as soon as eight are waiting the oldest eight
    // leave as a byte. With "TW", 19 and 22 make 19 * 64 + 22 = 1238 with 12 bits waiting; 1238 >>
    // 4 is 77, the letter M, and 4 bits stay for the next byte. Bits already used shift out of the
    // top, which is harmless in an unsigned number.
    bits = bits << 6 | static_cast<unsigned>(kDigits.find(ch));
    count += 6;
    if (count >= 8) {
      count -= 8;
      decoded += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  EXPECT_EQ(decoded, Png());
  // The size on the page is double the picture's own, 1280 by 800 for one of 640 by 400, so the
  // browser has to enlarge it; the pixelated rule below keeps it from smoothing the edges.
  EXPECT_NE(Html().find("width=\"" + std::to_string(2 * kMapPngWidth) + "\" height=\"" +
                        std::to_string(2 * kMapPngHeight) + "\""),
            std::string::npos);
  EXPECT_NE(Html().find("image-rendering: pixelated"), std::string::npos);
}

TEST_F(ModuleDocumentTest, ShowsTheRuleTablesByLevelBand) {
  // Fighters of level 0 save on 16, 17, 18, 20, 19; fighters of 17 and up need -6 against AC 10
  // (base 3); monsters of 16 hit dice and more need 5 against AC 2 (base 6).
  for (const char* row : {
           "<td>0</td><td>16</td><td>17</td><td>18</td><td>20</td><td>19</td>",
           "<td>17 and up</td><td>-6</td>",
           "<td>16 and up</td><td>-3</td><td>-2</td><td>-1</td><td>0</td><td>1</td><td>2</td>"
           "<td>3</td><td>4</td><td>5</td>",
           "<td>2-3+</td><td>6</td>",
       }) {
    // The cells of a row run from AC 10 downwards and the number needed rises by one per step: for
    // 16 hit dice and up, -3 at AC 10 becomes -3 + 8 = 5 at AC 2.
    EXPECT_NE(Html().find(row), std::string::npos) << row;
  }
}

TEST_F(ModuleDocumentTest, RefusesAPictureThatIsNotAPng) {
  EXPECT_THROW(ModuleDocumentHtml(""), std::invalid_argument);
  // Long enough to hold PNG's eight-byte signature, so this case shows that the bytes themselves
  // are looked at and not just the length.
  EXPECT_THROW(ModuleDocumentHtml("GIF89a and some more bytes here"), std::invalid_argument);
}

// ---- In a real browser
// ---------------------------------------------------------------------------

// The first executable called `name` on PATH, or an empty path.
fs::path FindProgram(const std::string& name) {
  // An unset PATH is read as an empty one: the loop finds no folders and the result is the empty
  // path.
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry between two colons stands for the current folder, by the old Unix rule.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Runs a program with standard output to `output` and standard error to `errors`, stopped by
// `timeout` after two minutes. Returns its exit status, or -1.
int RunProgramFor(const std::vector<std::string>& arguments, const fs::path& output,
                  const fs::path& errors) {
  std::vector<std::string> command = {"timeout", "120"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `command`, so they are taken once the vector has its
  // final size; growing it later could move the strings. execvp needs the null pointer to find the
  // end of the list.
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The child leaves with _exit, which skips the exit handlers and the output buffers it
    // inherited from the test program. The statuses follow the shell's custom: 126 for a program
    // that could not be started properly, 127 for one not found.
    if (!freopen(output.c_str(), "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal has no exit status and counts as -1. When `timeout` stops the
  // program it exits with 124 itself, so callers that expect 0 see both as failures.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text with every run of white space made one blank.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const bool blank = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
    if (blank) {
      // A blank is written only after a word, so leading white space vanishes; one trailing blank
      // may remain and is removed after the loop.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The last `count` words of a text.
std::string LastWords(const std::string& text, int count) {
  std::size_t at = text.size();
  // Each round steps back to the blank before the next word. For "the orcs are not alone." and a
  // count of 2, `at` goes from 23 to 16 to 12, and the text from 13 on is "not alone." With fewer
  // words than asked for, the search runs out and the whole text is returned. Words must be parted
  // by single blanks, as Squeezed leaves them.
  for (int i = 0; i < count && at != std::string::npos && at > 0; ++i) at = text.rfind(' ', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

TEST_F(ModuleDocumentTest, PrintsEachPartOnItsPagesInChromium) {
  const fs::path chromium = FindProgram("chromium");
  if (chromium.empty()) {
    GTEST_SKIP() << "chromium is not installed (tools/install-packages.sh test installs it); "
                    "the printed document is not checked";
  }
  TemporaryFolder folder;
  const fs::path html = folder.path() / "module.html";
  const fs::path pdf = folder.path() / "module.pdf";
  // A profile inside the temporary folder keeps the run apart from the user's own browser settings
  // and is removed with it.
  const fs::path profile = folder.path() / "profile";
  fs::create_directory(profile);
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // Chromium opens it.
  std::ofstream(html, std::ios::binary) << Html();

  std::vector<std::string> arguments = {chromium.string(),
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--disable-dev-shm-usage",
                                        "--user-data-dir=" + profile.string(),
                                        "--no-pdf-header-footer",
                                        "--print-to-pdf=" + pdf.string()};
  if (geteuid() == 0) arguments.push_back("--no-sandbox");  // its sandbox refuses root
  arguments.push_back("file://" + html.string());
  const fs::path log = folder.path() / "chromium.log";
  ASSERT_EQ(RunProgramFor(arguments, folder.path() / "chromium.out", log), 0) << ReadFile(log);
  ASSERT_TRUE(fs::exists(pdf)) << ReadFile(log);

  const fs::path text = folder.path() / "module.txt";
  ASSERT_EQ(RunProgramFor({"pdftotext", pdf.string(), text.string()}, folder.path() / "out", log),
            0)
      << "pdftotext (poppler-utils) failed: " << ReadFile(log);
  // pdftotext ends every page with a form feed.
  std::vector<std::string> pages;
  std::istringstream all(ReadFile(text));
  // Squeezing the white space removes the line breaks of the print, so a sentence can be searched
  // however the page wraps it.
  for (std::string page; std::getline(all, page, '\f');) pages.push_back(Squeezed(page));
  if (!pages.empty() && pages.back().empty()) pages.pop_back();

  // Title, two background pages, the map, a page per room, the two rule tables, a page per
  // appendix section.
  const std::span<const AppendixSection> appendix = ModuleAppendix();
  const std::size_t firstRoom = 5;
  // With ten rooms and three appendix sections, for example, the rooms would fill pages 5 to 14,
  // saving throws 15, to-hit rolls 16 and the appendix 17 to 19: 15 + 1 + 3 = 19 pages in all.
  const std::size_t savingThrows = firstRoom + kRoomCount;
  const std::size_t expected = savingThrows + 1 + appendix.size();
  ASSERT_EQ(pages.size(), expected)
      << "every part should fill one page: one that is too long (a room, an appendix section) "
         "runs on to the next, one that fails to begin a page shares one";
  // The program states its page numbers without printing, so they are held against the pages
  // Chromium really made.
  const ModulePages contents = ModuleDocumentPages();
  EXPECT_EQ(contents.firstRoom, static_cast<int>(firstRoom));
  EXPECT_EQ(contents.total, static_cast<int>(expected));

  // page(n) is printed page n, counted from 1.
  const auto page = [&](std::size_t n) -> const std::string& { return pages.at(n - 1); };
  EXPECT_NE(page(1).find("RAIDERS OF THE IRONMAW CLAN"), std::string::npos);
  // Looks for the title, the first 30 characters and the last four words on one page. A text too
  // long for its page would leave its last words on the next, and that search would fail.
  const auto expectWhole = [&](std::size_t n, const PrintedText& text) {
    ASSERT_FALSE(text.paragraphs.empty()) << "page " << n;
    EXPECT_NE(page(n).find(Squeezed(text.title)), std::string::npos) << "page " << n;
    const std::string first = Squeezed(text.paragraphs.front()).substr(0, 30);
    EXPECT_NE(page(n).find(first), std::string::npos) << "page " << n << ": " << first;
    const std::string last = LastWords(Squeezed(text.paragraphs.back()), 4);
    EXPECT_NE(page(n).find(last), std::string::npos)
        << "page " << n << " lacks \"" << last << "\": cut or moved\n"
        << page(n);
  };
  expectWhole(2, LayOutScreenText(BackgroundPage1));
  expectWhole(3, LayOutScreenText(BackgroundPage2));
  EXPECT_NE(page(4).find("The dungeon map"), std::string::npos);
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::size_t n = firstRoom + static_cast<std::size_t>(room) - 1;
    expectWhole(n, LayOutScreenText(RoomText[room - 1]));
    for (int other = 1; other <= kRoomCount; ++other) {
      if (other == room) continue;
      // The full title line is searched, so a passing mention such as "back to Room #3" does not
      // count as another room's title.
      EXPECT_EQ(page(n).find(RoomTitleLine(other)), std::string::npos)
          << "room " << other << "'s title on room " << room << "'s page";
    }
  }
  EXPECT_NE(page(savingThrows).find("Saving throws"), std::string::npos);
  EXPECT_NE(page(savingThrows).find("21 and up"), std::string::npos);  // the table's last band
  EXPECT_NE(page(savingThrows + 1).find("To-hit rolls"), std::string::npos);
  EXPECT_NE(page(savingThrows + 1).find("16 and up"), std::string::npos);  // the last band
  for (std::size_t i = 0; i < appendix.size(); ++i) {
    const std::size_t n = savingThrows + 2 + i;
    EXPECT_NE(page(n).find(Squeezed(appendix[i].heading)), std::string::npos) << "page " << n;
    // Without paragraphs there is no last one to take, and the heading alone is checked.
    if (appendix[i].paragraphs.empty()) continue;
    const std::string_view lastParagraph = appendix[i].paragraphs.back();
    if (lastParagraph.starts_with("| ")) continue;  // a table row: its cells lie apart
    const std::string last = LastWords(Squeezed(lastParagraph), 4);
    EXPECT_NE(page(n).find(last), std::string::npos) << "page " << n << ": " << last;
  }

  // The map page holds one picture: the map at its own 640x400 pixels, not scaled in the file.
  const fs::path images = folder.path() / "images.txt";
  // Limits the listing to page 4, the map's page; with -list, pdfimages prints a table of the
  // pictures and extracts nothing.
  ASSERT_EQ(RunProgramFor({"pdfimages", "-list", "-f", "4", "-l", "4", pdf.string()}, images, log),
            0)
      << ReadFile(log);
  std::istringstream list(ReadFile(images));
  std::string line;
  std::getline(list, line);  // the heading
  std::getline(list, line);  // the rule under it
  std::vector<std::string> rows;
  while (std::getline(list, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u) << ReadFile(images);
  std::istringstream fields(rows.front());
  std::string pageNumber, number, type;
  int width = 0, height = 0;
  // The columns are read in the order pdfimages prints them; the first three are there to reach
  // the width and height.
  fields >> pageNumber >> number >> type >> width >> height;
  EXPECT_EQ(width, kMapPngWidth);
  EXPECT_EQ(height, kMapPngHeight);
}

}  // namespace
}  // namespace ironmaw
