#include "map/MapExport.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/Console.h"
#include "map/DungeonMap.h"
#include "map/OffscreenDevice.h"

namespace ironmaw {
namespace {

constexpr int kPackedRowBytes = kPixelWidth / 8;

struct PngFailure {
  char message[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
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
      if (picture.Get(x, y)) packed[y * kPackedRowBytes + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return packed;
}

// The path as it may appear in a one-line message.
std::string Printable(const std::string& path) {
  std::string shown = path;
  for (char& ch : shown) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
  }
  return shown;
}

}  // namespace

bool ExportMapPng(const std::string& path, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = "cannot write the map to " + Printable(path) + ": " + reason;
    return false;
  };
  if (path.empty()) return fail("no file name given");

  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const std::vector<std::uint8_t> packed = PackPicture(console.GetScreen().picture);

  // The temporary file lies in the target's folder so that the final rename cannot cross file
  // systems.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string temporary = folder + ".ironmaw-map-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return fail(std::strerror(errno));
  const auto discard = [&](const std::string& reason) {
    unlink(temporary.c_str());
    return fail(reason);
  };

  // mkstemp creates the file readable by its owner only; give it the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int saved = errno;
    close(fd);
    return discard(std::strerror(saved));
  }
  PngFailure failure;
  errno = 0;
  if (!WritePng(file, packed.data(), failure)) {
    std::string reason = failure.message;
    if (errno != 0) reason += std::string(" (") + std::strerror(errno) + ")";
    std::fclose(file);
    return discard(reason);
  }
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
    const int saved = errno;
    std::fclose(file);
    return discard(std::strerror(saved));
  }
  if (std::fclose(file) != 0) return discard(std::strerror(errno));
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return discard(std::strerror(errno));
  return true;
}

}  // namespace ironmaw
