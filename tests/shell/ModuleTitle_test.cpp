// The printed module's title and contents pages as the program makes them, from the title
// screen's box: what its credit lines say goes to the imprint on the title page's reverse.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document/ModuleDocument.h"
#include "shell/Program.h"

namespace ironmaw {
namespace {

// The imprint says in a publisher's words what the title screen's credit lines say: the
// program and its version ("ironmaw version 1.0" as "set by ironmaw 1.0"), what it is ("A game
// master's companion") and the licence ("under the MIT licence").
TEST(ModuleTitle, ColophonSaysWhatEachCreditLineSays) {
  const std::string html = ModuleDocumentHtml(TitleBox);
  const std::size_t page = html.find("<footer class=\"colophon\">");
  ASSERT_NE(page, std::string::npos);
  const std::size_t end = html.find("</footer>", page);
  const std::string colophon = html.substr(page, end - page);
  for (std::string_view line : CreditLines) {
    std::string said(line);
    if (const std::size_t version = said.find(" version "); version != std::string::npos) {
      said = "set by " + said.substr(0, version) + " " + said.substr(version + 9) + ",";
    } else if (const std::size_t under = said.find(" under "); under != std::string::npos) {
      said = said.substr(under) + ".";
    } else if (said.starts_with("A ")) {
      said = "the " + said.substr(2);
    }
    EXPECT_NE(colophon.find(EscapeHtml(said)), std::string::npos) << line << "\n" << colophon;
  }
}

// The title screen's "for 3-6 1st-2nd level characters" prints in words, as a book says it.
TEST(ModuleTitle, TitlePageSaysWhomTheModuleIsForInWords) {
  const std::string html = ModuleDocumentHtml(TitleBox);
  const std::size_t page = html.find("<section class=\"page title-page\">");
  ASSERT_NE(page, std::string::npos);
  const std::string title = html.substr(page, html.find("</section>", page) - page);
  EXPECT_NE(title.find("<br>for three to six characters of first or second level</p>"),
            std::string::npos)
      << title;
  EXPECT_EQ(title.find("3-6"), std::string::npos);
}

}  // namespace
}  // namespace ironmaw
