// The printed module's title and contents pages as the program makes them, from the title
// screen's box: its credit lines go to the imprint after the appendix, on the last page.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document/ModuleDocument.h"
#include "shell/Program.h"

namespace ironmaw {
namespace {

TEST(ModuleTitle, ColophonHasEachCreditLineAsAParagraphOfItsOwn) {
  const std::string html = ModuleDocumentHtml(TitleBox);
  const std::size_t page = html.find("<footer class=\"colophon\">");
  ASSERT_NE(page, std::string::npos);
  const std::size_t end = html.find("</footer>", page);
  const std::string title = html.substr(page, end - page);
  for (std::string_view line : CreditLines) {
    EXPECT_NE(title.find("<p>" + EscapeHtml(line) + "</p>"), std::string::npos) << line << "\n"
                                                                                << title;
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
