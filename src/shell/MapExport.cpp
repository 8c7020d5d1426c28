/*
 * Turns the dungeon map into PNG bytes held in memory. MapPng draws the map on an off-screen
 * console, packs the picture into one-bit rows and has WritePng encode them into a memory stream.
 * Errors from libpng travel through PngFailure: the handler stores the message and jumps back into
 * WritePng, which returns false. The caller's png string is assigned only when both encoding and
 * closing the stream succeed.
 */
#include "shell/MapExport.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DungeonMap.h"

namespace ironmaw {
namespace {

constexpr int kPackedRowBytes = kPixelWidth / 8;

struct PngFailure {
  char message[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
  // The error pointer is the PngFailure given to png_create_write_struct. An error handler must
  // not return to libpng, hence the jump.
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Writes the picture rows (packed, eight pixels a byte, leftmost in the high bit) as a one-bit
// grey PNG with every row twice. libpng reports errors by longjmp, so nothing with a destructor
// lives in this function.
bool WritePng(std::FILE* file, const std::uint8_t* packed, PngFailure& failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  // Errors in the libpng calls below resume here with a non-zero value. png and info are not
  // changed between this point and their destruction, so they still hold after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kMapPngWidth, kMapPngHeight, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kPixelHeight; ++y) {
    const std::uint8_t* row = packed + y * kPackedRowBytes;
    png_write_row(png, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> PackPicture(const Picture& picture) {
  std::vector<std::uint8_t> packed(kPackedRowBytes * kPixelHeight, 0);
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      // Pixel x = 10 goes to byte 1 under the mask 0x80 >> 2 = 0x20. A set pixel becomes a 1 bit,
      // which is white in one-bit grey.
      if (picture.Get(x, y)) packed[y * kPackedRowBytes + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return packed;
}

}  // namespace

bool MapPng(std::string& png, std::string& error) {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const std::vector<std::uint8_t> packed = PackPicture(console.GetScreen().picture);

  // libpng writes to a stdio stream; this one grows in memory.
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  PngFailure failure;
  const bool written = WritePng(file, packed.data(), failure);
  // Closing brings buffer and size up to date, so it has to come before they are read.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) png.assign(buffer, size);
  std::free(buffer);
  if (!written) error = failure.message;
  if (written && !closed) error = "out of memory";
  return written && closed;
}

}  // namespace ironmaw
