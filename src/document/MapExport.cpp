/*
 * Draws the map on an off-screen console and encodes its picture row by row, turning exceptions
 * from scaling or encoding into an error text.
 */
#include "document/MapExport.h"

#include <cstdint>
#include <exception>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "display/Png.h"
#include "display/ScaledPicture.h"
#include "map/DungeonMap.h"

namespace ironmaw {

bool MapPng(std::string& png, std::string& error) {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  try {
    const ScaledPicture doubled(console.GetScreen().picture, kMapPngWidth, kMapPngHeight);
    // Assigned only once encoding has succeeded, so a throw leaves the caller's `png` as it was.
    png = EncodePng({kMapPngWidth, kMapPngHeight, 1, PngColour::kGrey},
                    [&](int y, std::uint8_t* row) { doubled.PackedRow(y, row); });
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

}  // namespace ironmaw
