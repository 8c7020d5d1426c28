#include "document/ModuleDocument.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/PrintedMap.h"
#include "text/Appendix.h"
#include "text/Background.h"
#include "text/RoomKey.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

namespace fs = std::filesystem;

// ---- Screen text to paragraphs ---------------------------------------------------------------

TEST(ModuleDocumentText, LaysOutScreenLinesAsTitleReadAloudTextAndParagraphs) {
  struct Case {
    const char* what;
    std::vector<std::string_view> lines;
    std::string title;
    std::vector<std::string> readAloud;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"filler rows and the underline go, lines join, a row of one blank parts paragraphs",
       {" ", " ", "Room #2: Guard Room", "------------------", "Three orcs sit at a ", "table.",
        " ", "Treasure: 30 copper", "pieces.", " ", " "},
       "Room #2: Guard Room",
       {},
       {"Three orcs sit at a table.", "Treasure: 30 copper pieces."}},
      {"the indented run right below the underline is read aloud; the first line in the first "
       "column ends it",
       {" ", "Room #2: Guard Room", "------------------", "  Three orcs dice for copper at",
        "  a table. A gong hangs by the door.", "Orc (3): AC 6, HD 1", "Tactics: one runs",
        "  to the gong."},
       "Room #2: Guard Room",
       {"Three orcs dice for copper at a table. A gong hangs by the door."},
       {"Orc (3): AC 6, HD 1", "Tactics: one runs to the gong."}},
      {"a blank row ends the read-aloud run too",
       {"Room #5: Store", "--------------", "  Sacks of grain.", " ", "  Crates of ale."},
       "Room #5: Store",
       {"Sacks of grain."},
       {"Crates of ale."}},
      {"indented lines with no underline above are not read aloud",
       {"  Sacks of grain.", "Crates of ale."},
       "",
       {},
       {"Sacks of grain. Crates of ale."}},
      {"a heading with leading blanks, empty lines part paragraphs",
       {"          BACKGROUND", "          ----------", "First", "paragraph.", "", "Second.", ""},
       "BACKGROUND",
       {},
       {"First paragraph.", "Second."}},
      {"no underline: no title, and a line of dashes alone is text",
       {"", "", "FOR THE GAME MASTER ONLY: the orcs", "are not alone.", "", "----"},
       "",
       {},
       {"FOR THE GAME MASTER ONLY: the orcs are not alone.", "----"}},
      {"a room number and a word broken across lines",
       {"The only way out is back to Room", "#3, past the south-", "west corner and 1-", "4 orcs."},
       "",
       {},
       {"The only way out is back to Room #3, past the south-west corner and 1- 4 orcs."}},
      {"a label opens a paragraph; a statistics line stands alone",
       {"A bronze gong.", "Orc (3): AC 6, HD 1, hp 6/5/3, Att 1, Dmg 1-8 (sword)",
        "He sleeps most of the day.", "Tactics: one orc", "beats the gong."},
       "",
       {},
       {"A bronze gong.", "Orc (3): AC 6, HD 1, hp 6/5/3, Att 1, Dmg 1-8 (sword)",
        "He sleeps most of the day.", "Tactics: one orc beats the gong."}},
      {"a statistics line that ends in a comma goes on",
       {"Vesk (1): AC 4, HD 3, hp 15,", "Att 1, Dmg 2-7 (mace)", "He wears chain mail."},
       "",
       {},
       {"Vesk (1): AC 4, HD 3, hp 15, Att 1, Dmg 2-7 (mace)", "He wears chain mail."}},
      {"a label after a sentence inside a line opens a paragraph too",
       {"He wears a symbol. Spells:", "fear and hold.", "Tactics: he waits. Small party: one",
        "orc. Lock: none. Treasure: 5 gp. Exits: east."},
       "",
       {},
       {"He wears a symbol.", "Spells: fear and hold.", "Tactics: he waits.",
        "Small party: one orc.", "Lock: none.", "Treasure: 5 gp.", "Exits: east."}},
      {"a label with a colon in its brackets opens a paragraph; one inside quotes does not",
       {"Dead orcs: slain today; at midnight Gorund takes them.",
        "Wandering monsters (Rooms #1 to #6; every part: Appendix D): each half hour",
        "roll 1d6. Warned (a fight in Room #1): read \"Three orcs. Swords: drawn,",
        "Shields: up.\" They are not surprised."},
       "",
       {},
       {"Dead orcs: slain today; at midnight Gorund takes them.",
        "Wandering monsters (Rooms #1 to #6; every part: Appendix D): each half hour roll 1d6.",
        "Warned (a fight in Room #1): read \"Three orcs. Swords: drawn, Shields: up.\" They are "
        "not surprised."}},
      {"no new paragraph: a long lead-in, a time, a colon inside a sentence",
       {"At the far end of the long hall lies the door:", "it is shut. At 10:30 the",
        "guard changes. Three orcs, Exits: none."},
       "",
       {},
       {"At the far end of the long hall lies the door: it is shut. At 10:30 the guard changes. "
        "Three orcs, Exits: none."}},
  };
  for (const Case& c : cases) {
    const PrintedText text = LayOutScreenText(c.lines);
    EXPECT_EQ(text.title, c.title) << c.what;
    EXPECT_EQ(text.readAloud, c.readAloud) << c.what;
    EXPECT_EQ(text.paragraphs, c.paragraphs) << c.what;
  }
}

TEST(ModuleDocumentText, TellsLabels) {
  struct Case {
    std::string_view text;
    std::size_t label;  // its length, colon included; 0 for none
  };
  const Case cases[] = {
      {"Exits: west, Room #1", 6},
      {"Exits:", 6},
      {"Wandering monsters: roll 1d6", 19},
      {"Room #4: the cook", 8},
      {"Orc (3): AC 6", 8},
      {"Giant centipede (1d4): AC 9", 22},
      {"Zombie (4, +1 a day): AC 8", 21},
      {"The clan's day: by night they raid", 15},  // Appendix C's paragraphs
      {"Small parties: two orcs", 14},
      {"The raising: at midnight", 12},
      {"The gong is heard in Rooms #1 to #6: Room #3's orcs", 0},  // a sentence, not a label
      {"In Rooms #7 to #11: the rats", 0},
      {"FOR THE GAME MASTER ONLY: the orcs", 0},
      {"exits: west", 0},             // not capitalised
      {"At 10:30 the guard", 0},      // a time
      {"Exits:west", 0},              // no blank after the colon
      {"He hides. Armour: AC 6", 0},  // the label follows a sentence, not the text's start
      {"Orc (3: AC 6", 0},
      {"Treasure", 0},
      // The first colon outside brackets and quotes ends a label, whatever its brackets hold.
      {"Wandering monsters (Rooms #1 to #6; every part: Appendix D): each half hour", 60},
      {"Warned (a fight or noise in Room #1): read \"Three orcs wait.\"", 37},
      {"Spells (once a day each, in order, at one foe in 60 feet): hold", 58},
      {"Cry \"Halt: who goes\": they shout it", 21},  // the colon in quotes is not the end
      {"Hit rolls of foes: every foe", 18},
      {"Won in one round: the party", 17},
      {"Five or six: Vesk stands with him", 12},
      {"Grukk's guards: two", 15},
      {"Three first-level characters: a fighter", 29},
      {"The gong is heard here: Room #3's orcs", 0},          // five words: a sentence
      {"Wandering monsters (Rooms #1 to #6: every part", 0},  // its bracket never closes
      {"Rooms #1 to #6: orcs", 0},
      {"Watch: \"Halt", 6},
      // A state's label before its text to read may be longer.
      {"After the gong or a retreat: read \"A fire smoulders.\"", 28},
      {"At midnight or after a retreat: read", 31},
      {"After the gong or a retreat: the orcs", 0},
      {"One two three four five six seven eight nine: read \"x\"", 0},
      // Its brackets may say at length when the state holds; another label's may not.
      {"Empty (at midnight, while he moves the dead from Room #1 to Room #7; after a retreat): "
       "read \"x\"",
       86},
      {"Empty (at midnight, while he moves the dead from Room #1 to Room #7; after a retreat): "
       "no one",
       0},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelLength(c.text), c.label) << c.text;
}

