// Writing the map screen's picture to a PNG file, for printing.
#pragma once

#include <string>

namespace ironmaw {

inline constexpr int kMapPngWidth = 640;
inline constexpr int kMapPngHeight = 400;

// Draws the map screen (strokes, room numbers and prompt) off-screen and writes its picture to
// `path` as a 640x400 black-and-white PNG, every pixel row twice, so that it keeps about the
// proportions it has on the screen. The file is written under a temporary name in the same
// folder and renamed to `path` only once complete: on failure no file is left under either name
// and an existing file at `path` is untouched. Returns false with one line of text in `error`
// (no line end) when the file cannot be written.
bool ExportMapPng(const std::string& path, std::string& error);

}  // namespace ironmaw
