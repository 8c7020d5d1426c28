// What the command line chooses for the terminal device: how the graphics screen is shown.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace ironmaw {

// How the graphics screen is shown: kAuto asks the terminal; the others force one form.
enum class GraphicsChoice { kAuto, kKitty, kSixel, kBraille, kAscii };

// The choices by their names on the command line.
inline constexpr std::array<std::pair<std::string_view, GraphicsChoice>, 5> kGraphicsChoices = {{
    {"auto", GraphicsChoice::kAuto},
    {"kitty", GraphicsChoice::kKitty},
    {"sixel", GraphicsChoice::kSixel},
    {"braille", GraphicsChoice::kBraille},
    {"ascii", GraphicsChoice::kAscii},
}};

struct TerminalOptions {
  GraphicsChoice graphics = GraphicsChoice::kAuto;
};

}  // namespace ironmaw
