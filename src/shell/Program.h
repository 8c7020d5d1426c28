// The program's run from start-up to farewell, and its two timed screens.
#pragma once

#include <array>
#include <string_view>

#include "console/Console.h"
#include "shell/Version.h"

namespace ironmaw {

// The 13 lines of the title box, 42 characters each.
extern const std::array<std::string_view, 13> TitleBox;
// The maker's credits, each a line of its own: the version, what the program is, its licence.
// The title box shows them centred in its lines 8, 9 and 11; the printed title page as they
// stand.
extern const std::array<std::string_view, 3> CreditLines;

// How long the title and the farewell stay on the screen.
inline constexpr float kPauseSeconds = 5.0f;

// The tests that run the real program but do not look at its pauses set this variable in the
// program's environment to a shorter pause (in seconds, 0 to 5), so that they reach the menu
// and the end at once; the tests of the pauses themselves leave it unset. It is for the tests
// only: the program does not document it to users.
inline constexpr const char* kTestPauseVariable = "IRONMAW_TEST_PAUSE_SECONDS";
// The pause for the variable's value: kPauseSeconds unless `value` is a number from 0 to 5.
float PauseFromEnvironment(const char* value);

// Start-up, the title, the options menu until the user confirms leaving, and the farewell.
// Returns the process exit status, 0.
int RunProgram(Console& console, float pauseSeconds = kPauseSeconds);

void ShowTitle(Console& console, float pauseSeconds = kPauseSeconds);
void MainMenu(Console& console);
void ShowFarewell(Console& console, float pauseSeconds = kPauseSeconds);
// Waits until more than `seconds` have passed on the time of day, across midnight, sleeping
// rather than polling; reads no keys.
void PauseSeconds(Console& console, float seconds);

}  // namespace ironmaw