TEST(ModuleDocumentText, TellsStatisticsLines) {
  EXPECT_TRUE(IsStatisticsLine("Orc (4): AC 7 (no armour on), HD 1, hp 6/5/3/2"));
  EXPECT_TRUE(IsStatisticsLine("Giant centipede (1d4): AC 9, HD 1, hp 3 each"));
  EXPECT_TRUE(IsStatisticsLine("Gorund (1): AC -1, HD 2"));
  EXPECT_FALSE(IsStatisticsLine("Tactics: the orcs tip the table over"));
  EXPECT_FALSE(IsStatisticsLine("Treasure: AC armour worth 50 gold pieces"));
  EXPECT_FALSE(IsStatisticsLine("He hides. Armour: AC 6"));  // after a sentence, not a label
}

TEST(ModuleDocumentText, PartsTheTextsToReadInEachStateFromTheGameMastersText) {
  struct Case {
    std::string_view paragraph;
    std::vector<TextPiece> pieces;
  };
  const Case cases[] = {
      {"Tactics: they wait.", {{"Tactics: they wait.", false}}},
      {"Warned (a fight or noise in Room #1): read \"Three orcs wait, swords drawn.\" They are "
       "not surprised.",
       {{"Warned (a fight or noise in Room #1): read", false},
        {"Three orcs wait, swords drawn.", true},
        {"They are not surprised.", false}}},
      // What the next sentence says of the reading stays with the lead-in.
      {"At night: read \"An ogre rises, club raised.\" instead. He is awake.",
       {{"At night: read instead.", false},
        {"An ogre rises, club raised.", true},
        {"He is awake.", false}}},
      // Any number of them, and a quote that is not to be read stays in the text.
      {"Gong: read \"Drums boom.\" After it, read \"Orcs run past.\" Bars \"read\" doors.",
       {{"Gong: read", false},
        {"Drums boom.", true},
        {"After it, read", false},
        {"Orcs run past.", true},
        {"Bars \"read\" doors.", false}}},
      // A rule's number after the text goes with the lead-in too.
      {"Guards (none for a small party): read \"Two orc guards stand by him.\" (A4)",
       {{"Guards (none for a small party): read (A4)", false},
        {"Two orc guards stand by him.", true}}},
      {"Broken: read \"no closing quote", {{"Broken: read \"no closing quote", false}}},
      {"Dawn: they wake; unread \"words\".", {{"Dawn: they wake; unread \"words\".", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAloudPieces(c.paragraph), c.pieces) << c.paragraph;
}

TEST(ModuleDocumentText, NumbersTheRulesAsTheTextDoesOrInOrder) {
  struct Case {
    const char* what;
    std::vector<std::string_view> paragraphs;
    std::vector<NumberedRule> rules;
  };
  const Case cases[] = {
      {"no numbers in the text: each labelled paragraph numbered in order",
       {"Rounds: a minute.", "The rest is advice.", "Morale: 2d6."},
       {{"A1", "Rounds: a minute."}, {"", "The rest is advice."}, {"A2", "Morale: 2d6."}}},
      {"the text's own numbers, in every form, kept and printed once",
       {"A1 Rounds: a minute.", "A2. Surprise: 1d6.", "(A4) Morale: 2d6.", "A5: Doors: 1-2.",
        "Sleepers (A7): +4.", "Rule A9: Oil: 2d6."},
       {{"A1", "Rounds: a minute."},
        {"A2", "Surprise: 1d6."},
        {"A4", "Morale: 2d6."},
        {"A5", "Doors: 1-2."},
        {"A7", "Sleepers: +4."},
        {"A9", "Oil: 2d6."}}},
      {"numbered text: an unnumbered paragraph gets no number of its own, nor another letter's",
       {"A1 Rounds: a minute.", "Healing: 1d3.", "B2 Oil: 2d6."},
       {{"A1", "Rounds: a minute."}, {"", "Healing: 1d3."}, {"", "B2 Oil: 2d6."}}},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberRules('A', c.paragraphs), c.rules) << c.what;
}

TEST(ModuleDocumentText, EscapesHtml) {
  EXPECT_EQ(EscapeHtml("<b>Grukk's \"axe\" & shield</b>"),
            "&lt;b&gt;Grukk&#39;s &quot;axe&quot; &amp; shield&lt;/b&gt;");
}

TEST(ModuleDocumentText, SetsEveryLabelInBoldAndNothingElse) {
  struct Case {
    std::string_view paragraph;
    std::string html;
  };
  const Case cases[] = {
      {"Treasure: 30 cp. Exits: west, Room #1.",
       "<p><b>Treasure:</b> 30&nbsp;cp.</p>\n<p><b>Exits:</b> west, Room&nbsp;#1.</p>\n"},
      {"The figures are per cent. Won: all foes down. Hit rolls of foes: the monsters' row.",
       "<p>The figures are per cent.</p>\n<p><b>Won:</b> all foes down.</p>\n"
       "<p><b>Hit rolls of foes:</b> the monsters&#39; row.</p>\n"},
      {"The gong is heard in Rooms #1 to #6: Room #3's orcs come.",
       "<p>The gong is heard in Rooms&nbsp;#1 to #6: Room&nbsp;#3&#39;s orcs come.</p>\n"},
      {"He wears a symbol (a black hand). Spells: fear! Lock: none? Trap: a pit.",
       "<p>He wears a symbol (a black hand).</p>\n<p><b>Spells:</b> fear!</p>\n"
       "<p><b>Lock:</b> none?</p>\n<p><b>Trap:</b> a pit.</p>\n"},
      {"They flee (to Room #3.) Exits: east.",
       "<p>They flee (to Room&nbsp;#3.)</p>\n<p><b>Exits:</b> east.</p>\n"},
      {"Warned: read \"Three orcs. Swords: drawn.\"",  // a label inside quotes is read aloud
       "<div class=\"alternate\">\n<p><b>Warned:</b> read</p>\n<div class=\"read-aloud "
       "alternate-text\">\n<p>Three orcs. Swords: drawn.</p>\n</div>\n</div>\n"},
      {"In the orcs' rooms, Rooms #1 to #6: orcs. At 10:30 the guard changes.",
       "<p>In the orcs&#39; rooms, Rooms&nbsp;#1 to #6: orcs. At 10:30 the guard changes.</p>\n"},
      // A statistics line's fields never break inside: "Att 1 sword (1-8)" holds together.
      {"Orc (3): AC 6, HD 1, hp 6/5/3, Att 1 sword (1-8), in Room #2",
       "<p class=\"stats\"><b>Orc (3):</b> AC&nbsp;6, HD&nbsp;1, hp&nbsp;6/5/3, "
       "Att&nbsp;1&nbsp;sword&nbsp;(1-8), in&nbsp;Room&nbsp;#2</p>\n"},
      {"Three orcs, Exits: none", "<p>Three orcs, Exits: none</p>\n"},  // mid-sentence
      {"They wake by rule A4 (A3).", "<p>They wake by rule&nbsp;A4 (A3).</p>\n"},
      // A number keeps its unit, and an appendix its letter; "XP 15" and "1 in 6" break.
      {"In 3 rounds, 1d6 sp and 60 feet (Appendix B, Appendix Ex) for XP 15, 1 in 6.",
       "<p>In 3&nbsp;rounds, 1d6&nbsp;sp and 60&nbsp;feet (Appendix&nbsp;B, Appendix Ex) for XP "
       "15, 1 in 6.</p>\n"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> paragraphs = {c.paragraph};
    EXPECT_EQ(ParagraphsHtml(paragraphs), c.html) << c.paragraph;
  }
}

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

// A first cell repeated down the rows prints once, spanning them; a lone one does not span.
TEST(ModuleDocumentText, SpansARepeatedFirstCellOverItsRows) {
  const std::vector<std::string_view> paragraphs = {
      "| Where | What |", "| Rooms #1 to #6 | gong |", "| Rooms #1 to #6 | shout |",
      "| Room #7 | nothing |", "| Rooms #1 to #6 | horn |"};
  EXPECT_EQ(ParagraphsHtml(paragraphs),
            "<table>\n"
            "<thead><tr><th scope=\"col\">Where</th><th scope=\"col\">What</th></tr></thead>\n"
            "<tbody>\n"
            "<tr><td rowspan=\"2\">Rooms #1 to #6</td><td>gong</td></tr>\n"
            "<tr><td>shout</td></tr>\n"
            "<tr><td>Room #7</td><td>nothing</td></tr>\n"
            "<tr><td>Rooms #1 to #6</td><td>horn</td></tr>\n"
            "</tbody>\n"
            "</table>\n");
}

// Header cells that name a party are grouped under it, its size in words, the others span both
// rows.
TEST(ModuleDocumentText, GroupsHeaderCellsByParty) {
  const std::vector<std::string_view> paragraphs = {"| Fight | 3: won | 3: in one round | 6: won |",
                                                    "| orcs | 80 | 10 | 100 |"};
  EXPECT_EQ(ParagraphsHtml(paragraphs),
            "<table>\n"
            "<thead><tr><th scope=\"col\" rowspan=\"2\">Fight</th>"
            "<th scope=\"colgroup\" colspan=\"2\">Three characters</th>"
            "<th scope=\"colgroup\" colspan=\"1\">Six characters</th></tr>\n"
            "<tr><th scope=\"col\">Won</th><th scope=\"col\">In one round</th>"
            "<th scope=\"col\">Won</th></tr></thead>\n"
            "<tbody>\n"
            "<tr><td>orcs</td><td>80</td><td>10</td><td>100</td></tr>\n"
            "</tbody>\n"
            "</table>\n");
  const std::vector<std::string_view> named = {
      "| Fight | Three and the man-at-arms: won | Three and the man-at-arms: dead | Six: won |",
      "| orcs | 80 | 10 | 100 |"};
  const std::string html = ParagraphsHtml(named);
  EXPECT_NE(html.find("<th scope=\"colgroup\" colspan=\"2\">Three and the man-at-arms</th>"
                      "<th scope=\"colgroup\" colspan=\"1\">Six characters</th></tr>\n"
                      "<tr><th scope=\"col\">Won</th><th scope=\"col\">Dead</th>"),
            std::string::npos)
      << html;
}

TEST(ModuleDocumentText, BoxesARoomsReadAloudText) {
  const std::vector<std::string_view> room = {
      " ",
      "Room #2: Guard Room",
      "-------------------",
      "  Three orcs dice for copper at a table; a",
      "  bronze gong hangs by the far door.",
      "Orc (3): AC 6, HD 1, hp 6/5/3",
      "Tactics: one runs to the gong. Exits: west.",
      " ",
  };
  EXPECT_EQ(RoomHtml(2, room),
            "<article class=\"room\" id=\"room-2\">\n"
            "<h3>Room #2: Guard Room</h3>\n"
            "<div class=\"read-aloud\">\n"
            "<p>Three orcs dice for copper at a table; a bronze gong hangs by the far door.</p>\n"
            "</div>\n"
            "<p class=\"stats\"><b>Orc (3):</b> AC&nbsp;6, HD&nbsp;1, hp&nbsp;6/5/3</p>\n"
            "<p><b>Tactics:</b> one runs to the gong.</p>\n"
            "<p><b>Exits:</b> west.</p>\n"
            "</article>\n");
  // A room without read-aloud text has no box; one without a title is named by its number.
  const std::vector<std::string_view> bare = {"Rats.", "Exits: none."};
  EXPECT_EQ(RoomHtml(7, bare),
            "<article class=\"room\" id=\"room-7\">\n"
            "<h3>Room #7</h3>\n"
            "<p>Rats.</p>\n"
            "<p><b>Exits:</b> none.</p>\n"
            "</article>\n");
}

TEST(ModuleDocumentText, PartsAKeyIntoParagraphs) {
  struct Case {
    const char* what;
    std::string_view key;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"no key", "", {}},
      {"a line of blanks parts paragraphs; a paragraph's lines join with a blank",
       "Two orcs lie\n  by the wall.\n   \nExits: west,\na door.",
       {"Two orcs lie by the wall.", "Exits: west, a door."}},
      {"blank lines at either end and runs of them count for nothing",
       "\n\n  Two orcs.\n\n\n\n[stat lines]\n\n",
       {"Two orcs.", "[stat lines]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyParagraphs(c.key), c.paragraphs) << c.what;
}

// A room with a key prints its title and box from the screen, then the key: labels bold only
// where a paragraph opens, its states' texts boxed, the screen's stat lines at the mark.
TEST(ModuleDocumentText, PrintsARoomFromItsKey) {
  const std::vector<std::string_view> room = {
      " ",
      "Room #2: Guard Room",
      "-------------------",
      "  Three orcs dice for copper at a table.",
      "Orc (3): AC 6, HD 1, hp 6/5/3",
      "Tactics: one runs to the gong. Exits: west.",
      "Rat (2): AC 7, HD 1/2, hp 2/1",
  };
  constexpr std::string_view kKey =
      "The orcs keep the watch day and night.\n"
      "\n"
      "[stat lines]\n"
      "\n"
      "Tactics: one runs 30 feet to the gong. Noise: it is\n"
      "heard in Room #3.\n"
      "\n"
      "Warned (after a fight in Room #1): read \"Three orcs wait,\n"
      "swords drawn.\" They are not surprised (A2).\n"
      "\n"
      "Exits: west, a door to Room #1.";
  EXPECT_EQ(RoomHtml(2, room, kKey),
            "<article class=\"room\" id=\"room-2\">\n"
            "<h3>Room #2: Guard Room</h3>\n"
            "<div class=\"read-aloud\">\n"
            "<p>Three orcs dice for copper at a table.</p>\n"
            "</div>\n"
            "<p>The orcs keep the watch day and night.</p>\n"
            "<p class=\"stats\"><b>Orc (3):</b> AC&nbsp;6, HD&nbsp;1, hp&nbsp;6/5/3</p>\n"
            "<p class=\"stats\"><b>Rat (2):</b> AC&nbsp;7, HD&nbsp;1/2, hp&nbsp;2/1</p>\n"
            "<p><b>Tactics:</b> one runs 30&nbsp;feet to the gong. Noise: it is heard in "
            "Room&nbsp;#3.</p>\n"
            "<div class=\"alternate\">\n"
            "<p><b>Warned (after a fight in Room&nbsp;#1):</b> read</p>\n"
            "<div class=\"read-aloud alternate-text\">\n<p>Three orcs wait, swords drawn.</p>\n"
            "</div>\n"
            "<p>They are not surprised (A2).</p>\n"
            "</div>\n"
            "<p><b>Exits:</b> west, a door to Room&nbsp;#1.</p>\n"
            "</article>\n");
  // An empty key prints the screen's lines.
  EXPECT_EQ(RoomHtml(2, room, ""), RoomHtml(2, room));
}

// ---- The document ------------------------------------------------------------------------------

// A title box of the title screen's shape: the title, the line under it over two rows, and the
// program's credits.
constexpr std::array<std::string_view, 12> kTitleBox = {
    " ***************************", " **                       **", " **   THE SUNKEN CRYPT    **",
    " **                       **", " **  A short adventure    **", " **  for two characters   **",
    " **                       **", " **  crypt version 2      **", " **  Made for a test.     **",
    " **                       **", " **  Free under a licence **", " ***************************",
};

// A fresh, empty folder, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ironmaw-module-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The room's title line as the table holds it: the line that starts "Room #n:".
std::string RoomTitleLine(int room) {
  const std::string start = "Room #" + std::to_string(room) + ":";
  for (std::string_view line : RoomText[room - 1]) {
    if (line.starts_with(start)) return std::string(line);
  }
  return {};
}

// The page's text without its bold and with its non-breaking spaces as blanks, so that text
// with a bold label reads on. Built afresh rather than by replacing in place, which g++'s
// Release build warns of as a false overlap.
std::string WithoutBold(const std::string& html) {
  std::string text;
  text.reserve(html.size());
  for (std::size_t at = 0; at < html.size();) {
    if (html.compare(at, 3, "<b>") == 0) {
      at += 3;
    } else if (html.compare(at, 4, "</b>") == 0) {
      at += 4;
    } else if (html.compare(at, 6, "&nbsp;") == 0) {
      text += ' ';
      at += 6;
    } else {
      text += html[at++];
    }
  }
  return text;
}

// ---- Printed keys of a test's own ------------------------------------------------------------

// Paragraphs of a room's key as the key writers write them: for the game master, the stat lines'
// mark, tactics, a state of the room to read instead, a trap, treasure and exits.
constexpr std::string_view kKeyOpening =
    "The chamber is what it seems: a long, low hall of old dressed stone, its ceiling\n"
    "blackened by the smoke of a hundred fires. The clan keeps the same rooms at every hour\n"
    "while the party is about, and nothing here changes at midnight. A character who stands at\n"
    "the door and listens for a round hears what the room holds (Appendix B); one who holds a\n"
    "light to the floor sees the tracks of many feet running to the east door and back, and\n"
    "the scuff marks where a heavy chest was dragged across the flagstones not long ago.";
constexpr std::string_view kKeyTactics =
    "Tactics: the creatures here fight where they stand for the first 2 rounds, then fall back\n"
    "towards the east door, each checking morale (A3) when the first of them falls. If the\n"
    "fight goes against them they flee to raise the alarm, and the rooms they reach are warned\n"
    "at once (Appendix B). They never leave a wounded companion behind while the party can see\n"
    "them, and they never follow a party that retreats beyond the door.";
constexpr std::string_view kKeyAlternate =
    "After a retreat (after the gong or a retreat): read \"The long, low hall of old dressed\n"
    "stone stands empty now; the fire is out and the benches lie overturned. Doors lead east\n"
    "and west, and a cold draught blows from the east door, which stands ajar.\"";
constexpr std::string_view kKeyTrap =
    "Trap: the east door is locked and trapped with a hidden needle (rule A5). A thief finds\n"
    "the needle on 1-2 on 1d6 a turn and removes it in 1 turn; anyone else who forces the door\n"
    "takes 1d4 damage and saves against poison (A6) or sleeps for 1d6 turns. Forcing the door\n"
    "takes 3 rounds and is heard in the next room.";
constexpr std::string_view kKeyTreasure =
    "Treasure: a leather purse with 12 gp and 30 sp hangs from a nail behind the door; a silver\n"
    "cup worth 25 gp stands on the table. The coins and the cup earn experience points as\n"
    "Appendix H says; nothing else here is worth the carrying.";
constexpr std::string_view kKeyExits =
    "Exits: east, a locked door to the next room (20 feet of corridor); west, a door to the\n"
    "long corridor, which runs 120 feet to Room #12; north, a narrow passage that climbs to\n"
    "the old corridor.";

// How much a test's key holds: nothing (the room prints its screen's lines), the opening and
// exits, those and tactics and a state of the room, or all of the paragraphs above.
enum class KeyLength { kNone, kShort, kMedium, kLong };

bool HasStatisticsLines(int room) {
  const std::vector<std::string> paragraphs = LayOutScreenText(RoomText[room - 1]).paragraphs;
  return std::any_of(paragraphs.begin(), paragraphs.end(),
                     [](const std::string& paragraph) { return IsStatisticsLine(paragraph); });
}

// A key for the room, the stat lines' mark in it where the room has stat lines; a long one
// runs to about 400 words, as many as a key writer gives the largest rooms.
std::string TestKey(int room, KeyLength length) {
  if (length == KeyLength::kNone) return {};
  std::vector<std::string_view> paragraphs = {kKeyOpening};
  if (HasStatisticsLines(room)) paragraphs.push_back(kStatLinesHere);
  if (length != KeyLength::kShort)
    paragraphs.insert(paragraphs.end(), {kKeyTactics, kKeyAlternate});
  if (length == KeyLength::kLong) {
    paragraphs.insert(paragraphs.end(), {kKeyTrap, kKeyTreasure, kKeyAlternate});
  }
  paragraphs.push_back(kKeyExits);
  std::string key;
  for (std::string_view paragraph : paragraphs) {
    if (!key.empty()) key += "\n\n";
    key += paragraph;
  }
  return key;
}

// Keys for every room, each of the given length.
struct TestKeys {
  std::vector<std::string> texts;
  std::vector<std::string_view> keys;
};
TestKeys MakeTestKeys(const std::function<KeyLength(int)>& lengthOf) {
  TestKeys keys;
  for (int room = 1; room <= kRoomCount; ++room)
    keys.texts.push_back(TestKey(room, lengthOf(room)));
  keys.keys.assign(keys.texts.begin(), keys.texts.end());
  return keys;
}

class ModuleDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { html_ = new std::string(ModuleDocumentHtml(kTitleBox)); }
  static void TearDownTestSuite() { delete html_; }
  static const std::string& Html() { return *html_; }

 private:
  static std::string* html_;
};

std::string* ModuleDocumentTest::html_ = nullptr;

TEST_F(ModuleDocumentTest, HoldsEveryRoomInOrder) {
  std::size_t at = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string title = RoomTitleLine(room);
    ASSERT_FALSE(title.empty()) << "room " << room;
    const std::string start = "<article class=\"room\" id=\"room-" + std::to_string(room) +
                              "\">\n<h3>" + EscapeHtml(title) + "</h3>";
    const std::size_t found = Html().find(start, at);
    ASSERT_NE(found, std::string::npos) << "room " << room << " missing or out of order";
    at = found + start.size();
  }
}

TEST_F(ModuleDocumentTest, TextIsTheProgramsOwnTableEscaped) {
  // Every paragraph of the background pages, as the tables hold it today; the rooms' are
  // checked by ExpectRoomsPrinted.
  std::vector<PrintedText> texts = {LayOutScreenText(BackgroundPage1),
                                    LayOutScreenText(BackgroundPage2)};
  const std::string html = WithoutBold(Html());
  for (const PrintedText& text : texts) {
    for (const auto* part : {&text.readAloud, &text.paragraphs}) {
      for (const std::string& paragraph : *part) {
        for (const TextPiece& piece : ReadAloudPieces(paragraph)) {
          // Appended rather than "literal" + temporary, which g++'s Release build warns of.
          std::string element = ">";
          element += EscapeHtml(piece.text);
          element += "</p>";
          EXPECT_NE(html.find(element), std::string::npos) << piece.text;
        }
      }
    }
  }
  // An apostrophe of the tables reaches the page as a character reference, never raw in text.
  EXPECT_NE(Html().find("Orc Leader&#39;s Room"), std::string::npos);
  EXPECT_EQ(Html().find("Leader's"), std::string::npos);
}

// The title page: the title, one subtitle and the credits, role by role, with no line of the
// program's; on its reverse, page 2, the imprint in a publisher's words, with the version and
// the licence the title box gives; then the contents. No imprint in the appendix.
TEST_F(ModuleDocumentTest, TitlePageGivesTitleSubtitleAndCreditsItsReverseTheImprint) {
  EXPECT_NE(Html().find("<title>THE SUNKEN CRYPT</title>"), std::string::npos);
  const std::string title = "<section class=\"page title-page\">";
  ASSERT_NE(
      Html().find(title +
                  "\n<p class=\"module-code\">IM1</p>\n"
                  "<h1>THE SUNKEN CRYPT</h1>\n"
                  "<p class=\"subtitle\">A short adventure for two characters</p>\n"
                  "<div class=\"credit-block\">\n"
                  "<p>Design, writing, editing and cartography by the developers of ironmaw</p>\n"
                  "<p class=\"publisher\">Published by the ironmaw project</p>\n"
                  "</div>\n</section>\n"
                  "<section class=\"page title-reverse\">\n<footer class=\"colophon\">\n"
                  "<p>THE SUNKEN CRYPT</p>\n"
                  "<p>Published by the ironmaw project, module IM1.</p>\n"
                  "<p>This printing was set by crypt 2, the game master&#39;s companion program "
                  "for the module, from its own text, tables and map.</p>\n"
                  "<p>Made for a test.</p>\n<p>Free to copy under a licence.</p>\n"),
      std::string::npos);
  const std::size_t imprint = Html().find("<footer class=\"colophon\">");
  const std::size_t end = Html().find("</footer>", imprint);
  EXPECT_EQ(Html().find("crypt 2,"), Html().find("crypt 2,", imprint))
      << "the version only in the imprint";
  EXPECT_EQ(Html().find("a licence."), Html().find("a licence.", imprint));
  EXPECT_EQ(Html().find("<section class=\"page contents-page\">"),
            Html().find("</section>\n", end) + std::string_view("</section>\n").size())
      << "the contents face the reverse";
  EXPECT_EQ(Html().find("<footer", end), std::string::npos) << "one imprint";
  // The imprint says how the pages were made in words: no command line prints.
  const std::string colophon = Html().substr(imprint, end - imprint);
  for (const char* command : {"--", "ironmaw -", "export"}) {
    EXPECT_EQ(colophon.find(command), std::string::npos) << command << "\n" << colophon;
  }
}

// The text between `open` and `close` at each place `open` stands in the html after `from`,
// with where it stands.
std::vector<std::pair<std::size_t, std::string>> Between(const std::string& html,
                                                         std::string_view open,
                                                         std::string_view close,
                                                         std::size_t from = 0) {
  std::vector<std::pair<std::size_t, std::string>> found;
  for (std::size_t at = html.find(open, from); at != std::string::npos;
       at = html.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    found.emplace_back(at, html.substr(start, html.find(close, start) - start));
  }
  return found;
}

// The contents name every part by its heading and every table by its caption, word for word,
// in the order they print: the background, the map and the key by their headings, each
// appendix section as "Appendix B: " and its heading, each table under its part.
TEST_F(ModuleDocumentTest, ContentsGiveEveryHeadingAndCaptionWordForWord) {
  const std::size_t start = Html().find("<section class=\"page contents-page\">");
  const std::size_t end = Html().find("</section>", start);
  std::vector<std::string> contents;
  for (const auto& [at, entry] : Between(Html(), "<li", "</span>", start)) {
    if (at > end) break;
    contents.push_back(entry.substr(entry.find("<span>") + std::string_view("<span>").size()));
  }
  std::vector<std::pair<std::size_t, std::string>> printed;
  for (const char* part : {"background", "map", "rooms"}) {
    const std::string page = "<section class=\"page " + std::string(part) + "\">\n<h2>";
    const auto headings = Between(Html(), page, "</h2>");
    ASSERT_FALSE(headings.empty()) << part;
    printed.push_back(headings.front());
  }
  for (const auto& [at, part] :
       Between(Html(), "<article class=\"appendix-part\">\n<p class=\"part\">", "</h2>")) {
    printed.emplace_back(at, part.substr(0, part.find("</p>")) + ": " +
                                 part.substr(part.find("<h2>") + std::string_view("<h2>").size()));
  }
  const auto captions = Between(Html(), "<caption>", "</caption>");
  printed.insert(printed.end(), captions.begin(), captions.end());
  std::sort(printed.begin(), printed.end());
  std::vector<std::string> expected;
  expected.reserve(printed.size());
  for (const auto& [at, text] : printed) expected.push_back(text);
  EXPECT_EQ(contents, expected);
  EXPECT_GE(captions.size(), 3U);
  // A table's line is set in under its part's.
  EXPECT_EQ(Between(Html().substr(start, end - start), "<li class=\"table\"><span>", "<").size(),
            captions.size());
}

// Each room's article, in order: its title, its box, then its key's paragraphs with the screen's
// statistics lines where the key marks them, each text to read in another state boxed under its
// label; or, for a room without a key, the screen's paragraphs. `apart` when no key repeats a
// paragraph of its screen: then none of the screen's paragraphs but its stat lines prints.
void ExpectRoomsPrinted(const std::string& html, RoomKeys keys, bool apart) {
  int boxed = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    const std::size_t start =
        html.find("<article class=\"room\" id=\"room-" + std::to_string(room) + "\">");
    ASSERT_NE(start, std::string::npos);
    const std::string article =
        WithoutBold(html.substr(start, html.find("</article>", start) - start));
    const PrintedText screen = LayOutScreenText(RoomText[room - 1]);
    std::size_t at = article.find("<h3>" + EscapeHtml(RoomTitleLine(room)) + "</h3>");
    ASSERT_NE(at, std::string::npos);
    // Each piece of text in order, boxed when it is to be read aloud.
    const auto expectNext = [&](const TextPiece& piece, std::string_view before) {
      std::string element(piece.readAloud ? "<div class=\"read-aloud alternate-text\">\n<p>"
                                          : before);
      element += EscapeHtml(piece.text);
      element += "</p>";
      const std::size_t found = article.find(element, at);
      EXPECT_NE(found, std::string::npos) << "missing or out of order: " << piece.text;
      if (found != std::string::npos) at = found;
      boxed += piece.readAloud ? 1 : 0;
    };
    if (!screen.readAloud.empty()) {
      EXPECT_NE(article.find("<div class=\"read-aloud\">\n<p>"), std::string::npos);
    }
    for (const std::string& paragraph : screen.readAloud) expectNext({paragraph, false}, ">");
    const std::vector<std::string> key = KeyParagraphs(keys[static_cast<std::size_t>(room - 1)]);
    for (const std::string& paragraph : key.empty() ? screen.paragraphs : key) {
      if (paragraph != kStatLinesHere) {
        for (const TextPiece& piece : ReadAloudPieces(paragraph)) expectNext(piece, ">");
        continue;
      }
      for (const std::string& stats : screen.paragraphs) {
        if (!IsStatisticsLine(stats)) continue;
        const std::size_t label = LabelLength(stats);
        expectNext({stats.substr(label), false},
                   "<p class=\"stats\">" + EscapeHtml(stats.substr(0, label)));
      }
    }
    if (key.empty() || !apart) continue;
    for (const std::string& paragraph : screen.paragraphs) {
      if (IsStatisticsLine(paragraph)) continue;
      for (const TextPiece& piece : ReadAloudPieces(paragraph)) {
        EXPECT_EQ(article.find(EscapeHtml(piece.text) + "</p>"), std::string::npos)
            << "the screen's text printed as well as the key's: " << piece.text;
      }
    }
  }
  EXPECT_GE(boxed, 2) << "the rooms give texts to read when warned, at night...";
}

TEST_F(ModuleDocumentTest, PrintsEveryRoomFromItsKeyOrItsScreen) {
  ExpectRoomsPrinted(Html(), RoomKey, false);
}

// Keys of a test's own, and rooms without one among them, which print as the screen has them.
TEST(ModuleDocumentKeys, PrintsEveryRoomFromItsKeyOrItsScreen) {
  const TestKeys keys = MakeTestKeys([](int room) { return static_cast<KeyLength>(room % 4); });
  ExpectRoomsPrinted(ModuleDocumentHtml(kTitleBox, keys.keys), keys.keys, true);
}

// However long its key, a room fits whole on one page: the page plan reckons no room of the
// program's keys, nor of a test's keys of about 400 words, taller than a page allows.
TEST(ModuleDocumentKeys, EveryRoomFitsOnOnePage) {
  const TestKeys longKeys = MakeTestKeys([](int) { return KeyLength::kLong; });
  for (int room = 1; room <= kRoomCount; ++room) {
    const auto i = static_cast<std::size_t>(room - 1);
    for (const std::string_view key : {RoomKey[i], longKeys.keys[i]}) {
      const double height = RoomPrintHeight(RoomText[i], key);
      EXPECT_LE(height, kRoomMostHeight)
          << "Room #" << room << " takes " << height << " points of the " << kRoomMostHeight
          << " a room may take: shorten its key by about "
          << (static_cast<int>((height - kRoomMostHeight) / 14) + 1) * 15
          << " words (lines of 14 points, 15 words)";
    }
  }
}

// Appendix A's rules print as a list under the numbers the rooms cite, each number once.
TEST_F(ModuleDocumentTest, NumbersTheRulesAtTheTable) {
  const AppendixSection& rules = ModuleAppendix().front();
  ASSERT_TRUE(rules.heading.starts_with("Rules"));
  std::size_t at = Html().find("<ol class=\"rules\">");
  ASSERT_NE(at, std::string::npos);
  int listed = 0;
  for (const NumberedRule& rule : NumberRules('A', rules.paragraphs)) {
    if (rule.number.empty()) continue;
    ++listed;
    const std::string item = "<li id=\"rule-" + rule.number + "\"><span class=\"rule-number\">" +
                             rule.number + "</span>";
    const std::size_t found = Html().find(item, at);
    ASSERT_NE(found, std::string::npos) << rule.number << " missing or out of order";
    EXPECT_EQ(Html().find(item, found + 1), std::string::npos) << rule.number << " twice";
    const std::string label = EscapeHtml(rule.text.substr(0, LabelLength(rule.text)));
    EXPECT_NE(Html().find("<b>" + label + "</b>", found), std::string::npos) << rule.number;
    at = found;
  }
  EXPECT_GE(listed, 10);
}

// The background's heading in the others' case, and its part for the players boxed as a room's
// text to read aloud is, up to the paragraph that opens the game master's.
TEST_F(ModuleDocumentTest, BoxesTheBackgroundsPartForThePlayers) {
  const std::size_t players = Html().find(
      "<section class=\"page background\">\n<h2>Background</h2>\n<div class=\"read-aloud\">\n<p>");
  EXPECT_NE(Html().find("</h3>\n<div class=\"read-aloud\">\n<p>"), std::string::npos)
      << "a room's box is the same";
  ASSERT_NE(players, std::string::npos);
  const std::size_t boxEnd = Html().find("</div>\n", players);
  EXPECT_EQ(Html().find("FOR THE GAME MASTER", players),
            boxEnd + std::string_view("</div>\n<p><b>").size())
      << "the box ends where the game master's part begins, its label bold";
}

// Every table has a caption, numbered in order from 1.
TEST_F(ModuleDocumentTest, CaptionsEveryTableInOrder) {
  int tables = 0;
  for (std::size_t at = Html().find("<table"); at != std::string::npos;
       at = Html().find("<table", at + 1)) {
    ++tables;
    const std::size_t open = Html().find('>', at) + 1;
    const std::string caption = "\n<caption>Table " + std::to_string(tables) + ": ";
    EXPECT_EQ(Html().compare(open, caption.size(), caption), 0) << "table " << tables;
  }
  EXPECT_GE(tables, 3);
}

TEST_F(ModuleDocumentTest, NeedsNothingFromOutside) {
  for (const char* outside : {"http:", "https:", "<script", "<link", "@import", "url(", "src=\"/",
                              "href=", "<iframe", "<object"}) {
    EXPECT_EQ(Html().find(outside), std::string::npos) << outside;
  }
  // No picture at all: the map is drawn in the page as lines.
  EXPECT_EQ(Html().find("src=\""), std::string::npos);
}

TEST_F(ModuleDocumentTest, DrawsThePrintedMapInThePage) {
  const std::size_t map = Html().find("<section class=\"page map\">");
  ASSERT_NE(map, std::string::npos);
  EXPECT_EQ(Html().find(PrintedMapSvg(), map), Html().find("<svg", map));
  EXPECT_EQ(Html().find("<img"), std::string::npos);
}

// The rule tables are lettered: the tables of Appendix A, between its rules and Appendix B.
TEST_F(ModuleDocumentTest, SetsTheRuleTablesAsTheTablesOfTheFirstAppendix) {
  const std::size_t rules = Html().find("<p class=\"part\">Appendix A</p>\n<h2>");
  const std::size_t saves = Html().find("<p class=\"part\">Appendix A</p>\n<h2>Saving throws</h2>");
  const std::size_t hits = Html().find("<p class=\"part\">Appendix A</p>\n<h2>To-hit rolls</h2>");
  const std::size_t next = Html().find("<p class=\"part\">Appendix B</p>");
  ASSERT_NE(rules, std::string::npos);
  ASSERT_NE(saves, std::string::npos);
  ASSERT_NE(hits, std::string::npos);
  EXPECT_LT(rules, saves);
  EXPECT_LT(saves, hits);
  EXPECT_TRUE(next == std::string::npos || hits < next);
  EXPECT_LT(Html().rfind("<article class=\"room\"", saves), saves);
  const ModulePages pages = ModuleDocumentPages();
  EXPECT_GT(pages.savingThrows, pages.appendix.front());
  if (pages.appendix.size() > 1) {
    EXPECT_LT(pages.toHit, pages.appendix[1]);
  }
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
    EXPECT_NE(Html().find(row), std::string::npos) << row;
  }
}

// ---- In a real browser
// ---------------------------------------------------------------------------

// The first executable called `name` on PATH, or an empty path.
fs::path FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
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
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (!freopen(output.c_str(), "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text with every run of white space made one blank.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const bool blank = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
    if (blank) {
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
  for (int i = 0; i < count && at != std::string::npos && at > 0; ++i) at = text.rfind(' ', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

// A grey picture read from a binary PGM file (what pdftoppm -gray writes), or an empty one.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::string pixels;
};

GreyPicture ReadPgm(const fs::path& path) {
  std::istringstream in(ReadFile(path));
  std::string magic;
  GreyPicture picture;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  if (magic != "P5" || maximum != 255 || picture.width <= 0 || picture.height <= 0) return {};
  in.get();  // the one blank after the header
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  if (!in.read(picture.pixels.data(), static_cast<std::streamsize>(picture.pixels.size()))) {
    return {};
  }
  return picture;
}

// A document printed by headless Chromium into `folder`: module.pdf, and its pages' text.
struct PrintedDocument {
  fs::path pdf;
  std::vector<std::string> pages;  // each page's text, white space squeezed
  // page(n) is printed page n, counted from 1.
  // page(n) is printed page n, counted from 1; empty past the last.
  std::string page(int n) const {
    return n >= 1 && static_cast<std::size_t>(n) <= pages.size()
               ? pages[static_cast<std::size_t>(n - 1)]
               : std::string();
  }
};

PrintedDocument PrintInChromium(const fs::path& chromium, const std::string& document,
                                const fs::path& folder) {
  PrintedDocument printed;
  const fs::path html = folder / "module.html";
  printed.pdf = folder / "module.pdf";
  const fs::path profile = folder / "profile";
  fs::create_directories(profile);
  std::ofstream(html, std::ios::binary) << document;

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
                                        "--print-to-pdf=" + printed.pdf.string()};
  if (geteuid() == 0) arguments.push_back("--no-sandbox");  // its sandbox refuses root
  arguments.push_back("file://" + html.string());
  const fs::path log = folder / "chromium.log";
  EXPECT_EQ(RunProgramFor(arguments, folder / "chromium.out", log), 0) << ReadFile(log);
  EXPECT_TRUE(fs::exists(printed.pdf)) << ReadFile(log);

  const fs::path text = folder / "module.txt";
  EXPECT_EQ(RunProgramFor({"pdftotext", printed.pdf.string(), text.string()}, folder / "out", log),
            0)
      << "pdftotext (poppler-utils) failed: " << ReadFile(log);
  // pdftotext ends every page with a form feed.
  std::istringstream all(ReadFile(text));
  for (std::string page; std::getline(all, page, '\f');) printed.pages.push_back(Squeezed(page));
  if (!printed.pages.empty() && printed.pages.back().empty()) printed.pages.pop_back();
  return printed;
}

// The pages the document's contents give are the pages the browser prints: a part that is too
// long for its page runs on to the next and adds one, a room that does not fit where the page
// plan put it moves to the next page. Every room and the background print whole on their page,
// from their first words to their last.
void ExpectPagesAsContentsGive(const PrintedDocument& printed, const ModulePages& contents,
                               RoomKeys keys) {
  // Checked on when the count is wrong, so that the first part off its page is named below.
  EXPECT_EQ(printed.pages.size(), static_cast<std::size_t>(contents.total))
      << "a part too long for its page runs on to the next, a room that does not fit on the page "
         "the layout gave it moves on";
  ASSERT_EQ(contents.rooms.size(), static_cast<std::size_t>(kRoomCount));
  const auto page = [&](int n) { return printed.page(n); };
  EXPECT_NE(page(1).find("THE SUNKEN CRYPT"), std::string::npos);
  EXPECT_NE(page(contents.background).find("Background"), std::string::npos);
  EXPECT_EQ(page(contents.background).find("BACKGROUND"), std::string::npos);
  // The title on page n, then its first words and its last (of the last piece of text, which
  // prints without the quotes of a text to read).
  const auto expectWhole = [&](int n, std::string_view title, std::string_view first,
                               std::string_view lastParagraph) {
    // A heading in capitals on screen prints in the case of the others.
    const auto lower = [](std::string words) {
      for (char& ch : words) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return words;
    };
    EXPECT_NE(lower(page(n)).find(lower(Squeezed(title))), std::string::npos) << "page " << n;
    const std::string opening = Squeezed(first).substr(0, 30);
    EXPECT_NE(page(n).find(opening), std::string::npos) << "page " << n << ": " << opening;
    const std::string last = LastWords(Squeezed(ReadAloudPieces(lastParagraph).back().text), 4);
    EXPECT_NE(page(n).find(last), std::string::npos)
        << "page " << n << " lacks \"" << last << "\": cut or moved\n"
        << page(n);
  };
  for (const PrintedText& text :
       {LayOutScreenText(BackgroundPage1), LayOutScreenText(BackgroundPage2)}) {
    ASSERT_FALSE(text.paragraphs.empty());
    expectWhole(contents.background, text.title, text.paragraphs.front(), text.paragraphs.back());
  }
  for (int room = 1; room <= kRoomCount; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    const int n = contents.rooms[static_cast<std::size_t>(room - 1)];
    const PrintedText screen = LayOutScreenText(RoomText[room - 1]);
    const std::vector<std::string> key = KeyParagraphs(keys[static_cast<std::size_t>(room - 1)]);
    const std::vector<std::string>& paragraphs = key.empty() ? screen.paragraphs : key;
    ASSERT_FALSE(screen.readAloud.empty() || paragraphs.empty());
    ASSERT_NE(paragraphs.back(), kStatLinesHere);
    expectWhole(n, screen.title, screen.readAloud.front(), paragraphs.back());
    for (int other = 1; other <= contents.total; ++other) {
      if (other == n) continue;
      EXPECT_EQ(page(other).find(RoomTitleLine(room)), std::string::npos)
          << "room " << room << "'s title on page " << other << " as well as on page " << n;
    }
  }
  EXPECT_NE(page(contents.savingThrows).find("Saving throws"), std::string::npos);
  EXPECT_NE(page(contents.savingThrows).find("21 and up"), std::string::npos);  // the last band
  EXPECT_NE(page(contents.toHit).find("To-hit rolls"), std::string::npos);
  EXPECT_NE(page(contents.toHit).find("16 and up"), std::string::npos);  // the last band
  const std::span<const AppendixSection> appendix = ModuleAppendix();
  ASSERT_EQ(contents.appendix.size(), appendix.size());
  for (std::size_t i = 0; i < appendix.size(); ++i) {
    const int n = contents.appendix[i];
    const char letter = static_cast<char>('A' + i);
    EXPECT_NE(page(n).find(Squeezed(appendix[i].heading)), std::string::npos)
        << "Appendix " << letter << " is not on page " << n << ": a part before it ran on";
    if (appendix[i].paragraphs.empty()) continue;
    const std::string_view lastParagraph = appendix[i].paragraphs.back();
    if (lastParagraph.starts_with("| ")) continue;  // a table row: its cells lie apart
    const std::string last = LastWords(Squeezed(lastParagraph), 4);
    EXPECT_NE(page(n).find(last), std::string::npos)
        << "Appendix " << letter << " does not end on page " << n << " (\"" << last
        << "\"): too long for one page?";
  }
}

TEST_F(ModuleDocumentTest, PrintsEveryPartOnThePagesItsContentsGiveInChromium) {
  const fs::path chromium = FindProgram("chromium");
  if (chromium.empty()) {
    GTEST_SKIP() << "chromium is not installed (tools/install-packages.sh test installs it); "
                    "the printed document is not checked";
  }
  TemporaryFolder folder;
  const PrintedDocument printed = PrintInChromium(chromium, Html(), folder.path());
  const ModulePages contents = ModuleDocumentPages();
  ExpectPagesAsContentsGive(printed, contents, RoomKey);
  if (HasFailure()) return;
  const fs::path& pdf = printed.pdf;
  const fs::path log = folder.path() / "log";
  const auto page = [&](int n) { return printed.page(n); };

  // The map page: its legend's words, and one picture, the printed map at its own pixels.
  const std::string& mapPage = page(contents.map);
  for (const char* words : {"The dungeon map", "Door", "Secret door", "Passage", "Rungs",
                            "up to the keep", "N", "100", "feet", "5>", "<13", "14>"}) {
    EXPECT_NE(mapPage.find(words), std::string::npos) << words << "\n" << mapPage;
  }
  // Drawn as lines, not as a picture: the page holds no image.
  const std::string mapPageNumber = std::to_string(contents.map);
  const fs::path images = folder.path() / "images.txt";
  ASSERT_EQ(
      RunProgramFor({"pdfimages", "-list", "-f", mapPageNumber, "-l", mapPageNumber, pdf.string()},
                    images, log),
      0)
      << ReadFile(log);
  std::istringstream list(ReadFile(images));
  std::string line;
  std::getline(list, line);  // the heading
  std::getline(list, line);  // the rule under it
  std::vector<std::string> rows;
  while (std::getline(list, line)) rows.push_back(line);
  EXPECT_TRUE(rows.empty()) << ReadFile(images);

  // As printed, the page is white paper with dark strokes: a picture white on black would
  // darken a third of it.
  const fs::path shot = folder.path() / "map";
  ASSERT_EQ(RunProgramFor({"pdftoppm", "-gray", "-r", "40", "-f", mapPageNumber, "-l",
                           mapPageNumber, "-singlefile", pdf.string(), shot.string()},
                          folder.path() / "out", log),
            0)
      << ReadFile(log);
  const GreyPicture picture = ReadPgm(folder.path() / "map.pgm");
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_LT(picture.width, picture.height) << "the map's page stands upright like the book's";
  std::size_t light = 0;
  std::size_t dark = 0;
  for (char pixel : picture.pixels) {
    const int value = static_cast<unsigned char>(pixel);
    light += value >= 192;
    dark += value < 96;
  }
  EXPECT_GT(light, picture.pixels.size() * 9 / 10);
  EXPECT_GT(dark, picture.pixels.size() / 200) << "no strokes to be seen";
}

// Rooms with keys of a test's own, long and short, print where the contents say: the longest,
// of about 400 words, whole on a page of its own, the shorter sharing pages.
TEST(ModuleDocumentKeys, PrintsEveryRoomOnThePageItsContentsGiveInChromium) {
  const fs::path chromium = FindProgram("chromium");
  if (chromium.empty()) {
    GTEST_SKIP() << "chromium is not installed (tools/install-packages.sh test installs it); "
                    "the printed document is not checked";
  }
  const struct {
    const char* what;
    TestKeys keys;
  } cases[] = {
      {"every key long", MakeTestKeys([](int) { return KeyLength::kLong; })},
      {"keys of every length, and none",
       MakeTestKeys([](int room) { return static_cast<KeyLength>(room % 4); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    const ModulePages contents = ModuleDocumentPages(c.keys.keys);
    ExpectPagesAsContentsGive(
        PrintInChromium(chromium, ModuleDocumentHtml(kTitleBox, c.keys.keys), folder.path()),
        contents, c.keys.keys);
  }
  const ModulePages mixed = ModuleDocumentPages(cases[1].keys.keys);
  EXPECT_LT(mixed.rooms.back() - mixed.rooms.front() + 1, kRoomCount) << "rooms share pages";
}

}  // namespace
}  // namespace ironmaw
