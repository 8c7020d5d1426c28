#include "map/MapExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/Console.h"
#include "display/Png.h"
#include "display/ScaledPicture.h"
#include "map/DungeonMap.h"
#include "map/OffscreenDevice.h"

namespace ironmaw {
namespace {

// The picture as a one-bit grey PNG of 640x400, every pixel row twice, so that it keeps about
// the proportions it has on the screen.
std::string MapPng(const Picture& picture) {
  const ScaledPicture doubled(picture, kMapPngWidth, kMapPngHeight);
  return EncodePng({kMapPngWidth, kMapPngHeight, 1, PngColour::kGrey},
                   [&](int y, std::uint8_t* row) { doubled.PackedRow(y, row); });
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
  const std::string png = MapPng(console.GetScreen().picture);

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
  if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0 ||
      fsync(fileno(file)) != 0) {
    const int saved = errno;
    std::fclose(file);
    return discard(std::strerror(saved));
  }
  if (std::fclose(file) != 0) return discard(std::strerror(errno));
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return discard(std::strerror(errno));
  return true;
}

}  // namespace ironmaw
