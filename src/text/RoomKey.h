// The printed key to the rooms: each room's text for the game master in full, as the printed
// module gives it under the room's title and its boxed read-aloud text. The room viewer's lines
// (RoomText.h) are its abridgement for the table, within a screen's fixed rows: every number,
// die roll, room, rule and appendix a room's screen text names is named in its key too, so the
// two cannot drift apart unseen.
//
// A key is paragraphs separated by blank lines; the lines of a paragraph are joined with a
// blank. A paragraph may open with a label ("Tactics:"), printed bold. A text to read aloud in
// another state of the room is written as on the screen, `Label (condition): read "..."`, and
// printed boxed; it describes the room whole (its doors and lasting features too), so that the
// game master reads it instead of the box. The paragraph kStatLinesHere stands where the room's
// stat lines, taken from its screen text, are printed.
#pragma once

#include <array>
#include <string_view>

#include "text/RoomText.h"

namespace ironmaw {

inline constexpr std::string_view kStatLinesHere = "[stat lines]";

// RoomKey[n - 1] holds room n; an empty key prints the screen's lines instead.
inline constexpr std::array<std::string_view, kRoomCount> RoomKey = {{
    // Room #1
    R"()",
    // Room #2
    R"()",
    // Room #3
    R"()",
    // Room #4
    R"()",
    // Room #5
    R"()",
    // Room #6
    R"()",
    // Room #7
    R"()",
    // Room #8
    R"()",
    // Room #9
    R"()",
    // Room #10
    R"()",
    // Room #11
    R"()",
    // Room #12
    R"()",
    // Room #13
    R"()",
    // Room #14
    R"()",
    // Room #15
    R"()",
    // Room #16
    R"()",
    // Room #17
    R"()",
}};

}  // namespace ironmaw
