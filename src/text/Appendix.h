// The game master's appendix of the printed module: what the screens have no room for (the
// alarm design, the wandering monsters, the timeline, the conclusion and experience points).
#pragma once

#include <span>
#include <string_view>

namespace ironmaw {

// One section of the appendix: a heading and its paragraphs of plain text, each paragraph one
// string (no line breaks; the document wraps them). A paragraph that starts with "| " is a
// table row, its cells parted by " | "; consecutive rows make one table, the first its header.
struct AppendixSection {
  std::string_view heading;
  std::span<const std::string_view> paragraphs;
};

// The appendix's sections in their printed order.
std::span<const AppendixSection> ModuleAppendix();

}  // namespace ironmaw
