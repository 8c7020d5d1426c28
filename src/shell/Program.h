// The program's run from start-up to farewell, and its two timed screens.
#pragma once

#include <array>
#include <string_view>

#include "console/Console.h"
#include "shell/Version.h"

namespace ironmaw {

inline constexpr std::string_view kProgramName = "ironmaw";

// The 13 lines of the title box, 42 characters each.
extern const std::array<std::string_view, 13> TitleBox;

// Start-up, the title, the options menu until the user confirms leaving, and the farewell.
// Returns the process exit status, 0.
int RunProgram(Console& console);

void ShowTitle(Console& console);
void MainMenu(Console& console);
void ShowFarewell(Console& console);
// Waits until more than `seconds` have passed on the time of day, across midnight, sleeping
// rather than polling; reads no keys.
void PauseSeconds(Console& console, float seconds);

}  // namespace ironmaw
