// Prints the shared key table rows (support/KeyTableRows.h) as JSON, for key tests that do not
// run in C++ (a browser driven from a script): one object per row with the row's name, the key
// pressed ("F5", "Enter", "Keypad +", or the character), whether it is a named key, the
// modifiers held, and the key string expected as its character codes ([0, 98] for Ctrl-F5).
#include <cstdio>
#include <string>
#include <string_view>

#include "support/KeyTableRows.h"

namespace {

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(ch));
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

int main() {
  using namespace ironmaw;
  std::printf("[\n");
  bool first = true;
  for (const testing::KeyTableRow& row : testing::kKeyTableRows) {
    const bool named = std::holds_alternative<NamedKey>(row.key);
    const std::string key = named ? std::string(NamedKeyName(std::get<NamedKey>(row.key)))
                                  : std::string(1, std::get<char>(row.key));
    std::string modifiers;
    for (const auto& [modifier, name] :
         {std::pair{Modifiers::kShift, "shift"}, std::pair{Modifiers::kCtrl, "ctrl"},
          std::pair{Modifiers::kAlt, "alt"}}) {
      if (!Has(row.modifiers, modifier)) continue;
      if (!modifiers.empty()) modifiers += ", ";
      modifiers += Json(name);
    }
    std::string expected;
    for (const char ch : row.expected.String()) {
      if (!expected.empty()) expected += ", ";
      expected += std::to_string(static_cast<unsigned char>(ch));
    }
    std::printf(
        "%s  {\"what\": %s, \"key\": %s, \"named\": %s, \"modifiers\": [%s], \"expected\": [%s]}",
        first ? "" : ",\n", Json(row.what).c_str(), Json(key).c_str(), named ? "true" : "false",
        modifiers.c_str(), expected.c_str());
    first = false;
  }
  std::printf("\n]\n");
  return 0;
}
